#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/dialogue/DialogueTypes.h"
#include "engine/world/Component.h"
#include "shell/timers/KTimerManager.h"

class DialogueStage;
class DialogueStep;

// One action of a dialogue step, driven by the script module it names: told when it starts and
// ends, fires dialogue events at once or after a delay (on its own timers, ticked every frame on
// scaled time), calls a script function after a delay and gives its identity to the script.
class DialogueAction : public engine::Component {
  public:
    void Init(std::shared_ptr<DialogueStep> step, std::shared_ptr<DStepInfo> info);
    // Tells the script the action starts (the engine's own start hook is another matter).
    virtual void OnActionStart();
    virtual void OnEnd();
    // The action's own per-frame work; none here.
    virtual void OnActionUpdate(float /*deltaTime*/) {}
    // Drops the pending timers and destroys the action's node at the end of the frame.
    virtual void OnRelease();

    void DialogueFireEvent(DialogueEvent kind, int32_t argument = 0);
    void DialogueFireEvent(int32_t kind, int32_t argument = 0) {
        DialogueFireEvent(static_cast<DialogueEvent>(kind), argument);
    }
    void DialogueFireEvent(float delay, DialogueEvent kind, int32_t argument);
    void DelayCallLuaFunction(float delay, std::function<void()> callback);

    std::shared_ptr<DStepInfo> GetStepInfo() const;
    int32_t DStageID() const;
    int32_t DStepID() const { return StepInfo ? StepInfo->step_id : 0; }
    int32_t DoNotOperating() const;

    // Held while the action lives, with the step's stage: an action ended after its stage has
    // closed still reads them. (The stage holds its steps and only handles of the actions.)
    std::shared_ptr<DialogueStep> Step;
    std::shared_ptr<DStepInfo> StepInfo;
    std::string LuaScriptName;
    KTimerManager Timers;

  private:
    std::shared_ptr<DialogueStage> stageHold_;

    // OnActionUpdate with the scaled frame time, then the timers with the same.
    void OnUpdate() override;
};
