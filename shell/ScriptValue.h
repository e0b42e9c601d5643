#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

struct lua_State;

namespace shell {

// A value only the script state understands (a table, a function), held for a call.
class ScriptHeld {
  public:
    virtual ~ScriptHeld() = default;
    // False once the script state no longer holds the value (released, or the state is gone).
    virtual bool IsAlive() const { return true; }
};

// A held value that native code makes and that pushes itself: a plain object of a registered
// class, an exact 64-bit integer.
class ScriptPushable : public ScriptHeld {
  public:
    virtual void Push(lua_State* L) const = 0;
};

// A 64-bit integer kept exact on the native side; the scripts, whose one kind of number is the
// double, receive it as a number.
class ScriptInt64 final : public ScriptPushable {
  public:
    explicit ScriptInt64(int64_t value) : value(value) {}
    void Push(lua_State* L) const override;
    const int64_t value;
};

// A vector handed to a script as the scripts' own vector value.
class ScriptVector2 final : public ScriptPushable {
  public:
    explicit ScriptVector2(engine::Vector2 value) : value(value) {}
    void Push(lua_State* L) const override;
    const engine::Vector2 value;
};
class ScriptVector3 final : public ScriptPushable {
  public:
    explicit ScriptVector3(engine::Vector3 value) : value(value) {}
    void Push(lua_State* L) const override;
    const engine::Vector3 value;
};

// A value that native code hands to a script function or gets back from one: nil, a flag, a
// number, a byte string, an engine object (weakly; a destroyed one arrives as nil), or a held
// script value.
using ScriptValue = std::variant<std::monostate, bool, double, std::string, engine::Handle<engine::Object>,
                                 std::shared_ptr<const ScriptHeld>>;
using ScriptValues = std::vector<ScriptValue>;

// Whether a value is there to hand to a script: not nil, not a destroyed object, not a held value
// that was released.
inline bool IsPresent(const ScriptValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return false;
    if (const auto* object = std::get_if<engine::Handle<engine::Object>>(&value))
        return object->Get() != nullptr;
    if (const auto* held = std::get_if<std::shared_ptr<const ScriptHeld>>(&value))
        return *held && (*held)->IsAlive();
    return true;
}

// A script function held by native code. Released once disposed or once its state is closed.
class ScriptFunction {
  public:
    virtual ~ScriptFunction() = default;
    virtual bool IsAlive() const = 0;
    virtual void Dispose() = 0;
    // A script error inside the function is thrown to the caller (engine::lua::ScriptError).
    virtual void Call(const ScriptValues& args) = 0;
};

}  // namespace shell
