#pragma once
#include <map>
#include <optional>
#include <string>

#include "config/tables/ConfigSource.h"

namespace testing_support {

// Configuration tables by path, as the configuration source gives them; a path without a table is
// missing.
class ConfigTables : public IConfigSource {
  public:
    std::map<std::string, std::string> files;
    std::optional<std::string> LoadConfigBytes(const std::string& path) override {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

}  // namespace testing_support
