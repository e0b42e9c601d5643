#pragma once
#include "engine/lua/LuaClasses.h"
#include "shell/ScriptValue.h"

// A plain object of a registered class as an argument of a script call (pushed as that object,
// the same proxy every time).
template <class T>
class PlainObjectValue final : public shell::ScriptPushable {
  public:
    explicit PlainObjectValue(T* object) : object_(object) {}
    void Push(lua_State* L) const override { engine::lua::PushObject(L, object_); }
    T* Object() const { return object_; }

  private:
    T* object_;
};

template <class T>
shell::ScriptValue PlainScriptValue(T& object) {
    return std::shared_ptr<const shell::ScriptHeld>(std::make_shared<PlainObjectValue<T>>(&object));
}
