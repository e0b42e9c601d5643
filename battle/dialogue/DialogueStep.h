#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/dialogue/DialogueTypes.h"
#include "engine/base/Object.h"

class DialogueAction;
class DialogueStage;
namespace engine {
class SceneObject;
}

// One numbered step of a stage: one action (on its own node under "DialogueActionRoot") per record
// when it begins; actions that report done leave it, and the last one lets the stage go on; jump
// and end requests of its actions become events of the stage; ending it ends and releases the
// actions still running. Walks over the actions read the list's length before every visit, as
// scripts may change it from inside the calls.
class DialogueStep : public std::enable_shared_from_this<DialogueStep> {
  public:
    static constexpr const char* ScriptModule = "GL_DialogueCtrl";

    explicit DialogueStep(std::weak_ptr<DialogueStage> stage);
    virtual ~DialogueStep() = default;

    void AddStepInfo(std::shared_ptr<DStepInfo> info) { StepInfos.push_back(std::move(info)); }
    int32_t GetActionCount() const { return static_cast<int32_t>(Actions.size()); }
    virtual void Begin();
    virtual void End(int32_t nextStep, bool endActions) { EndActions(nextStep, endActions); }
    virtual void EndActions(int32_t nextStep, bool endActions);
    virtual void OnActionDone(DialogueAction* action);
    virtual void OnEvent(DialogueEvent kind, int32_t argument);

    std::shared_ptr<DialogueStage> Stage() const { return m_kStage.lock(); }
    static engine::SceneObject* GetActionRoot();

    std::vector<engine::Handle<DialogueAction>> Actions;
    std::vector<std::shared_ptr<DStepInfo>> StepInfos;

  private:
    DialogueAction* CreateAction(const std::shared_ptr<DStepInfo>& info, const std::string& scriptName);
    void Report(DialogueEvent kind, int32_t argument) const;

    std::weak_ptr<DialogueStage> m_kStage;
};
