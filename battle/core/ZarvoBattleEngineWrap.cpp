/*
 * Exposes the battle engine, the formation grid and the battle directory listing to Lua scripts.
 * Small adapter functions fix the argument counts a script may use and fill in the rest. The wrap
 * functions register these adapters, along with the methods that need none, under three script
 * classes, and a further function adds constructors for the two handler types. The static offers
 * at the end pass these functions to the shell. The battle state stays in the static members of
 * the wrapped classes, so nothing is kept here.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/core/ZarvoBattleEngine.h"
#include "battle/core/ZarvoBattleFormation.h"
#include "engine/lua/DelegateOffer.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/PoolCtrl.h"
#include "shell/ClassOffer.h"

using engine::SceneObject;
using namespace engine::lua;

namespace zarvo_battle_engine_wrap {
using E = ZarvoBattleEngine;
// The wrapped classes have only static methods, so these empty types stand in as the instance
// type. They must stay three distinct types, because each is the template argument of its own
// BeginClass and Make.
struct EngineInstance {};
struct FormationInstance {};
struct VersionInstance {};

// Default arguments are not part of a function's type, so a bound pointer to CameraLookAtPos would
// always need both arguments; the one-argument form here lets the header's default (immediate =
// false) apply. The unary plus turns the lambda into a plain function pointer, which can then be a
// template argument of Overloads.
constexpr auto kLookAt1 = +[](int32_t node) { E::CameraLookAtPos(node); };
constexpr auto kLookAt2 = +[](int32_t node, bool immediate) { E::CameraLookAtPos(node, immediate); };
// CreateEffect declares no defaults, so the ones scripts get are written out in these six
// adapters: no parent, useParent false, lifetime 15, not pause-aware, no prefab. A changed default
// must be changed in each shorter form that repeats it; the 15, for example, stands in the first
// three.
constexpr auto kEffect1 =
    +[](std::string name) { return E::CreateEffect(name, nullptr, false, 15, false, nullptr); };
constexpr auto kEffect2 = +[](std::string name, SceneObject* parent) {
    return E::CreateEffect(name, parent, false, 15, false, nullptr);
};
constexpr auto kEffect3 = +[](std::string name, SceneObject* parent, bool useParent) {
    return E::CreateEffect(name, parent, useParent, 15, false, nullptr);
};
// From here the script chooses the lifetime; 0 or below means the effect is never released by
// time.
constexpr auto kEffect4 = +[](std::string name, SceneObject* parent, bool useParent, float lifetime) {
    return E::CreateEffect(name, parent, useParent, lifetime, false, nullptr);
};
constexpr auto kEffect5 =
    +[](std::string name, SceneObject* parent, bool useParent, float lifetime, bool pauseAware) {
        return E::CreateEffect(name, parent, useParent, lifetime, pauseAware, nullptr);
    };
// The prefab is taken as a SceneObject and converted to the engine::Object pointer that
// CreateEffect expects, which needs the full SceneObject definition included above.
constexpr auto kEffect6 = +[](std::string name, SceneObject* parent, bool useParent, float lifetime,
                              bool pauseAware, SceneObject* prefab) {
    return E::CreateEffect(name, parent, useParent, lifetime, pauseAware, prefab);
};
// Leaves the lifetime to the header's default of 15, unlike the CreateEffect adapters, which carry
// their own copy of that number.
constexpr auto kOnPos4 =
    +[](std::string name, float x, float y, float z) { return E::PlayEffectOnPosition(name, x, y, z); };
constexpr auto kOnPos5 = +[](std::string name, float x, float y, float z, float lifetime) {
    return E::PlayEffectOnPosition(name, x, y, z, lifetime);
};
// With four arguments the timeline is not hidden and the camera mode is PLAY, both from the
// header's defaults; the next two forms open up these arguments one at a time, in declaration
// order.
constexpr auto kTimeLine4 = +[](std::string name, SceneObject* owner, SceneObject* target,
                                PlayTimeLineMode mode) { return E::PlayTimeLine(name, owner, target, mode); };
constexpr auto kTimeLine5 =
    +[](std::string name, SceneObject* owner, SceneObject* target, PlayTimeLineMode mode, bool hidden) {
        return E::PlayTimeLine(name, owner, target, mode, hidden);
    };
constexpr auto kTimeLine6 =
    +[](std::string name, SceneObject* owner, SceneObject* target, PlayTimeLineMode mode, bool hidden,
        CameraAnimMode camera) { return E::PlayTimeLine(name, owner, target, mode, hidden, camera); };
constexpr auto kLookAtActor =
    +[](ZarvoActorCtrl* actor, bool evolution) { E::CameraLookAtActor(actor, evolution); };

using F = ZarvoBattleFormation;
// Copies the ids out, because the pointer leads to a class-wide buffer that the next row query
// overwrites. A null pointer, returned before the formation size is set, becomes an empty
// optional; an id that was never registered throws instead, even before the size is set.
constexpr auto kRowIds = +[](int32_t id) -> std::optional<std::vector<int32_t>> {
    if (const auto* ids = F::GetSameRowIds(id)) return *ids;
    return std::nullopt;
};
constexpr auto kColIds = +[](int32_t id) -> std::optional<std::vector<int32_t>> {
    if (const auto* ids = F::GetSameColIds(id)) return *ids;
    return std::nullopt;
};
// Reads the static field at each call, so a script sees the current value and not the one at
// registration.
constexpr auto kPlayerForce = +[]() { return F::PlayerForce; };
constexpr auto kDefaultDis = +[]() { return F::DefaultDis; };
constexpr auto kFileList = +[](std::string path) { return ZarvoBattleVersion::GetPathFileList(path); };
}  // namespace zarvo_battle_engine_wrap

// Scripts get the playing, pausing, camera and clean-up calls. The handler lists, IsPaused,
// GetBattleCamera, SetTimelineStarter and ResetClassState are not registered here and remain for
// C++ callers.
static void ZarvoBattleEngineWrap(Registrar& r) {
    using namespace zarvo_battle_engine_wrap;
    r.BeginClass<EngineInstance>("ZarvoBattleEngine");
    r.Function("GetActorRoot", Function<&E::GetActorRoot>);
    r.Function("GetBattleCameraRoot", Function<&E::GetBattleCameraRoot>);
    r.Function("ActiveTouchCamera", Function<&E::ActiveTouchCamera>);
    r.Function("ActiveBattleCamera", Function<&E::ActiveBattleCamera>);
    r.Function("CameraLookAtPos", Overloads<kLookAt1, kLookAt2>);
    r.Function("CameraLookAtActor", Function<kLookAtActor>);
    r.Function("GetPSRoot", Function<&E::GetPSRoot>);
    r.Function("CreateEffect", Overloads<kEffect1, kEffect2, kEffect3, kEffect4, kEffect5, kEffect6>);
    r.Function("PlayEffectOnPosition", Overloads<kOnPos4, kOnPos5>);
    r.Function("Clear", Function<&E::Clear>);
    r.Function("Release", Function<&E::Release>);
    r.Function("GetSkillRoot", Function<&E::GetSkillRoot>);
    r.Function("PlayTimeLine", Overloads<kTimeLine4, kTimeLine5, kTimeLine6>);
    r.Function("Pause", Function<&E::Pause>);
    r.Function("StopAllTimeLine", Function<&E::StopAllTimeLine>);
    r.Function("New", Function<&Make<EngineInstance>>);
    r.EndClass();
}

static void ZarvoBattleFormationWrap(Registrar& r) {
    using namespace zarvo_battle_engine_wrap;
    r.BeginClass<FormationInstance>("ZarvoBattleFormation");
    r.Function("SetFormationSize", Function<&F::SetFormationSize>);
    r.Function("SetPlayerForce", Function<&F::SetPlayerForce>);
    r.Function("SetSceneCenter", Function<&F::SetSceneCenter>);
    r.Function("SetFormationPos", Function<&F::SetFormationPos>);
    r.Function("GetFormationCenterPos", Function<&F::GetFormationCenterPos>);
    r.Function("GetColumnFrontPos", Function<&F::GetColumnFrontPos>);
    r.Function("GetRowCenter", Function<&F::GetRowCenter>);
    r.Function("GetSameRowIds", Function<kRowIds>);
    r.Function("GetSameColIds", Function<kColIds>);
    // Only getters are given for these two values; a script changes them through SetPlayerForce
    // and SetFormationSize.
    r.Variable("PlayerForce", Getter<kPlayerForce>, nullptr);
    r.Variable("DefaultDis", Getter<kDefaultDis>, nullptr);
    r.Function("New", Function<&Make<FormationInstance>>);
    r.EndClass();
}

static void ZarvoBattleVersionWrap(Registrar& r) {
    using namespace zarvo_battle_engine_wrap;
    r.BeginClass<VersionInstance>("ZarvoBattleVersion");
    r.Function("GetPathFileList", Function<kFileList>);
    r.Function("New", Function<&Make<VersionInstance>>);
    r.EndClass();
}

// The signatures must match the Handler aliases in ZarvoBattleEngine: PauseEvent carries the
// paused flag, StopEvent carries nothing.
static void AddBattleEngineDelegateWraps(ScriptTypeTable& types) {
    using namespace zarvo_battle_engine_wrap;
    OfferDelegateCtor<void(bool)>(types, "ZarvoBattleEngine", "PauseEvent");
    OfferDelegateCtor<void()>(types, "ZarvoBattleEngine", "StopEvent");
}

namespace {

// The wrap functions are local to this file, so these static objects are the only route by which
// they leave it.
const shell::ClassOffer kZarvoBattleEngineOffer{"battle", "ZarvoBattleEngine", ZarvoBattleEngineWrap,
                                                nullptr};
const shell::ClassOffer kZarvoBattleFormationOffer{"battle", "ZarvoBattleFormation", ZarvoBattleFormationWrap,
                                                   nullptr};
const shell::ClassOffer kZarvoBattleVersionOffer{"battle", "ZarvoBattleVersion", ZarvoBattleVersionWrap,
                                                 nullptr};
const shell::ClassOffer kZarvoBattleEngineDelegatesOffer{"battle", AddBattleEngineDelegateWraps, nullptr};

}  // namespace
