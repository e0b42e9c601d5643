#pragma once
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "config/json/JsonConfigBase.h"

// The package-address list ("package_config.json"): the address of the product configuration for
// each application package. Loaded as a list of values into the one instance, which keeps the
// file's text for scripts.
class ServerUrlConfig : public JsonConfigBase {
  public:
    struct ServerUrlEntry {
        std::string surl;
        std::unordered_set<std::string> ids;  // package keys, as in PackageConfig
    };

    static ServerUrlConfig& Instance();

    std::vector<ServerUrlEntry> entries;

    const std::optional<std::string>& GetRawText() const { return rawText; }
    // The entry for the running package, looked up like PackageConfig::FindPackage; none when
    // neither key is listed.
    const ServerUrlEntry* FindServerUrl() const;

  protected:
    void _Parse(Kind kind, const ConfigJson* document) override;
    void _Save2String(std::string_view bytes) override { rawText = std::string(bytes); }

  private:
    std::optional<std::string> rawText;
};
