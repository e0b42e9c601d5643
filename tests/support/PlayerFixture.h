#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/json/Client.h"
#include "config/json/ServerListConfig.h"
#include "engine/base/Log.h"
#include "net/protocol/MessageManager.h"
#include "script/player/GuildData.h"
#include "script/player/PlayerGameData.h"
#include "script/player/PlayerSession.h"
#include "script/player/RoleController.h"
#include "support/ProtocolReceivers.h"
#include "support/ShellState.h"

// The player's and guild's records and the role controller as at the start of a run, filled by
// the real handlers' receivers, with the login flow, the panels, the SDK and the Lua manager
// recorded. Put back after each test.
class PlayerRecords {
  public:
    PlayerRecords() {
        testing_support::ResetShellState();
        Reset();
        receivers = ProtocolReceivers::Install(false);
        shell::Port<GameDataPort>::Set(std::make_shared<PlayerGameData>());
        lua = RecordingLua::Register(*receivers);
    }
    ~PlayerRecords() {
        ProtocolReceivers::Uninstall();
        Reset();
        testing_support::ResetShellState();
    }
    static void Reset() {
        MessageManager::ResetForTesting();
        RoleController::ResetForTesting();
        PlayerSession::ResetForTesting();
        ServerListConfig::Instance().serverList.games->clear();
        Client::Zone = 0;
    }
    // The arguments of every call of the script function, in order.
    std::vector<shell::ScriptValues> CallsOf(const std::string& function) const {
        std::vector<shell::ScriptValues> out;
        size_t k = 0;
        for (const std::string& call : receivers->calls) {
            if (!call.starts_with("Call ")) continue;
            if (call == "Call " + function) out.push_back(lua->args.at(k));
            ++k;
        }
        return out;
    }

    std::shared_ptr<ProtocolReceivers> receivers;
    RecordingLua* lua = nullptr;
};
