/*
 * Runs script callbacks once after a delay, through a timer manager that OnUpdate advances by the
 * frame time.
 */
#include "ui/hud/DelayTimeRemove.h"

#include "engine/world/Clock.h"
#include "ui/widgets/WidgetCalls.h"

std::shared_ptr<KTimer> DelayTimeRemove::Schedule(float delay,
                                                  std::shared_ptr<shell::ScriptFunction> callback) {
    // The timer captures its own copy, so a later request that overwrites Func does not change
    // what a pending one calls.
    Func = callback;
    // A request without a callback waits and runs nothing.
    return timers_.DelayCall(delay, [callback] { widgets::Call(callback, {}); });
}

void DelayTimeRemove::SetDelayCallBack(float delay, std::shared_ptr<shell::ScriptFunction> callback) {
    Schedule(delay, std::move(callback));
}

void DelayTimeRemove::SetDelayCallBackById(float delay, std::shared_ptr<shell::ScriptFunction> callback,
                                           int32_t id) {
    if (!byId_) byId_ = std::make_unique<std::unordered_map<int32_t, std::shared_ptr<KTimer>>>();
    // Entries stay after their timer has fired, so the one removed here may have run already.
    if (auto it = byId_->find(id); it != byId_->end()) timers_.RemoveTimer(it->second);
    (*byId_)[id] = Schedule(delay, std::move(callback));
}

void DelayTimeRemove::OnUpdate() {
    timers_.Tick(engine::Clock::Delta());
}
