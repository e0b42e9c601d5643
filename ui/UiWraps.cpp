/*
 * Fills the script type table in two steps: first the classes offered under the group name "ui",
 * then eleven more, each paired here with its wrap function.
 */
#include "ui/UiWraps.h"

#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

void AddUiWraps(ScriptTypeTable& types) {
    // RuntimeAtlas.Atlas is not in the list below because its offer carries the same "ui" string.
    shell::AddOfferedWraps("ui", types);
    types.Add("HpBarFollow3DGameObject", HpBarFollow3DGameObjectWrap);
    types.Add("DelayTimeRemove", DelayTimeRemoveWrap);
    types.Add("BattleCountDown", BattleCountDownWrap);
    types.Add("TextHPValueCtrl", TextHPValueCtrlWrap);
    types.Add("CountDownTimer", CountDownTimerWrap);
    types.Add("UIImageText", UIImageTextWrap);
    types.Add("RTCameraCtrl", RTCameraCtrlWrap);
    types.Add("CameraPreview", CameraPreviewWrap);
    types.Add("ShrinkText", ShrinkTextWrap);
    types.Add("DollControl", DollControlWrap);
    types.Add("DollTypeEnum", DollTypeEnumWrap);
}
