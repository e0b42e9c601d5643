#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The accounts and roles the local game server knows, read from a JSON data file; changes made
// during a run (created or removed roles) stay in memory.
struct GuildData {
    uint64_t id = 0;
    std::string name;
    std::string declaration;
    int32_t joinLvlLimit = 0;
    int32_t number5 = 0;
    int32_t number6 = 0;
    std::map<uint32_t, int64_t> values;
    std::map<uint64_t, int64_t> vars;
};

struct RoleData {
    uint64_t id = 0;
    std::string nickname;
    uint32_t role = 0;
    int32_t zone = 0;
    int64_t level = 0;
    std::string autoGraph;
    uint64_t createTime = 0;
    uint64_t timestamp = 0;
    std::map<uint32_t, int64_t> values;
    std::map<uint64_t, int64_t> vars;
    std::optional<GuildData> guild;
};

struct AccountData {
    std::string account;
    std::string password;
    uint64_t accid = 0;
    std::string userName;
    std::string userId;
    std::vector<RoleData> roles;
};

struct GameData {
    std::string secret;
    std::vector<AccountData> accounts;

    AccountData* FindAccount(const std::string& name);
    AccountData* FindAccount(uint64_t accid);

    // None, with the reason in error, for a missing or malformed file.
    static std::optional<GameData> Load(const std::string& path, std::string& error);
    // The repository's data file, tools/gameserver/data/accounts.json.
    static std::string DefaultPath();
};
