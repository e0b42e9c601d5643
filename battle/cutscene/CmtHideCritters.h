#pragma once
#include "battle/cutscene/CmtBase.h"

// What a hide-critters command hides: whole sides through the battle scripts, or single actors.
enum class HideCritterType : int32_t {
    OWNER_SIDE_BUT_OWNER = 0,
    TARGET_SIDE = 1,
    BOTH_SIDES_BUT_OWNER = 2,
    TARGET_SIDE_BUT_TARGET = 3,
    OWNER_ONLY = 4,
    TARGET_ONLY = 5,
    OWNER_OPPOSING_SIDE = 6,
    TARGET_SIDE_ROLES = 7,
    TARGET_SIDE_ROLES_ALT = 8,
};

// Clears the stage for the span: the monsters of a side ("Battle.ShowCritter"), its roles
// ("Battle.ShowRole"), or single actors are hidden and shown again at stop; a pause shows them and
// a resume hides them again. Hiding the owner's side is left out of runs whose camera is skipped.
class CmtHideCritters : public CmtBase {
  public:
    HideCritterType HideType = HideCritterType::OWNER_SIDE_BUT_OWNER;

    void Play() override;
    void Stop(bool force) override;
    void OnPause(bool pause) override;

  private:
    bool Enabled() const;
    void ApplyHide(bool hide);
};
