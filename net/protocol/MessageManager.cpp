/*
 * Builds the list of message handlers and holds the one shared manager that owns them. GetInstance
 * creates the manager on demand, OnStart fills its list, and a reset drops the instance. The reset
 * is registered during static initialisation, so a test run can trigger it without naming this
 * class.
 */
#include "net/protocol/MessageManager.h"

#include "engine/base/StaticState.h"
#include "net/protocol/LoginMessageHandlers.h"

MessageManager::MessageManager() = default;
MessageManager::~MessageManager() = default;

// After a reset the next call makes a new manager, which needs its own OnStart before it has these
// handlers.
std::shared_ptr<MessageManager> MessageManager::GetInstance() {
    if (!_instance) _instance = std::make_shared<MessageManager>();
    return _instance;
}

// Handlers are appended without clearing the list, so a second call on the same manager would add
// all 19 again.
void MessageManager::OnStart() {
    // In the order of the numbers 4, 24, 6, 16, 19, 20, 22, 8, 10, 12, 14, 101, 1, 102 to 107.
    handlers_.push_back(std::make_unique<LoginVerifyHandler>());
    handlers_.push_back(std::make_unique<LoginRolesHandler>());
    handlers_.push_back(std::make_unique<GameVerifyHandler>());
    handlers_.push_back(std::make_unique<LogoutHandler>());
    handlers_.push_back(std::make_unique<ServerTimeHandler>());
    handlers_.push_back(std::make_unique<ReadyEnterGameHandler>());
    handlers_.push_back(std::make_unique<EnterGameQueueHandler>());
    handlers_.push_back(std::make_unique<ListRolesHandler>());
    handlers_.push_back(std::make_unique<CreateRoleHandler>());
    handlers_.push_back(std::make_unique<DeleteRoleHandler>());
    handlers_.push_back(std::make_unique<EnterGameHandler>());
    handlers_.push_back(std::make_unique<ScriptCallHandler>());
    // The heartbeat's answer gets a handler too, though that handler does nothing with it.
    handlers_.push_back(std::make_unique<EmptyHandler>());
    handlers_.push_back(std::make_unique<PlayerBaseInfoHandler>());
    handlers_.push_back(std::make_unique<PlayerDataSyncHandler>());
    handlers_.push_back(std::make_unique<PlayerVarSyncHandler>());
    handlers_.push_back(std::make_unique<GuildBaseInfoHandler>());
    handlers_.push_back(std::make_unique<GuildDataSyncHandler>());
    handlers_.push_back(std::make_unique<GuildVarSyncHandler>());
}

void MessageManager::ResetForTesting() {
    // This drops only the class's own reference; a caller still holding the shared pointer keeps
    // the old manager and its handlers alive.
    _instance.reset();
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kMessageManagerRegistered =
    engine::StaticState::Register("MessageManager", [] { MessageManager::ResetForTesting(); });
}  // namespace
