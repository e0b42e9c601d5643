/*
 * Hides single actors or whole sides while a command runs, through script functions of "Battle" or
 * the actor's own Show. Play, Stop and OnPause first ask Enabled, then call the base, then let
 * ApplyHide turn HideType into calls. Enabled is worked out anew each time, so a hide is undone
 * only if it gives the same answer at Stop as at Play.
 */
#include "battle/cutscene/CmtHideCritters.h"

#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "shell/Util.h"

namespace {
void CallBattle(const char* function, int32_t side, bool visible) {
    Util::CallMethod("Battle", function, {static_cast<double>(side), visible});
}
}  // namespace

bool CmtHideCritters::Enabled() const {
    const ZarvoCmtTimeLineCtrl* t = TimeLine();
    // False only for OWNER_SIDE_BUT_OWNER when there is no timeline or its camera mode is SKIP;
    // the other types ignore the camera.
    return (t && t->CameraMode() != CameraAnimMode::SKIP) ||
           HideType != HideCritterType::OWNER_SIDE_BUT_OWNER;
}

void CmtHideCritters::Play() {
    if (!Enabled()) return;
    CmtBase::Play();
    ApplyHide(true);
}

void CmtHideCritters::Stop(bool force) {
    if (!Enabled()) return;
    CmtBase::Stop(force);
    ApplyHide(false);
}

void CmtHideCritters::OnPause(bool pause) {
    if (!Enabled() || pause == IsPause()) return;
    CmtBase::OnPause(pause);
    ApplyHide(!pause);
}

void CmtHideCritters::ApplyHide(bool hide) {
    const bool visible = !hide;
    switch (HideType) {
        case HideCritterType::OWNER_SIDE_BUT_OWNER:
            CallBattle("ShowCritter", RequireOwner().ForceID, visible);
            // Comes after the side call, so the owner ends up visible whatever that call did to
            // it.
            if (hide) RequireOwner().Show(true);
            break;
        case HideCritterType::TARGET_SIDE:
            CallBattle("ShowCritter", RequireTarget().ForceID, visible);
            break;
        case HideCritterType::BOTH_SIDES_BUT_OWNER:
            CallBattle("ShowCritter", RequireOwner().ForceID, visible);
            CallBattle("ShowCritter", RequireTarget().ForceID, visible);
            if (hide) RequireOwner().Show(true);
            break;
        case HideCritterType::TARGET_SIDE_BUT_TARGET:
            CallBattle("ShowCritter", RequireTarget().ForceID, visible);
            if (hide) RequireTarget().Show(true);
            break;
        case HideCritterType::OWNER_ONLY:
            RequireOwner().Show(visible);
            break;
        case HideCritterType::TARGET_ONLY:
            RequireTarget().Show(visible);
            break;
        case HideCritterType::OWNER_OPPOSING_SIDE:
            // An owner with ForceID 1 gives side 2, and any other value gives side 1.
            CallBattle("ShowCritter", RequireOwner().ForceID == 1 ? 2 : 1, visible);
            break;
        case HideCritterType::TARGET_SIDE_ROLES:
        case HideCritterType::TARGET_SIDE_ROLES_ALT:
            CallBattle("ShowRole", RequireTarget().ForceID, visible);
            break;
    }
}
