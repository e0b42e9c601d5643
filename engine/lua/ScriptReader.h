#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine::lua {

// The class-wide reader through which the state reads every script file: files run by name, modules
// given to `require` (a.b.c is read as "a/b/c") and the layer's own base library. The newest reader
// created is the current one; a program installs its own by deriving and overriding ReadFile.
class ScriptReader {
  public:
    ScriptReader();
    virtual ~ScriptReader();
    ScriptReader(const ScriptReader&) = delete;
    ScriptReader& operator=(const ScriptReader&) = delete;

    // The current reader (a default loose-file reader when none was created).
    static ScriptReader& Instance();

    // Bytes of the named script, or none. May throw ScriptError to refuse a name.
    virtual std::optional<std::string> ReadFile(const std::string& name);

    // Loose-file reading: the search directories in order, with ".lua" appended when missing.
    std::optional<std::string> ReadLooseFile(const std::string& name) const;

    bool bundleMode = false;
    void AddSearchPath(const std::string& directory);
    const std::vector<std::string>& SearchPaths() const { return searchPaths_; }

  private:
    std::vector<std::string> searchPaths_;
};

}  // namespace engine::lua
