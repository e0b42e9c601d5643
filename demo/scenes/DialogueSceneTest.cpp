/*
 * Chooses an actor id from a config table and sends the dialogue set-up to the script controller.
 * CheckFirstPlay waits for the game manager and then plays once; after that the buttons change the
 * current mode's index and play again. The id searches load their table on first use and move the
 * stored index along with the search, so the next press continues from the row found. The first
 * play and the buttons all go through PlayCustomStage.
 */
#include "demo/scenes/DialogueSceneTest.h"

#include <algorithm>

#include "config/tables/ConfigTable.h"
#include "config/tables/ConfigTableLoader.h"
#include "engine/math/Rect.h"
#include "engine/render/GuiPass.h"
#include "resources/facade/ResourceManager.h"
#include "shell/DebugLog.h"
#include "shell/ScriptValue.h"
#include "shell/Util.h"
#include "shell/game/GameManager.h"

// Defined here because the header only declares ConfigTable, and the unique_ptr members need the
// complete type to delete it.
DialogueSceneTest::DialogueSceneTest() = default;
DialogueSceneTest::~DialogueSceneTest() = default;

void DialogueSceneTest::Load(std::unique_ptr<ConfigTable>& table, const char* path) {
    // A loaded table is kept; after a failed read the pointer stays null and the next call tries
    // again.
    if (table) return;
    std::optional<std::string> bytes = ClientFramework::ResourceManager::LoadMultiVersionConfigBytes(path);
    if (bytes && !bytes->empty()) table = ConfigTableLoader::LoadTable(*bytes);
}

bool DialogueSceneTest::LoadTamerCofig(int32_t index, int32_t& id) {
    id = 0;
    Load(m_TrainerTable, "normal/Trainer");
    // Without a table there are no rows: every index is out of range.
    const int32_t rows = m_TrainerTable ? m_TrainerTable->RowCount() : 0;
    if (index >= rows) {
        DebugLog::LogErrorFormat("LoadTamerCofig Error:_index {0} out of range({1})!", index, rows);
        return false;
    }
    id = m_TrainerTable->GetIdAt(index);
    return true;
}

int32_t DialogueSceneTest::LoadUnitCofig(int32_t index) {
    Load(m_UnitTable, "normal/Unit");
    if (!m_UnitTable) return 0;
    return m_UnitTable->GetIdAt(index);
}

int32_t DialogueSceneTest::GetTamerID() {
    int32_t id = 0;
    LoadTamerCofig(m_TamerIndex, id);
    // With the default minimum of 101, rows holding 5, 50 and 101 take the index from 0 to 2. Past
    // the last row the load fails with id 0, which ends the search.
    while (id < ActorIDMin) {
        ++m_TamerIndex;
        if (!LoadTamerCofig(m_TamerIndex, id)) break;
    }
    while (id >= ActorIDMax) {
        --m_TamerIndex;
        if (!LoadTamerCofig(m_TamerIndex, id)) break;
    }
    return id;
}

int32_t DialogueSceneTest::GetUnitID() {
    int32_t id = LoadUnitCofig(m_UnitIndex);
    // The walk forward ends at the end of the table (at once without one), passing 0 as the tamer
    // search does.
    const int32_t rows = m_UnitTable ? m_UnitTable->RowCount() : 0;
    while (id < ActorIDMin) {
        if (m_UnitIndex >= rows) {
            id = 0;
            break;
        }
        ++m_UnitIndex;
        id = LoadUnitCofig(m_UnitIndex);
    }
    while (id >= ActorIDMax) {
        --m_UnitIndex;
        id = LoadUnitCofig(m_UnitIndex);
    }
    return id;
}

void DialogueSceneTest::PlayCustomStage() {
    if (!ClientFramework::GameManager::initialize) return;
    // The id of the other kind is cleared, so the script gets one actor at a time.
    if (TamerMode) {
        TamerID = GetTamerID();
        ActorID = 0;
    } else {
        ActorID = GetUnitID();
        TamerID = 0;
    }
    auto vector2 = [](engine::Vector2 v) -> shell::ScriptValue {
        return std::make_shared<const shell::ScriptVector2>(v);
    };
    // The entries carry no names, so their order is the contract with CustomPlayStage; whole
    // numbers and the enum go as doubles.
    const shell::ScriptValues values = {
        double(DialogueID),
        double(ActorID),
        double(ActorPos.x),
        double(ActorPos.y),
        double(ActorScale),
        double(TamerID),
        vector2(RawImageSize),
        vector2(RawImageAnchoredPosition),
        double(RenderTextureSizeRatio),
        shell::ScriptValue(std::make_shared<const shell::ScriptVector3>(ModelPosToCamera)),
        double(ModelRotate),
        double(static_cast<int32_t>(antiAliasing)),
    };
    Util::CallMethod("GL_DialogueCtrl", "CustomPlayStage", values);
}

void DialogueSceneTest::CheckFirstPlay() {
    if (ClientFramework::GameManager::initialize && !m_Started) {
        // Without this flag every frame after start-up would play the dialogue again.
        m_Started = true;
        PlayCustomStage();
    }
}

void DialogueSceneTest::OnGuiPass() {
    if (engine::GuiPass::Button(engine::Rect(100, 60, 200, 80), "Reload")) PlayCustomStage();
    if (engine::GuiPass::Button(engine::Rect(100, 160, 200, 80), "Pre")) {
        // CurrentIndex returns a reference, so this moves the index of the mode in use, and not
        // below 0.
        CurrentIndex() = std::max(CurrentIndex() - 1, 0);
        PlayCustomStage();
    }
    if (engine::GuiPass::Button(engine::Rect(300, 160, 200, 80), "Next")) {
        ++CurrentIndex();
        PlayCustomStage();
    }
}
