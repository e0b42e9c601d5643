#pragma once
#include <cstdint>
#include <memory>

#include "engine/base/Object.h"
#include "shell/ScriptValue.h"

namespace engine {
class PointerEventData;
class SceneObject;
class Transform;
enum class EventKind;
}  // namespace engine

// What the widgets share: their script calls, shown highlights and passed events.
namespace widgets {

using ScriptFunctionPtr = std::shared_ptr<shell::ScriptFunction>;

inline bool IsSet(const ScriptFunctionPtr& fn) {
    return fn && fn->IsAlive();
}
// Calls a set script function with its values; the function is held for the call, so a callback
// that replaces its own field does not free itself.
void Call(const ScriptFunctionPtr& fn, shell::ScriptValues args);
inline void Call(const ScriptFunctionPtr& fn, int32_t a, int32_t b) {
    Call(fn, {static_cast<double>(a), static_cast<double>(b)});
}
// An engine object as a script argument (nil once destroyed).
inline shell::ScriptValue Arg(engine::Object* o) {
    return engine::Handle<engine::Object>(o);
}
// Shows or hides an object that is set.
void Show(engine::SceneObject* object, bool shown);
// Delivers the event, of that kind, to the own handlers of every object that lies behind `self`
// under the pointer (after it in the event system's hit list); nothing when self is not hit.
void PassBehind(engine::SceneObject& self, engine::PointerEventData& data, engine::EventKind kind);

// Whether an object can be copied as a scene object: a live scene object or a template asset.
bool IsObjectTemplate(const engine::Object* prefab);
// A copy of such a template under the parent, keeping the template's local placement, named
// exactly like the template; none for anything else.
engine::SceneObject* CopyUnder(engine::Object* prefab, engine::Transform* parent);

}  // namespace widgets
