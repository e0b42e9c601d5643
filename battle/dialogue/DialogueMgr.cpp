/*
 * Runs dialogue stages one at a time through a component made on first use, with the parsed table
 * kept in static state beside it. PlayStage closes the running stage and creates the next, which
 * reads its row back through LoadDialogueCofig and starts at once. A stage that ends by itself
 * calls ClearStage with its own pointer, so calls run in both directions within one stack.
 */
#include "battle/dialogue/DialogueMgr.h"

#include <exception>

#include "battle/dialogue/DialogueStage.h"
#include "config/tables/ConfigRow.h"
#include "config/tables/ConfigTable.h"
#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "resources/facade/ResourceManager.h"
#include "shell/DebugLog.h"
#include "shell/framework/MyComponentCtrl.h"

namespace {

struct MgrState {
    engine::Handle<DialogueMgr> instance;
    std::unique_ptr<ConfigTable> table;
};

// A function-local static is built on first use, so it is ready even if a reset or lookup comes
// before this file's other statics.
MgrState& State() {
    static MgrState state;
    return state;
}

const bool kReset = engine::StaticState::Register("DialogueMgr", [] { DialogueMgr::ResetClassState(); });

}  // namespace

void DialogueMgr::ResetClassState() {
    State() = MgrState{};
}

DialogueMgr* DialogueMgr::GetInst() {
    MgrState& s = State();
    if (!s.instance)
        s.instance.Reset(MyComponentCtrl::Attach<DialogueMgr>("_DialogueMgr", true, nullptr, false, true));
    return s.instance.Get();
}

std::optional<DialogueStageConfig> DialogueMgr::LoadDialogueCofig(int32_t stageId) {
    MgrState& s = State();
    // A failed load leaves the table empty, so the next lookup tries again; after Clear the bytes
    // are likewise read anew.
    if (!s.table) {
        auto bytes = ClientFramework::ResourceManager::LoadMultiVersionConfigBytes(kTable);
        if (bytes && !bytes->empty()) s.table = ConfigTableLoader::LoadTable(*bytes);
    }
    if (!s.table) return std::nullopt;
    // A cell that fails to convert is logged and gives the same empty result as an unknown id.
    try {
        const ConfigRow* row = s.table->GetRowById(stageId);
        if (!row) return std::nullopt;
        DialogueStageConfig config;
        config.id = row->GetInt("id");
        config.step_index = row->GetList("step_index");
        return config;
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("LoadDialogueCofig: ") + e.what());
        return std::nullopt;
    }
}

void DialogueMgr::PlayStage(int32_t stageId) {
    if (stageId == 0) return;
    // The copy keeps the stage alive while End clears the member through ClearStage. The 0 means
    // no follow-up stage, so End does not call PlayStage again.
    if (auto current = m_kCurStage) {
        current->End(0, true);
        m_kCurStage.reset();
    }
    // Create already begins step 1, so its start callbacks run before m_kCurStage holds this
    // stage.
    auto stage = DialogueStage::Create(stageId);
    m_kCurStage = std::move(stage);
}

void DialogueMgr::EndStage(bool endActions) {
    if (auto current = m_kCurStage) {
        current->End(0, endActions);
        m_kCurStage.reset();
    }
}

void DialogueMgr::ClearStage(const DialogueStage* stage) {
    if (m_kCurStage.get() == stage) m_kCurStage.reset();
}

void DialogueMgr::Clear() {
    State().table.reset();
}

void DialogueMgr::FireEvent(DialogueEvent kind, int32_t parameter) {
    if (m_kCurStage) m_kCurStage->FireEvent(kind, parameter);
}

int32_t DialogueMgr::GetCurStepActionCount() const {
    return m_kCurStage ? m_kCurStage->GetCurStepActionCount() : -1;
}

int32_t DialogueMgr::StageId() const {
    if (!m_kCurStage || !m_kCurStage->GetConfig())
        throw engine::Error("DialogueMgr.StageId: no stage is playing");
    return m_kCurStage->GetConfig()->id;
}
