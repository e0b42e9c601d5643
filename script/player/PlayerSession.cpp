/*
 * Keeps the one player record and reports its login, logout and release to the scripts, passing
 * the same proxy each time. Release is the step that empties the data; logout only notifies. The
 * record itself survives a release, so its proxy stays valid for the next login.
 */
#include "script/player/PlayerSession.h"

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "script/player/GuildData.h"
#include "script/player/LuaPlayer.h"
#include "script/player/ScriptProxies.h"
#include "shell/Util.h"

namespace {

std::unique_ptr<PlayerSession>& TheSession() {
    static std::unique_ptr<PlayerSession> session;
    return session;
}

}  // namespace

PlayerSession& PlayerSession::Instance() {
    auto& session = TheSession();
    // The pointer is still null while the constructor runs, so nothing called from there may use
    // Instance(): it would start building a second session.
    if (!session) session.reset(new PlayerSession());
    return *session;
}

// The proxy first: it takes the guild's proxy, so the guild record exists from here on.
PlayerSession::PlayerSession()
    : proxy(std::make_unique<LuaPlayer>(this)), valueTable(*this), varTable(*this) {
    ClearTables();
}

PlayerSession::~PlayerSession() = default;

void PlayerSession::ClearTables() {
    valueTable.Clear();
    varTable.Clear();
}

void PlayerSession::NotifyLogin() {
    Util::CallMethod("Player", "OnLogin", {ProxyScriptValue(*proxy)});
    engine::Log::Info("id:" + std::to_string(Id) + " name:" + NickName.value_or(""));
}

void PlayerSession::NotifyLogout() {
    Util::CallMethod("Player", "OnLogout", {ProxyScriptValue(*proxy)});
}

void PlayerSession::NotifyRelease() {
    // The scripts are called before the clearing, so their handler can still read the old role's
    // fields and tables through the proxy.
    Util::CallMethod("Player", "OnRelease", {ProxyScriptValue(*proxy)});
    ResetFields();
    ClearTables();
    // Reset in place rather than dropped, because the player's proxy keeps a pointer to the
    // guild's.
    GuildData::Instance().Reset();
}

void PlayerSession::ResetFields() {
    Id = 0;
    Role = 0;
    NickName.reset();
    AutoGraph.reset();
    GuildId = 0;
    AccountId = 0;
}

void PlayerSession::DeliverScriptMessage(const std::string& bytes) {
    Util::CallMethod("Rpc", "OnCallScript", {bytes});
}

// The session goes first, as its proxy points into the guild record.
void PlayerSession::ResetForTesting() {
    TheSession().reset();
    GuildData::ResetForTesting();
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kPlayerSessionRegistered =
    engine::StaticState::Register("PlayerSession", [] { PlayerSession::ResetForTesting(); });
}  // namespace
