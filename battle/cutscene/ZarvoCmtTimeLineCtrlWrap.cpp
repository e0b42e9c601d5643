/*
 * Exposes the cut-scene timeline and its two enums to Lua, and registers the timeline as a
 * component with template fields. Small adapters convert what differs between the two sides:
 * handles become plain objects, the command list becomes components, and callbacks become script
 * functions. The wrap functions bind script names to these adapters or straight to members, and
 * the offers at the end hand the wrap functions over under "battle".
 */
#include <functional>
#include <string>
#include <vector>

#include "battle/cutscene/CmtBase.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"

using namespace engine::lua;
using T = ZarvoCmtTimeLineCtrl;

namespace zarvo_cmt_time_line_ctrl_wrap {
// Through the virtual steps of the pooled-object base, or the timeline's own start.
constexpr auto kPoolInitialize = +[](T& c) { c.GameBase::PoolCtrl::Initialize(false); };
// The base start alone does not set m_bPlaying; the five-argument Initialize does, and UpdateFrame
// returns at once while it is false.
constexpr auto kPoolInitializeWith =
    +[](T& c, bool followPause) { c.GameBase::PoolCtrl::Initialize(followPause); };
constexpr auto kInitialize =
    +[](T& c, engine::SceneObject* owner, engine::SceneObject* target, PlayTimeLineMode mode, bool hidden,
        CameraAnimMode cameraMode) { c.Initialize(owner, target, mode, hidden, cameraMode); };
// A member pointer carries no default argument, so this form supplies the false for a script that
// calls Stop without one.
constexpr auto kStop = +[](T& c) { c.Stop(false); };

constexpr auto kGetOwner = +[](T* c) { return c->OwnerActor.Get(); };
constexpr auto kSetOwner = +[](T* c, engine::SceneObject* o) { c->OwnerActor.Reset(o); };
constexpr auto kGetTarget = +[](T* c) { return c->TargetActor.Get(); };
constexpr auto kSetTarget = +[](T* c, engine::SceneObject* o) { c->TargetActor.Reset(o); };
// The commands as components; a destroyed one reads as nil.
constexpr auto kGetTimeLines = +[](T* c) {
    // The result is a copy: changing it in a script does not alter the timeline until it is
    // assigned back. Calling TimeLines() also makes a first read gather the commands from the
    // object tree.
    std::vector<engine::Component*> out;
    for (const auto& entry : c->TimeLines())
        out.push_back(entry.Get());
    return out;
};
constexpr auto kSetTimeLines = +[](T* c, std::vector<engine::Component*> in) {
    std::vector<CmtBase*> commands;
    // A component that is not a CmtBase becomes null but keeps its slot, and the timeline passes
    // over it. Assigning replaces the whole list and ends any later gathering from the tree.
    for (engine::Component* k : in)
        commands.push_back(dynamic_cast<CmtBase*>(k));
    c->SetTimeLines(std::move(commands));
};
// The callbacks take a script function (nil empties them) and give it back while it is held.
template <CutsceneCallback T::*M>
int GetCallback(lua_State* L) {
    return Guard(L, [&] {
        // A callback made from a native function has no script function to give back, so it reads
        // the same as an empty one.
        const CutsceneCallback& cb = detail::Self<T>(L)->*M;
        PushScriptFunction(L, cb ? cb.script : nullptr);
        return 1;
    });
}
template <CutsceneCallback T::*M>
int SetCallback(lua_State* L) {
    return Guard(L, [&] {
        CutsceneCallback cb;
        // Index 2 holds the assigned value. Anything other than a function, not just nil, leaves
        // cb empty and so clears the callback.
        if (lua_isfunction(L, 2)) {
            cb.script = MakeScriptFunction(Stack<LuaFunction>::Check(L, 2));
            // The lambda holds its own reference, so the script function lives as long as fn does,
            // even after Stop has moved the callback out to run it. The reference in cb.script
            // serves reads.
            cb.fn = [script = cb.script] { script->Call({}); };
        }
        // Assigned last, so a failure while the script function is being made leaves the former
        // callback in place.
        detail::Self<T>(L)->*M = std::move(cb);
        return 0;
    });
}
}  // namespace zarvo_cmt_time_line_ctrl_wrap

