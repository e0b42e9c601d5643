/*
 * Turns a step's records into running actions and carries their results to the stage. Begin
 * creates and starts the actions; they come back through OnActionDone or OnEvent, and Report hands
 * the outcome to the stage, which may end this same step before the call returns. For that reason
 * the methods pin the step with a local self and look at the list again after calling out.
 */
#include "battle/dialogue/DialogueStep.h"

#include <algorithm>

#include "battle/dialogue/DialogueAction.h"
#include "battle/dialogue/DialogueStage.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/DebugLog.h"

namespace {
engine::Handle<engine::SceneObject>& ActionRoot() {
    static engine::Handle<engine::SceneObject> root;
    return root;
}
}  // namespace

DialogueStep::DialogueStep(std::weak_ptr<DialogueStage> stage) : m_kStage(std::move(stage)) {}

engine::SceneObject* DialogueStep::GetActionRoot() {
    engine::Handle<engine::SceneObject>& root = ActionRoot();
    // The handle is tested on each call, so a root that has been destroyed is looked up again, and
    // created if no active node has the name.
    if (!root) root.Reset(engine::Runtime::Current().FindActive("DialogueActionRoot"));
    if (!root) {
        engine::SceneObject* made = engine::SceneObject::Create("DialogueActionRoot");
        engine::Runtime::Current().KeepAcrossScenes(*made);
        root.Reset(made);
    }
    return root.Get();
}

DialogueAction* DialogueStep::CreateAction(const std::shared_ptr<DStepInfo>& info,
                                           const std::string& scriptName) {
    engine::SceneObject* node = engine::SceneObject::Create(scriptName);
    // The handle shows after Add whether the node still exists, which the raw pointer could not.
    engine::Handle<engine::SceneObject> alive(node);
    DialogueAction* action = node ? node->Add<DialogueAction>() : nullptr;
    if (alive) node->GetTransform().SetParent(&GetActionRoot()->GetTransform(), true);
    if (!alive) {
        DebugLog::LogErrorFormat("[Dialogue]CreateObject or Instantiate null : " + scriptName);
        return nullptr;
    }
    if (!action) {
        DebugLog::LogErrorFormat("[Dialogue]kCmt == null" + scriptName);
        return nullptr;
    }
    action->Init(shared_from_this(), info);
    action->LuaScriptName = scriptName;
    Actions.emplace_back(action);
    return action;
}

void DialogueStep::Begin() {
    auto self = shared_from_this();
    // All actions are created before the first one starts. Otherwise an action reporting done from
    // its start callback would empty the list and send the stage on before its siblings exist.
    if (Actions.empty())
        for (const auto& info : StepInfos)
            CreateAction(info, ScriptModule);
    for (size_t i = 0; i < Actions.size(); ++i)
        if (DialogueAction* action = Actions[i].Get()) action->OnActionStart();
}

void DialogueStep::EndActions(int32_t nextStep, bool endActions) {
    auto self = shared_from_this();
    if (Actions.empty()) return;
    // A negative nextStep means the stage is not told. With 5, the stage makes step 5 current,
    // calls End(-1, true) on this step, which empties the list, and begins step 5; the loop below
    // then finds nothing left.
    if (nextStep >= 0) Report(DialogueEvent::GotoStep, nextStep);
    for (size_t i = 0; i < Actions.size(); ++i) {
        engine::Handle<DialogueAction> held = Actions[i];
        if (endActions)
            if (DialogueAction* action = held.Get()) action->OnEnd();
        // The end call may have emptied the list: only an entry still there is released.
        if (i >= Actions.size()) break;
        if (DialogueAction* action = Actions[i].Get()) action->OnRelease();
    }
    Actions.clear();
}

// The entry is erased before the report, so when the stage moves on and ends this step, EndActions
// finds an empty list and returns. A finished action is therefore released without OnEnd. With two
// actions, the first report leaves one waiting and the second sends GotoStep 0, meaning the
// current number plus one.
void DialogueStep::OnActionDone(DialogueAction* action) {
    auto self = shared_from_this();
    auto it =
        std::find_if(Actions.begin(), Actions.end(), [action](const auto& h) { return h.Get() == action; });
    if (it == Actions.end())
        DebugLog::LogErrorFormat("[Dialogue]Remove failed!");
    else
        Actions.erase(it);
    if (action) action->OnRelease();
    if (Actions.empty()) Report(DialogueEvent::GotoStep, 0);
}

void DialogueStep::OnEvent(DialogueEvent kind, int32_t argument) {
    auto self = shared_from_this();
    switch (kind) {
        case DialogueEvent::GotoStep:
            End(argument, true);
            break;
        case DialogueEvent::EndStage:
            End(-1, true);
            Report(DialogueEvent::EndStage, argument);
            break;
        case DialogueEvent::AdvanceAndEndStage:
            // The 0 moves the stage on first: from step 2, step 3 begins if it exists, and the
            // report below then ends the stage, chaining to the stage in argument unless that is
            // 0.
            End(0, true);
            Report(DialogueEvent::AdvanceAndEndStage, argument);
            break;
        default:
            break;
    }
}

void DialogueStep::Report(DialogueEvent kind, int32_t argument) const {
    // The stage owns its steps, so the link back is weak; once the stage is gone the report is
    // dropped.
    if (auto stage = m_kStage.lock()) stage->OnEvent(kind, argument);
}
