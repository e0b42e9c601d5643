#include "battle/BattleWraps.h"

#include "engine/lua/ScriptTypes.h"

void AddBattleWraps(engine::lua::ScriptTypeTable& types) {
    types.Add("AudioManager", AudioManagerWrap);
    types.Add("SoundType", SoundTypeWrap);
    types.Add("ZarvoCmtTimeLineCtrl", ZarvoCmtTimeLineCtrlWrap);
    types.Add("PlayTimeLineMode", PlayTimeLineModeWrap);
    types.Add("CameraAnimMode", CameraAnimModeWrap);
}
