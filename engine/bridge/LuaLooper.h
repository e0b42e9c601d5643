#pragma once
#include "engine/lua/LuaRef.h"
#include "engine/world/Component.h"

namespace engine::lua {

class LuaState;

// Fires the scripts' per-frame events of one state: the base library's global functions
// `Update(deltaTime, unscaledDeltaTime)`, `LateUpdate()` and `FixedUpdate(fixedDeltaTime)`.
// Errors are logged and the frame goes on. Release drops the state; SetState attaches a new one.
class LuaLooper : public Component {
  public:
    void SetState(LuaState* state);
    void Release();
    bool HasState() const { return update_.IsAlive() || lateUpdate_.IsAlive() || fixedUpdate_.IsAlive(); }

    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedStep() override;

  private:
    LuaFunction update_;
    LuaFunction lateUpdate_;
    LuaFunction fixedUpdate_;
};

}  // namespace engine::lua
