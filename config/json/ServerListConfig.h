#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/json/JsonConfigBase.h"

// The server list of the located channel group ("server_list.json"): the window of client versions
// the servers accept, the patch address, the shared login addresses and the zones. Loaded as a map
// from text to value into the one instance.
class ServerListConfig : public JsonConfigBase {
  public:
    using Texts = std::vector<std::string>;
    // One zone (game server). States 4 (cannot be entered) and 2 (refuses players without a role)
    // carry meaning for the login flow. Zones and their lists are shared: the scripts hold the
    // zone itself, and one that outlives a reload keeps its data.
    struct Game {
        int32_t id = 0;
        std::optional<std::string> name;
        int32_t state = 0;
        std::shared_ptr<Texts> logins;                            // only in origin-login mode
        std::shared_ptr<Texts> urls = std::make_shared<Texts>();  // never none
    };
    using Games = std::vector<std::shared_ptr<Game>>;
    struct ServerList {
        int32_t id = 0;
        std::optional<std::string> name;
        std::optional<std::string> version_min;
        std::optional<std::string> version_max;
        std::optional<std::string> patch_url;
        std::shared_ptr<Texts> logins = std::make_shared<Texts>();
        std::shared_ptr<Games> games = std::make_shared<Games>();
    };

    static ServerListConfig& Instance();

    ServerList serverList;
    // True when the file has no shared login addresses, so that every zone carries its own.
    bool IsOriginLoginMode = false;

    const std::shared_ptr<Games>& GetServerList() const { return serverList.games; }
    // The first zone with the id, or none.
    std::shared_ptr<Game> GetServerConfig(int32_t id) const;
    const std::shared_ptr<Texts>& GetLoginUrls() const { return serverList.logins; }
    // The zone's state, or 0 without such a zone.
    int32_t GetServerState(int32_t id) const;
    // The zone's name, or "Error" without such a zone.
    std::string GetServerName(int32_t id) const;
    const std::optional<std::string>& GetMinVersion() const { return serverList.version_min; }
    const std::optional<std::string>& GetMaxVersion() const { return serverList.version_max; }
    // The patch address, or "" without one.
    std::string GetPatchUrl() const { return serverList.patch_url.value_or(""); }

    // Version tests over the first three fields. A version that does not compare (a field that is
    // no integer, or no list loaded) is logged and tests false.
    bool IsAboveMaxVersion(const std::string& version) const;
    bool IsAtLeastMaxVersion(const std::string& version) const;
    bool IsVersionInRange(const std::string& version) const;

  protected:
    void _Parse(Kind kind, const ConfigJson* document) override;

  private:
    std::optional<int> CompareWith(const std::string& version, const std::optional<std::string>& bound,
                                   const char* test) const;
};
