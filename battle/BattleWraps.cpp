#include "battle/BattleWraps.h"

#include "battle/actor/AnimationCtrl.h"
#include "battle/actor/AudioCtrl.h"
#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/core/ZarvoBattleEngine.h"
#include "battle/core/ZarvoBattleFormation.h"
#include "battle/dialogue/DialogueMgr.h"
#include "engine/lua/ScriptTypes.h"

void AddBattleWraps(engine::lua::ScriptTypeTable& types) {
    types.Add("AudioManager", AudioManagerWrap);
    types.Add("SoundType", SoundTypeWrap);
    types.Add("ZarvoCmtTimeLineCtrl", ZarvoCmtTimeLineCtrlWrap);
    types.Add("PlayTimeLineMode", PlayTimeLineModeWrap);
    types.Add("CameraAnimMode", CameraAnimModeWrap);
    types.Add("ZarvoBattleEngine", ZarvoBattleEngineWrap);
    types.Add("ZarvoBattleFormation", ZarvoBattleFormationWrap);
    types.Add("ZarvoBattleVersion", ZarvoBattleVersionWrap);
    types.Add("ZarvoActorCtrl", ZarvoActorCtrlWrap);
    types.Add("AnimationCtrl", AnimationCtrlWrap);
    types.Add("RootType", RootTypeWrap);
    types.Add("AnimType", AnimTypeWrap);
    types.Add("VoiceType", VoiceTypeWrap);
    types.Add("DialogueMgr", DialogueMgrWrap);
    types.Add("DStepInfo", DStepInfoWrap);
    types.Add("DialogueAction", DialogueActionWrap);
    AddBattleEngineDelegateWraps(types);
}
