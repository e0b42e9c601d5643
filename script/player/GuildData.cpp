/*
 * Builds the guild record on first use and later empties it in place, so the proxy pointer that
 * LuaPlayer holds stays valid until ResetForTesting destroys the record.
 */
#include "script/player/GuildData.h"

#include "script/player/LuaGuild.h"

namespace {

std::unique_ptr<GuildData>& TheGuild() {
    static std::unique_ptr<GuildData> guild;
    return guild;
}

}  // namespace

GuildData& GuildData::Instance() {
    auto& guild = TheGuild();
    if (!guild) guild.reset(new GuildData());
    return *guild;
}

// The proxy and the tables only store the address here, so they can be built before the public
// fields declared after them.
GuildData::GuildData() : proxy(std::make_unique<LuaGuild>(this)), valueTable(*this), varTable(*this) {
    ClearTables();
}

GuildData::~GuildData() = default;

void GuildData::ClearTables() {
    valueTable.Clear();
    varTable.Clear();
}

void GuildData::Reset() {
    Id = 0;
    Name.reset();
    Declaration.reset();
    JoinLvlLimit = 0;
    Number5 = 0;
    ClearTables();
}

void GuildData::ResetForTesting() {
    TheGuild().reset();
}
