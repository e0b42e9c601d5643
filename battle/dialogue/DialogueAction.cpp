/*
 * Ties an action component to its step and its Lua module: start and end are passed to the script,
 * and events the script fires go back to the step, which may move the stage on within the same
 * call. Init has to come first, because ids and event routing go through the step it stores.
 * Delayed events wait in Timers and then take the same path as immediate ones.
 */
#include "battle/dialogue/DialogueAction.h"

#include "battle/dialogue/DialogueStage.h"
#include "battle/dialogue/DialogueStep.h"
#include "engine/base/Log.h"
#include "engine/tween/TweenRunner.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "shell/Util.h"

namespace {
// The result points into the stage's own config and the local reference ends here, so the pointer
// stays valid through the hold Init put in stageHold_.
const DialogueStageConfig* ConfigOf(const std::shared_ptr<DialogueStep>& step) {
    auto stage = step ? step->Stage() : nullptr;
    return stage && stage->GetConfig() ? &*stage->GetConfig() : nullptr;
}
}  // namespace

void DialogueAction::Init(std::shared_ptr<DialogueStep> step, std::shared_ptr<DStepInfo> info) {
    Step = std::move(step);
    stageHold_ = Step ? Step->Stage() : nullptr;
    StepInfo = std::move(info);
}

void DialogueAction::OnActionStart() {
    Util::CallMethod(LuaScriptName, "OnStartCallBack", {engine::Handle<engine::Object>(this)});
}

void DialogueAction::OnEnd() {
    const DialogueStageConfig* config = ConfigOf(Step);
    // The script gets the whole entry, not the step number: entry 1203 is sent as 1203, though its
    // step_id is 3.
    Util::CallMethod(LuaScriptName, "OnEndCallBack",
                     {static_cast<double>(config ? config->id : 0),
                      static_cast<double>(StepInfo ? StepInfo->step_index : 0)});
}

void DialogueAction::OnRelease() {
    Timers.Clear();
    engine::Runtime::Current().Destroy(&Owner());
}

void DialogueAction::OnUpdate() {
    const float dt = engine::Clock::Delta();
    OnActionUpdate(dt);
    Timers.Tick(dt);
}

void DialogueAction::DialogueFireEvent(DialogueEvent kind, int32_t argument) {
    // The local copy keeps the step alive while its handler releases this action. Unhandled and
    // numbers outside the enum are dropped.
    std::shared_ptr<DialogueStep> step = Step;
    if (!step) return;
    switch (kind) {
        case DialogueEvent::ActionDone:
            step->OnActionDone(this);
            break;
        case DialogueEvent::GotoStep:
        case DialogueEvent::EndStage:
        case DialogueEvent::AdvanceAndEndStage:
            step->OnEvent(kind, argument);
            break;
        default:
            break;
    }
}

void DialogueAction::DialogueFireEvent(float delay, DialogueEvent kind, int32_t argument) {
    Timers.DelayCall(delay, KTimerCallback([this, kind, argument] { DialogueFireEvent(kind, argument); }));
}

void DialogueAction::DelayCallLuaFunction(float delay, std::function<void()> callback) {
    if (!callback) return;
    // This goes to the shared tween runner, not to Timers, so the Clear in OnRelease does not
    // cancel it.
    engine::TweenRunner::Current().DelayedCall(delay, std::move(callback), this);
}

std::shared_ptr<DStepInfo> DialogueAction::GetStepInfo() const {
    if (!StepInfo) engine::Log::Error("True");
    return StepInfo;
}

int32_t DialogueAction::DStageID() const {
    const DialogueStageConfig* config = ConfigOf(Step);
    return config ? config->id : 0;
}

int32_t DialogueAction::DoNotOperating() const {
    const DialogueStageConfig* config = ConfigOf(Step);
    return config ? config->do_not_operating : 0;
}
