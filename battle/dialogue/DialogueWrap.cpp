/*
 * Publishes the dialogue manager, the step record and the action to Lua. Small adapters convert
 * script numbers and choose between C++ overloads, the wrap functions list what each class shows
 * to scripts, and the static offers at the end pass those functions on together with the component
 * registration. A script's call thus goes through an adapter or a direct binding into the same
 * methods the C++ side uses.
 */
#include <functional>
#include <memory>

#include "battle/dialogue/DialogueAction.h"
#include "battle/dialogue/DialogueMgr.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptError.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace dialogue_wrap {
// The unary plus turns the lambda into a plain function pointer, which can serve as a template
// argument below. The cast drops the fraction, so 12.9 plays stage 12.
constexpr auto kPlayStage = +[](DialogueMgr& m, double id) { m.PlayStage(static_cast<int32_t>(id)); };
constexpr auto kFireEvent = +[](DialogueMgr& m, DialogueEvent kind, double parameter) {
    m.FireEvent(kind, static_cast<int32_t>(parameter));
};
// Naming the member directly would be ambiguous between its two overloads. This one forgets the
// stage without ending it, so neither the end callbacks nor the close callback run; OnReset does
// end it.
constexpr auto kClearStage = +[](DialogueMgr& m) { m.ClearStage(); };

using A = DialogueAction;
constexpr auto kFire1 = +[](A& a, double kind) { a.DialogueFireEvent(static_cast<int32_t>(kind)); };
constexpr auto kFire2 = +[](A& a, double kind, double argument) {
    a.DialogueFireEvent(static_cast<int32_t>(kind), static_cast<int32_t>(argument));
};
// With three arguments the first is the delay, while with one or two it is the kind, so a delayed
// event needs all three. For example, (1.5, 1, 0) waits 1.5 and then fires GotoStep with 0, the
// next step.
constexpr auto kFire3 = +[](A& a, double delay, double kind, double argument) {
    a.DialogueFireEvent(static_cast<float>(delay), static_cast<DialogueEvent>(static_cast<int32_t>(kind)),
                        static_cast<int32_t>(argument));
};
constexpr auto kDelayCall =
    +[](A& a, float delay, std::function<void()> fn) { a.DelayCallLuaFunction(delay, std::move(fn)); };
// Taking a pointer lets a nil object become a script error instead of a null dereference.
constexpr auto kStageID = +[](A* a) {
    if (!a) throw ScriptError("attempt to index DStageID on a nil value");
    return a->DStageID();
};
constexpr auto kStepID = +[](A* a) {
    if (!a) throw ScriptError("attempt to index DStepID on a nil value");
    return a->DStepID();
};
constexpr auto kNotOperating = +[](A* a) {
    if (!a) throw ScriptError("attempt to index DoNotOperating on a nil value");
    return a->DoNotOperating();
};
}  // namespace dialogue_wrap

static void DialogueMgrWrap(Registrar& r) {
    using namespace dialogue_wrap;
    r.BeginClass<DialogueMgr, engine::Component>("DialogueMgr");
    r.Function("Clear", Function<&DialogueMgr::Clear>);
    r.Function("OnReset", Function<&DialogueMgr::OnReset>);
    r.Function("ClearStage", Function<kClearStage>);
    r.Function("PlayStage", Function<kPlayStage>);
    r.Function("FireEvent", Function<kFireEvent>);
    r.Function("GetCurStepActionCount", Function<&DialogueMgr::GetCurStepActionCount>);
    // The null setter makes the variable read-only. Reading it while no stage is playing throws,
    // so it is no test for a running dialogue.
    r.Variable("StageId", Getter<&DialogueMgr::StageId>, nullptr);
    r.EndClass();
}

static void DStepInfoWrap(Registrar& r) {
    using namespace dialogue_wrap;
    r.BeginClass<DStepInfo>("DStepInfo");
    r.Function("New", Function<&Make<DStepInfo>>);
    // Scripts write to the record the step and its action share. A new step_id changes what
    // DStepID returns but does not move the action to another step, since the grouping was done
    // when the stage loaded.
    r.Variable("stage_id", Getter<&DStepInfo::stage_id>, Setter<&DStepInfo::stage_id>);
    r.Variable("step_index", Getter<&DStepInfo::step_index>, Setter<&DStepInfo::step_index>);
    r.Variable("step_id", Getter<&DStepInfo::step_id>, Setter<&DStepInfo::step_id>);
    r.EndClass();
}

static void DialogueActionWrap(Registrar& r) {
    using namespace dialogue_wrap;
    r.BeginClass<A, engine::Component>("DialogueAction");
    r.Function("GetStepInfo", Function<&A::GetStepInfo>);
    r.Function("DialogueFireEvent", Overloads<kFire1, kFire2, kFire3>);
    r.Function("DelayCallLuaFunction", Function<kDelayCall>);
    r.Variable("DStageID", Getter<kStageID>, nullptr);
    r.Variable("DStepID", Getter<kStepID>, nullptr);
    r.Variable("DoNotOperating", Getter<kNotOperating>, nullptr);
    r.EndClass();
}

namespace {

void RegisterDialogueMgrComponents(engine::ComponentRegistry& registry) {
    registry.Register<DialogueMgr>("DialogueMgr");
}

void RegisterDialogueActionComponents(engine::ComponentRegistry& registry) {
    registry.Register<DialogueAction>("DialogueAction");
}

const shell::ClassOffer kDialogueMgrOffer{"battle", "DialogueMgr", DialogueMgrWrap,
                                          RegisterDialogueMgrComponents};
// The record is a plain struct and not a component, so it has no component registration to offer.
const shell::ClassOffer kDStepInfoOffer{"battle", "DStepInfo", DStepInfoWrap, nullptr};
const shell::ClassOffer kDialogueActionOffer{"battle", "DialogueAction", DialogueActionWrap,
                                             RegisterDialogueActionComponents};

}  // namespace
