/*
 * Parses the server list into the one shared instance and answers lookups by zone id and tests of
 * a client version against the accepted window. _Parse replaces the whole list and decides, from
 * the presence of shared login addresses, whether each zone must bring its own. The state and name
 * lookups both go through GetServerConfig. The three version tests go through CompareWith, which
 * logs a failed comparison, so that they can simply answer false.
 */
#include "config/json/ServerListConfig.h"

#include <stdexcept>

#include "config/json/VersionCompare.h"
#include "config/tables/ConfigConvert.h"
#include "config/tables/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"

ServerListConfig& ServerListConfig::Instance() {
    // Built on the first call and kept until the program ends; the language guarantees that
    // concurrent first calls build it once.
    static ServerListConfig instance;
    return instance;
}

std::shared_ptr<ServerListConfig::Game> ServerListConfig::GetServerConfig(int32_t id) const {
    // A linear search in file order, so with a duplicate id the earlier zone wins. Null entries
    // are skipped, since the list is shared with scripts that can alter it.
    for (const auto& game : *serverList.games) {
        if (game && game->id == id) return game;
    }
    return nullptr;
}

int32_t ServerListConfig::GetServerState(int32_t id) const {
    auto game = GetServerConfig(id);
    // A result of 0 does not prove that the zone is missing: a zone whose own state is 0 gives the
    // same answer.
    return game ? game->state : 0;
}

std::string ServerListConfig::GetServerName(int32_t id) const {
    auto game = GetServerConfig(id);
    // A zone that exists but has no name gives an empty text; "Error" stands only for an unknown
    // id.
    return game ? game->name.value_or("") : "Error";
}

std::optional<int> ServerListConfig::CompareWith(const std::string& version,
                                                 const std::optional<std::string>& bound,
                                                 const char* test) const {
    // This text is what gets logged when bound has no value, because Compare is then not called; a
    // failing Compare overwrites it with its own reason.
    std::string error = "the server list has no version window";
    std::optional<int> result = bound ? VersionCompare::Compare(version, *bound, 3, &error) : std::nullopt;
    if (!result) engine::Log::Error(engine::Format("[ServerListConfig.{0}]{1}", {test, error}));
    return result;
}

bool ServerListConfig::IsAboveMaxVersion(const std::string& version) const {
    std::optional<int> c = CompareWith(version, serverList.version_max, "IsAboveMaxVersion");
    return c && *c > 0;
}

bool ServerListConfig::IsAtLeastMaxVersion(const std::string& version) const {
    std::optional<int> c = CompareWith(version, serverList.version_max, "IsAtLeastMaxVersion");
    // Equality counts here, so the maximum version itself gives true, unlike in IsAboveMaxVersion.
    return c && *c >= 0;
}

bool ServerListConfig::IsVersionInRange(const std::string& version) const {
    std::optional<int> low = CompareWith(version, serverList.version_min, "IsVersionInRange");
    // Returning before the upper bound is compared avoids a second log entry for a version that
    // cannot be read. Both ends belong to the window: with "1.2.0" to "1.4.0", "1.4.0" is accepted
    // and "1.4.1" is not.
    if (!low || *low < 0) return false;
    std::optional<int> high = CompareWith(version, serverList.version_max, "IsVersionInRange");
    return high && *high <= 0;
}

void ServerListConfig::_Parse(Kind, const ConfigJson* document) {
    // The assignment creates new list objects instead of emptying the old ones, so zones and lists
    // that scripts still hold keep their contents. It precedes the checks, so a document that is
    // no object leaves an empty list behind.
    serverList = ServerList{};
    if (!document || !document->is_object())
        throw std::runtime_error("[ServerListConfig]the document is not an object");
    const ConfigJson& d = *document;
    ServerList& list = serverList;
    list.id = JsonFields::RequireInt(d, "id");
    list.name = JsonFields::RequireString(d, "name");
    list.version_min = JsonFields::RequireString(d, "version_min");
    list.version_max = JsonFields::RequireString(d, "version_max");
    list.patch_url = JsonFields::OptionalString(d, "patch_url");
    // The presence of the key chooses the mode, not its contents: an empty array still means
    // shared logins. This has to be settled before the zones are read, since the loop below
    // depends on it.
    if (const ConfigJson* logins = JsonFields::Find(d, "logins")) {
        IsOriginLoginMode = false;
        for (const ConfigJson& login : JsonFields::AsArray(*logins, "logins")) {
            // An element that yields no text is stored as an empty one, so the later addresses
            // keep their positions.
            list.logins->push_back(ConfigConvert::ToText(login).value_or(""));
        }
    } else {
        IsOriginLoginMode = true;
    }
    for (const ConfigJson& element : JsonFields::AsArray(JsonFields::Require(d, "games"), "games")) {
        const ConfigJson& zone = JsonFields::AsObject(element, "games");
        auto game = std::make_shared<Game>();
        game->id = JsonFields::RequireInt(zone, "id");
        game->name = JsonFields::OptionalString(zone, "name");
        game->state = JsonFields::RequireInt(zone, "state");
        if (IsOriginLoginMode) {
            if (JsonFields::Find(zone, "logins")) {
                game->logins = std::make_shared<Texts>(JsonFields::RequireStrings(zone, "logins"));
            } else {
                // A zone without logins is logged but still listed, with its logins pointer left
                // null; users of the zone must allow for that.
                engine::Log::Error(
                    engine::Format("Server_List OriginLoginMode Error:  zone[{0}] can't find key [logins] ",
                                   {game->name.value_or("")}));
            }
        }
        *game->urls = JsonFields::RequireStrings(zone, "urls");
        // Added only after its fields have been read, so a zone whose reading throws never enters
        // the list.
        list.games->push_back(std::move(game));
    }
}
