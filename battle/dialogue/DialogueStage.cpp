#include "battle/dialogue/DialogueStage.h"

#include <cmath>
#include <limits>
#include <string>

#include "battle/dialogue/DialogueMgr.h"
#include "battle/dialogue/DialogueStep.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "shell/DebugLog.h"
#include "shell/Util.h"

namespace {

// A step entry as a 32-bit integer: a whole number, a number rounded half to even, or a text of
// one; anything else, or a value out of range, is an error.
int32_t EntryToInt(const ConfigJson& entry) {
    double value = 0;
    if (entry.is_number_integer()) {
        value = static_cast<double>(entry.get<int64_t>());
    } else if (entry.is_number()) {
        value = std::nearbyint(entry.get<double>());
    } else if (entry.is_string()) {
        const std::string text = entry.get<std::string>();
        size_t used = 0;
        long long parsed = 0;
        try {
            parsed = std::stoll(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != text.size()) throw engine::Error("step entry is not a number: " + text);
        value = static_cast<double>(parsed);
    } else {
        throw engine::Error("step entry is not a number: " + entry.dump());
    }
    if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()))
        throw engine::Error("step entry out of range: " + entry.dump());
    return static_cast<int32_t>(value);
}

}  // namespace

std::shared_ptr<DialogueStage> DialogueStage::Create(int32_t stageId) {
    std::shared_ptr<DialogueStage> stage(new DialogueStage());
    stage->m_kConfig = DialogueStageConfig{};
    stage->Load(stageId);
    return stage;
}

void DialogueStage::Load(int32_t stageId) {
    auto self = shared_from_this();
    m_kSteps.clear();
    m_kConfig = DialogueMgr::LoadDialogueCofig(stageId);
    if (!m_kConfig || !m_kConfig->step_index) {
        // Nothing to play: the stage finishes as a played one does, so the scripts hear of its end
        // (rather than waiting on an idle stage for ever).
        engine::Log::Error("LoadDialogueCofig Error, _iIndex : " + std::to_string(stageId));
        End(0, true);
        return;
    }
    for (const ConfigJson& entry : *m_kConfig->step_index) {
        auto info = std::make_shared<DStepInfo>();
        info->stage_id = m_kConfig->id;
        info->step_index = EntryToInt(entry);
        info->step_id = info->step_index % 100;
        auto& step = m_kSteps[info->step_id];
        if (!step) step = std::make_shared<DialogueStep>(weak_from_this());
        step->AddStepInfo(std::move(info));
    }
    Begin();
}

void DialogueStage::Begin() {
    auto self = shared_from_this();
    m_iCurStep = 1;
    auto it = m_kSteps.find(1);
    m_kCurStep = it == m_kSteps.end() ? nullptr : it->second;
    if (m_kCurStep)
        std::shared_ptr<DialogueStep>(m_kCurStep)->Begin();
    else
        End(0, true);
}

void DialogueStage::GotoStep(int32_t step) {
    auto self = shared_from_this();
    if (m_iCurStep == 0) {
        // An ended (or idle) stage asked to move on closes again, unless a newer stage has taken
        // its place as the manager's current one: a late event leaves that stage playing.
        const auto& current = DialogueMgr::GetInst()->CurrentStage();
        if (current && current.get() != this) return;
        End(0, true);
        return;
    }
    const int32_t target = step != 0 ? step : m_iCurStep + 1;
    std::shared_ptr<DialogueStep> previous = m_kCurStep;
    m_iCurStep = target;
    auto it = m_kSteps.find(target);
    m_kCurStep = it == m_kSteps.end() ? nullptr : it->second;
    if (m_kCurStep) {
        std::shared_ptr<DialogueStep> next = m_kCurStep;
        if (previous) previous->End(-1, true);
        next->Begin();
    } else {
        End(0, true);
    }
}

void DialogueStage::OnEvent(DialogueEvent kind, int32_t argument) {
    switch (kind) {
        case DialogueEvent::GotoStep:
            GotoStep(argument);
            break;
        case DialogueEvent::EndStage:
        case DialogueEvent::AdvanceAndEndStage:
            End(argument, true);
            break;
        default:
            break;
    }
}

void DialogueStage::End(int32_t nextStageId, bool endActions) {
    auto self = shared_from_this();
    if (auto current = m_kCurStep) {
        m_kCurStep.reset();
        current->End(-1, endActions);
    }
    m_iCurStep = 0;
    auto steps = std::move(m_kSteps);
    m_kSteps.clear();
    DialogueMgr* manager = DialogueMgr::GetInst();
    if (nextStageId != 0) {
        manager->PlayStage(nextStageId);
        return;
    }
    manager->ClearStage(this);
    Util::CallMethod(DialogueStep::ScriptModule, "OnCloseUICallBack");
}

int32_t DialogueStage::GetCurStepActionCount() const {
    auto it = m_kSteps.find(m_iCurStep);
    if (it == m_kSteps.end()) throw engine::Error("DialogueStage: no step " + std::to_string(m_iCurStep));
    return it->second->GetActionCount();
}

void DialogueStage::FireEvent(DialogueEvent kind, int32_t /*parameter*/) const {
    const auto v = static_cast<int32_t>(kind);
    if (v < 1 || v > 4) DebugLog::LogErrorFormat("[Dialogue]Stage event out of range!");
}
