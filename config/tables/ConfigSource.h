#pragma once
#include <memory>
#include <optional>
#include <string>

#include "config/ConfigPorts.h"

// Reads root + "/" + path + ".json"; a path that would leave the root is refused.
class FolderConfigSource : public IConfigSource {
  public:
    explicit FolderConfigSource(std::string root) : root_(std::move(root)) {}
    std::optional<std::string> LoadConfigBytes(const std::string& path) override;

  private:
    std::string root_;
};

// The process-wide source (the slot IConfigSource); none until the client or a test sets one.
IConfigSource* GetConfigSource();
void SetConfigSource(std::shared_ptr<IConfigSource> source);
