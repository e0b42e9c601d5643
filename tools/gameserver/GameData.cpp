/*
 * Turns a JSON file of accounts into a GameData value, with the roles nested in each account and
 * an optional guild in each role, and finds accounts in the result. Load fills a local value and
 * hands it over only once the whole document was read. Members fetched with at() are required,
 * while those fetched through the two helpers may be absent; a violation throws, and Load turns
 * the exception into an error text.
 */
#include "GameData.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#ifndef GAMESERVER_DEFAULT_DATA
// Used when the build defines no path of its own; being relative, it is resolved against the
// working directory.
#define GAMESERVER_DEFAULT_DATA "accounts.json"
#endif

namespace {

// JSON object keys are strings, so each is converted to a number: {"12": 5} gives table[12] = 5.
// An absent member gives an empty table, and a key that does not start as a number makes stoull
// throw.
template <class K>
std::map<K, int64_t> ReadTable(const nlohmann::json& object, const char* member) {
    std::map<K, int64_t> table;
    if (!object.contains(member)) return table;
    for (auto& [key, value] : object.at(member).items())
        table[static_cast<K>(std::stoull(key))] = value.template get<int64_t>();
    return table;
}

// The fallback stands in for an absent member only; one of the wrong type, such as a text where a
// number is expected, throws.
template <class T>
T Get(const nlohmann::json& object, const char* member, T fallback) {
    return object.contains(member) ? object.at(member).template get<T>() : fallback;
}

}  // namespace

// Returns a pointer into accounts, valid only while that element stays in place, or null when no
// name matches exactly. Among duplicates the first one wins.
AccountData* GameData::FindAccount(const std::string& name) {
    for (auto& a : accounts)
        if (a.account == name) return &a;
    return nullptr;
}

AccountData* GameData::FindAccount(uint64_t accid) {
    for (auto& a : accounts)
        if (a.accid == accid) return &a;
    return nullptr;
}

std::string GameData::DefaultPath() {
    return GAMESERVER_DEFAULT_DATA;
}

std::optional<GameData> GameData::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    // Covers syntax errors, missing required members, wrong types and bad table keys alike; what
    // was filled so far is dropped with the local data.
    try {
        const nlohmann::json doc = nlohmann::json::parse(in);
        GameData data;
        data.secret = Get<std::string>(doc, "secret", "");
        for (const auto& a : doc.at("accounts")) {
            AccountData account;
            account.account = a.at("account").get<std::string>();
            account.password = a.at("password").get<std::string>();
            account.accid = a.at("accid").get<uint64_t>();
            account.userName = Get<std::string>(a, "userName", "");
            account.userId = Get<std::string>(a, "userId", "");
            // An account without "roles" gets the empty array, so the loop does not run and the
            // account is kept without roles.
            for (const auto& r : Get<nlohmann::json>(a, "roles", nlohmann::json::array())) {
                RoleData role;
                role.id = r.at("id").get<uint64_t>();
                role.nickname = Get<std::string>(r, "nickname", "");
                role.role = Get<uint32_t>(r, "role", 0);
                role.zone = Get<int32_t>(r, "zone", 0);
                role.level = Get<int64_t>(r, "level", 0);
                role.autoGraph = Get<std::string>(r, "autoGraph", "");
                role.createTime = Get<uint64_t>(r, "createTime", 0);
                role.timestamp = Get<uint64_t>(r, "timestamp", 0);
                role.values = ReadTable<uint32_t>(r, "values");
                role.vars = ReadTable<uint64_t>(r, "vars");
                // The guild as a whole is optional, but once present it must have an "id", or the
                // entire load fails.
                if (r.contains("guild")) {
                    const auto& g = r.at("guild");
                    GuildData guild;
                    guild.id = g.at("id").get<uint64_t>();
                    guild.name = Get<std::string>(g, "name", "");
                    guild.declaration = Get<std::string>(g, "declaration", "");
                    guild.joinLvlLimit = Get<int32_t>(g, "joinLvlLimit", 0);
                    guild.number5 = Get<int32_t>(g, "number5", 0);
                    guild.number6 = Get<int32_t>(g, "number6", 0);
                    guild.values = ReadTable<uint32_t>(g, "values");
                    guild.vars = ReadTable<uint64_t>(g, "vars");
                    role.guild = std::move(guild);
                }
                account.roles.push_back(std::move(role));
            }
            data.accounts.push_back(std::move(account));
        }
        return data;
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        return std::nullopt;
    }
}
