#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/world/Component.h"
#include "shell/ScriptValue.h"
#include "shell/timers/KTimerManager.h"

// One-shot callbacks after a delay of scaled frame time, kept per object: they run only while the
// component is enabled and vanish with it. A request with an id replaces the one still pending
// under that id.
class DelayTimeRemove : public engine::Component {
  public:
    std::shared_ptr<shell::ScriptFunction> Func;  // the callback of the latest request

    void SetDelayCallBack(float delay, std::shared_ptr<shell::ScriptFunction> callback);
    void SetDelayCallBackById(float delay, std::shared_ptr<shell::ScriptFunction> callback, int32_t id);

    size_t PendingCount() const { return timers_.Count(); }

    void OnUpdate() override;

  private:
    std::shared_ptr<KTimer> Schedule(float delay, std::shared_ptr<shell::ScriptFunction> callback);

    KTimerManager timers_;
    std::unique_ptr<std::unordered_map<int32_t, std::shared_ptr<KTimer>>> byId_;
};