static void ZarvoCmtTimeLineCtrlWrap(Registrar& r) {
    using namespace zarvo_cmt_time_line_ctrl_wrap;
    r.BeginClass<T, GameBase::PoolCtrl>("ZarvoCmtTimeLineCtrl");
    r.Function("Initialize", Overloads<kPoolInitialize, kPoolInitializeWith, kInitialize>);
    r.Function("GetCurrentFrame", Function<&T::GetCurrentFrame>);
    r.Function("UpdateFrame", Function<&T::UpdateFrame>);
    r.Function("StopLoop", Function<&T::StopLoop>);
    r.Function("IsStopLoop", Function<&T::IsStopLoop>);
    r.Function("IsPlaying", Function<&T::IsPlaying>);
    r.Function("Stop", Overloads<kStop, &T::Stop>);
    r.Function("Show", Function<&T::Show>);
    // Static in the class, so a write changes the seconds-to-frames conversion of every timeline,
    // running ones included. PersistTime divides by TIME_FRAME_RATE and does not follow it.
    r.Variable("FRAME_RATE", Getter<&T::FRAME_RATE>, Setter<&T::FRAME_RATE>);
    r.Variable("Length", Getter<&T::Length>, Setter<&T::Length>);
    r.Variable("IsCanPause", Getter<&T::IsCanPause>, Setter<&T::IsCanPause>);
    r.Variable("IsLoop", Getter<&T::IsLoop>, Setter<&T::IsLoop>);
    r.Variable("LoopStart", Getter<&T::LoopStart>, Setter<&T::LoopStart>);
    r.Variable("LoopEnd", Getter<&T::LoopEnd>, Setter<&T::LoopEnd>);
    r.Variable("CtrlBgmVolume", Getter<&T::CtrlBgmVolume>, Setter<&T::CtrlBgmVolume>);
    r.Variable("OwnerActor", Getter<kGetOwner>, Setter<kSetOwner>);
    r.Variable("TargetActor", Getter<kGetTarget>, Setter<kSetTarget>);
    r.Variable("TimeLines", Getter<kGetTimeLines>, Setter<kSetTimeLines>);
    r.Variable("TimeStartedPlaying", Getter<&T::TimeStartedPlaying>, Setter<&T::TimeStartedPlaying>);
    r.Variable("CompleteCallFunc", GetCallback<&T::CompleteCallFunc>, SetCallback<&T::CompleteCallFunc>);
    r.Variable("RoundCallFunc", GetCallback<&T::RoundCallFunc>, SetCallback<&T::RoundCallFunc>);
    // These three have no setter: Initialize decides the modes, and PersistTime is derived from
    // Length, so 90 frames at a TIME_FRAME_RATE of 30 read as 3 seconds.
    r.Variable("CameraMode", Getter<&T::CameraMode>, nullptr);
    r.Variable("PlayMode", Getter<&T::PlayMode>, nullptr);
    r.Variable("PersistTime", Getter<&T::PersistTime>, nullptr);
    r.EndClass();
}

// The script names of the two start policies are those the scripts were written against.
static void PlayTimeLineModeWrap(Registrar& r) {
    using namespace zarvo_cmt_time_line_ctrl_wrap;
    r.BeginEnum<PlayTimeLineMode>("PlayTimeLineMode");
    // The C++ code calls these modes IMMEDIATE and DEFERRED; only the numbers link the two sets of
    // names, so they must be kept in step.
    r.EnumValue("DEFAULT_MODE", 0);
    r.EnumValue("DUNGEON_MODE", 1);
    r.EndEnum();
}

static void CameraAnimModeWrap(Registrar& r) {
    using namespace zarvo_cmt_time_line_ctrl_wrap;
    r.BeginEnum<CameraAnimMode>("CameraAnimMode");
    // Written out by hand, so a reordering of the C++ enum has to be repeated here.
    r.EnumValue("PLAY", 0);
    r.EnumValue("RANDOM", 1);
    r.EnumValue("SKIP", 2);
    r.EndEnum();
}

namespace {

void RegisterZarvoCmtTimeLineCtrlComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // Only plain settings are template fields. The actors and callbacks are given at run time, and
    // the commands come from the object tree or a script.
    registry.Register<ZarvoCmtTimeLineCtrl>("ZarvoCmtTimeLineCtrl")
        .Base("PoolCtrl")
        .Field(Member("Length", &ZarvoCmtTimeLineCtrl::Length))
        .Field(Member("IsCanPause", &ZarvoCmtTimeLineCtrl::IsCanPause))
        .Field(Member("IsLoop", &ZarvoCmtTimeLineCtrl::IsLoop))
        .Field(Member("LoopStart", &ZarvoCmtTimeLineCtrl::LoopStart))
        .Field(Member("LoopEnd", &ZarvoCmtTimeLineCtrl::LoopEnd))
        .Field(Member("CtrlBgmVolume", &ZarvoCmtTimeLineCtrl::CtrlBgmVolume));
}

// The last entry registers component fields; the enums below have none and pass null.
const shell::ClassOffer kZarvoCmtTimeLineCtrlOffer{"battle", "ZarvoCmtTimeLineCtrl", ZarvoCmtTimeLineCtrlWrap,
                                                   RegisterZarvoCmtTimeLineCtrlComponents};
const shell::ClassOffer kPlayTimeLineModeOffer{"battle", "PlayTimeLineMode", PlayTimeLineModeWrap, nullptr};
const shell::ClassOffer kCameraAnimModeOffer{"battle", "CameraAnimMode", CameraAnimModeWrap, nullptr};

}  // namespace
