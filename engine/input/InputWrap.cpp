/*
 * Lets Lua scripts read the frame's input. Small lambdas look up the current InputSystem on each
 * call, and the three wrap functions hand them, the fields of Touch and the values of TouchPhase
 * to a Registrar. Nothing here injects or changes input.
 */
#include <memory>
#include <string>

#include "engine/base/Error.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputWraps.h"
#include "engine/input/Touch.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

namespace engine::lua {

// ZarvoEngine.Input: this frame's touches, mouse and keys (all zero or false while no input system
// runs); ZarvoEngine.Touch; ZarvoEngine.TouchPhase.
namespace {
// Asked again on every call, so scripts follow along when one input system ends and another
// becomes current.
const InputSystem* Input() {
    return InputSystem::CurrentOrNull();
}
// The plus turns the lambda into a plain function pointer, a constant that can serve as a template
// argument below. The count includes touches that ended in this frame.
constexpr auto kTouchCount = +[]() { return Input() ? Input()->TouchCount() : 0; };
constexpr auto kGetTouch = +[](int index) {
    if (!Input()) throw Error("no touch " + std::to_string(index) + ": no input is running");
    // Makes a copy, so a script may keep the touch after the frame, while the system's own entry
    // is rewritten. An index out of range throws from GetTouch.
    return std::make_shared<Touch>(Input()->GetTouch(index));
};
constexpr auto kMousePosition = +[]() {
    Vector2 p = Input() ? Input()->MousePosition() : Vector2::zero;
    return Vector3(p.x, p.y, 0.0f);
};
constexpr auto kMouse = +[](int button) { return Input() && Input()->GetMouseButton(button); };
constexpr auto kMouseDown = +[](int button) { return Input() && Input()->GetMouseButtonDown(button); };
constexpr auto kMouseUp = +[](int button) { return Input() && Input()->GetMouseButtonUp(button); };
constexpr auto kKey = +[](int key) { return Input() && Input()->GetKey(key); };
constexpr auto kKeyDown = +[](int key) { return Input() && Input()->GetKeyDown(key); };
constexpr auto kKeyUp = +[](int key) { return Input() && Input()->GetKeyUp(key); };
// A result of 0 can mean a centred axis, one never set, or no input system.
constexpr auto kAxis = +[](std::string name) { return Input() ? Input()->GetAxis(name) : 0.0f; };
constexpr auto kAcceleration = +[]() { return Input() ? Input()->Acceleration() : Vector3::zero; };
}  // namespace

void InputWrap(Registrar& r) {
    // A class of static members only (scripts make none).
    r.BeginClass<InputSystem>("Input");
    r.Function("GetTouch", Function<kGetTouch>);
    r.Function("GetMouseButton", Function<kMouse>);
    r.Function("GetMouseButtonDown", Function<kMouseDown>);
    r.Function("GetMouseButtonUp", Function<kMouseUp>);
    r.Function("GetKey", Function<kKey>);
    r.Function("GetKeyDown", Function<kKeyDown>);
    r.Function("GetKeyUp", Function<kKeyUp>);
    r.Function("GetAxis", Function<kAxis>);
    r.Variable("touchCount", Getter<kTouchCount>, nullptr);
    r.Variable("acceleration", Getter<kAcceleration>, nullptr);
    r.Variable("mousePosition", Getter<kMousePosition>, nullptr);
    r.EndClass();
}

void TouchWrap(Registrar& r) {
    r.BeginClass<Touch>("Touch");
    r.Variable("fingerId", Getter<&Touch::fingerId>, nullptr);
    r.Variable("position", Getter<&Touch::position>, nullptr);
    r.Variable("deltaPosition", Getter<&Touch::deltaPosition>, nullptr);
    r.Variable("phase", Getter<&Touch::phase>, nullptr);
    r.EndClass();
}

void TouchPhaseWrap(Registrar& r) {
    r.BeginEnum<TouchPhase>("TouchPhase");
    // The numbers come from the C++ enum itself, so reordering it cannot put the two sides out of
    // step.
    r.EnumValue("Began", static_cast<int>(TouchPhase::Began));
    r.EnumValue("Moved", static_cast<int>(TouchPhase::Moved));
    r.EnumValue("Stationary", static_cast<int>(TouchPhase::Stationary));
    r.EnumValue("Ended", static_cast<int>(TouchPhase::Ended));
    r.EnumValue("Canceled", static_cast<int>(TouchPhase::Canceled));
    r.EndEnum();
}

}  // namespace engine::lua
