/*
 * Keeps a map from message number to a non-owning handler pointer. Handlers enter and leave it
 * through their base constructor and destructor, and Dispatch looks up the number and calls Handle
 * before it returns.
 */
#include "net/MsgDispatcher.h"

#include <string>
#include <unordered_map>

#include "engine/base/Log.h"
#include "net/MsgHandlerBase.h"
#include "net/NetLog.h"

namespace {

std::unordered_map<uint16_t, MsgHandlerBase*>& Table() {
    // Built on first use, so a handler with static storage can register during start-up and is
    // destroyed before the table.
    static std::unordered_map<uint16_t, MsgHandlerBase*> table;
    return table;
}

}  // namespace

MsgHandlerBase::MsgHandlerBase(uint16_t id) : id_(id) {
    MsgDispatcher::Register(*this);
}

MsgHandlerBase::~MsgHandlerBase() {
    MsgDispatcher::Forget(*this);
}

void MsgDispatcher::Register(MsgHandlerBase& handler) {
    Table()[handler.Id()] = &handler;
}

void MsgDispatcher::Forget(MsgHandlerBase& handler) {
    auto& table = Table();
    // If B has replaced A under the same number, destroying A must leave B's entry in place.
    if (auto it = table.find(handler.Id()); it != table.end() && it->second == &handler) table.erase(it);
}

MsgHandlerBase* MsgDispatcher::Find(uint16_t id) {
    auto& table = Table();
    auto it = table.find(id);
    return it == table.end() ? nullptr : it->second;
}

void MsgDispatcher::Dispatch(uint16_t id, std::span<const uint8_t> body) {
    if (MsgHandlerBase* handler = Find(id)) {
        handler->Handle(body);
        return;
    }
    netlog::Info("[消息处理]消息未处理，消息ID = " + std::to_string(id));
}
