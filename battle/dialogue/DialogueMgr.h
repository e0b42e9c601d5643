#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "battle/dialogue/DialogueTypes.h"
#include "engine/world/Component.h"

class ConfigTable;
class DialogueStage;

// The one entry of the scripted dialogue: holds at most one playing stage, starts and ends stages
// on the scripts' request and caches the dialogue table "normal/DialogueBase" (class-wide, so it
// outlives the manager's object). Lives on "_DialogueMgr", kept across scene loads.
class DialogueMgr : public engine::Component {
  public:
    static constexpr const char* kTable = "normal/DialogueBase";

    static DialogueMgr* GetInst();
    // The stage's row; none (logged by the table layer) without a table, a row or a list of steps.
    static std::optional<DialogueStageConfig> LoadDialogueCofig(int32_t stageId);

    void PlayStage(int32_t stageId);
    void EndStage(bool endActions);
    void EndStep() { EndStage(true); }
    void OnReset() { EndStage(true); }
    void ClearStage() { m_kCurStage.reset(); }
    // Only the stage held now: an ended stage that is no longer current leaves a newer one alone.
    void ClearStage(const DialogueStage* stage);
    void Clear();
    void FireEvent(DialogueEvent kind, int32_t parameter);
    // -1 without a stage; throws engine::Error when the stage holds no step under its number.
    int32_t GetCurStepActionCount() const;
    // Throws engine::Error without a stage or without its row.
    int32_t StageId() const;

    const std::shared_ptr<DialogueStage>& CurrentStage() const { return m_kCurStage; }
    static void ResetClassState();

  private:
    std::shared_ptr<DialogueStage> m_kCurStage;
};
