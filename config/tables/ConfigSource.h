#pragma once
#include <memory>
#include <optional>
#include <string>

// Where configuration files come from. A path names a file without extension ("string/Login",
// "client/ABFileConfig"); the source adds ".json". In the client the resource facade provides it
// (the language and version variants are its concern); tests and tools read a folder.
class IConfigSource {
  public:
    virtual ~IConfigSource() = default;
    // The file's bytes, or none when it does not exist.
    virtual std::optional<std::string> LoadConfigBytes(const std::string& path) = 0;
};

// Reads root + "/" + path + ".json"; a path that would leave the root is refused.
class FolderConfigSource : public IConfigSource {
  public:
    explicit FolderConfigSource(std::string root) : root_(std::move(root)) {}
    std::optional<std::string> LoadConfigBytes(const std::string& path) override;

  private:
    std::string root_;
};

// The process-wide source; none until the client or a test sets one.
IConfigSource* GetConfigSource();
void SetConfigSource(std::shared_ptr<IConfigSource> source);
