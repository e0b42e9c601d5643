#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

class ConfigTable;

enum class AntiAliasingSamples : int32_t { X1 = 1, X2 = 2, X4 = 4, X8 = 8 };

// Plays one dialogue through the script-side dialogue controller with one actor at a time, a unit
// from "normal/Unit" or a tamer from "normal/Trainer", and steps through the table's actors with
// three buttons; ids outside [ActorIDMin, ActorIDMax) are passed over. It waits for the game
// manager's start-up before its first play. The two tables are kept apart, so each mode reads its
// own.
class DialogueSceneTest : public engine::Component {
  public:
    int32_t DialogueID = 0;
    bool TamerMode = false;
    int32_t ActorID = 0;
    int32_t TamerID = 0;
    engine::Vector2 ActorPos{0, 0};
    int32_t ActorScale = 100;
    int32_t ActorIDMin = 101;
    int32_t ActorIDMax = 10000;
    engine::Vector2 RawImageSize{1200, 1200};
    engine::Vector2 RawImageAnchoredPosition{0, 200};
    float RenderTextureSizeRatio = 1.0f;
    engine::Vector3 ModelPosToCamera{0, -0.86f, 2.65f};
    float ModelRotate = 160.0f;
    AntiAliasingSamples antiAliasing = AntiAliasingSamples::X1;

    DialogueSceneTest();
    ~DialogueSceneTest() override;

    void OnUpdate() override { CheckFirstPlay(); }
    void OnGuiPass() override;

    // True when the index lies below the Trainer table's row count; id is that row's (0 if none).
    bool LoadTamerCofig(int32_t index, int32_t& id);
    // The id of that row of the Unit table, 0 when there is none.
    int32_t LoadUnitCofig(int32_t index);

    int32_t UnitIndex() const { return m_UnitIndex; }
    int32_t TamerIndex() const { return m_TamerIndex; }

  private:
    int32_t GetTamerID();
    int32_t GetUnitID();
    void PlayCustomStage();
    void CheckFirstPlay();
    int32_t& CurrentIndex() { return TamerMode ? m_TamerIndex : m_UnitIndex; }
    static void Load(std::unique_ptr<ConfigTable>& table, const char* path);

    int32_t m_UnitIndex = 0;
    int32_t m_TamerIndex = 0;
    std::unique_ptr<ConfigTable> m_TrainerTable;
    std::unique_ptr<ConfigTable> m_UnitTable;
    bool m_Started = false;
};
