/*
 * Keeps a class-wide table of named tap recognisers and turns their taps into script calls.
 * AddClick stores a recogniser and adds it to the gesture kit, a recognised tap runs OnTap, and
 * RemoveClick takes the recogniser out of both.
 */
#include "ui/widgets/input/GestrixForLua.h"

#include "engine/base/Error.h"
#include "engine/base/StaticState.h"
#include "engine/input/GestureKit.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TapRecognizer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "ui/scroll/ListSupport.h"

namespace {
struct State {
    engine::Handle<engine::Camera> camera;
    // Each handler's recogniser; the recogniser's listener holds the script function.
    std::map<std::string, std::shared_ptr<engine::TapRecognizer>> handlers;
};
// Built at the first call, so the state exists whichever static initialiser or caller comes first.
State& Class() {
    static State state;
    return state;
}
const bool kGestrixRegistered = engine::StaticState::Register("GestrixForLua", [] { Class() = State{}; });
}  // namespace

void GestrixForLua::SetMainCamera(engine::SceneObject* object) {
    // A null object, or one without a camera, clears the camera, and taps then do nothing.
    Class().camera.Reset(object ? object->Get<engine::Camera>() : nullptr);
}

engine::Camera* GestrixForLua::MainCamera() {
    return Class().camera.Get();
}

bool GestrixForLua::Has(const std::string& name) {
    return Class().handlers.count(name) != 0;
}

void GestrixForLua::AddClick(const std::string& name, ScriptFunctionPtr fn) {
    // The tap of the kit's defaults: one finger, at most 0.5 s and 1 cm.
    auto tap = std::make_shared<engine::TapRecognizer>(0.5f, 1.0f);
    tap->recognized.Add([fn](engine::TapRecognizer& t) { OnTap(fn, t); });
    // emplace leaves an existing entry untouched. The throw comes before the kit is told, so a
    // refused recogniser is dropped without receiving a tap.
    if (!Class().handlers.emplace(name, tap).second)
        throw engine::Error("GestrelForLua already has a tap handler named " + name);
    if (engine::InputSystem* input = engine::InputSystem::CurrentOrNull()) input->Gestures().Add(tap);
}

void GestrixForLua::RemoveClick(const std::string& name) {
    auto it = Class().handlers.find(name);
    std::shared_ptr<engine::TapRecognizer> tap = it == Class().handlers.end() ? nullptr : it->second;
    if (engine::InputSystem* input = engine::InputSystem::CurrentOrNull()) input->Gestures().Remove(tap);
    if (it != Class().handlers.end()) Class().handlers.erase(it);
}

void GestrixForLua::OnTap(const ScriptFunctionPtr& fn, const engine::TapRecognizer& tap) {
    // Keeps a tap on a button from also hitting the object behind it.
    if (tap.BeganOverUi()) return;
    // Before a camera is set there is nothing to cast from.
    const engine::Camera* camera = MainCamera();
    if (!camera) return;
    const engine::Vector2 p = tap.Location();
    const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay({p.x, p.y, 0}));
    const engine::Collider* collider = hit ? hit->GetCollider() : nullptr;
    if (!collider) return;
    // The script receives the object that owns the collider, not the collider.
    lists::CallScript(fn, {}, {lists::Arg(&collider->Owner())});
}
