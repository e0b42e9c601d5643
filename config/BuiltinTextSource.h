#pragma once
#include <memory>
#include <optional>
#include <string>

// Where built-in resources of the package (loaded by name, such as "ClientConfig") come from. In
// the client the resource facade will provide them; tests and tools read a folder.
class IBuiltinTextSource {
  public:
    virtual ~IBuiltinTextSource() = default;
    // The resource's text, or none when the package has no such resource.
    virtual std::optional<std::string> LoadText(const std::string& name) = 0;
};

// Reads root + "/" + name + ".json"; a name that would leave the root is refused.
class FolderBuiltinTextSource : public IBuiltinTextSource {
  public:
    explicit FolderBuiltinTextSource(std::string root) : root_(std::move(root)) {}
    std::optional<std::string> LoadText(const std::string& name) override;

  private:
    std::string root_;
};

// The process-wide source; none until the client or a test sets one.
IBuiltinTextSource* GetBuiltinTextSource();
void SetBuiltinTextSource(std::shared_ptr<IBuiltinTextSource> source);
