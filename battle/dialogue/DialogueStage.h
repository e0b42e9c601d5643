#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "battle/dialogue/DialogueTypes.h"

class DialogueStep;

// One playing dialogue: its row's entries grouped by step number (entry modulo 100), played one
// step after another as their actions finish or ask; at its end it chains to the next stage or
// clears the manager and tells the scripts ("OnCloseUICallBack" of "GL_DialogueCtrl").
// Every transition runs synchronously and may re-enter the stage and the manager.
class DialogueStage : public std::enable_shared_from_this<DialogueStage> {
  public:
    // Construct, then Load: by the time Create returns step 1 has begun or the stage has ended
    // (also when its row or the row's step list is missing: logged, and closed as a finished
    // dialogue closes). Throws engine::Error for an entry that is no 32-bit integer.
    static std::shared_ptr<DialogueStage> Create(int32_t stageId);
    virtual ~DialogueStage() = default;

    void Load(int32_t stageId);
    virtual void Begin();
    virtual void End(int32_t nextStageId, bool endActions);
    virtual void OnEvent(DialogueEvent kind, int32_t argument);
    void GotoStep(int32_t step);
    int32_t GetCurStepActionCount() const;
    const std::optional<DialogueStageConfig>& GetConfig() const { return m_kConfig; }
    void FireEvent(DialogueEvent kind, int32_t parameter) const;

    int32_t CurrentStepNumber() const { return m_iCurStep; }
    size_t StepCount() const { return m_kSteps.size(); }
    DialogueStep* CurrentStep() const { return m_kCurStep.get(); }

  protected:
    DialogueStage() = default;

  private:
    std::optional<DialogueStageConfig> m_kConfig;
    int32_t m_iCurStep = 0;
    std::shared_ptr<DialogueStep> m_kCurStep;
    std::map<int32_t, std::shared_ptr<DialogueStep>> m_kSteps;
};
