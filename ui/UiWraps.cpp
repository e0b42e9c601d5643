#include "ui/UiWraps.h"

#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

void AddUiWraps(ScriptTypeTable& types) {
    shell::AddOfferedWraps("ui", types);
    types.Add("SmoothTranslateSortObj", SmoothTranslateSortObjWrap);
    types.Add("UI_MessageInfo_Update", UI_MessageInfo_UpdateWrap);
    types.Add("CaretPosRecorder", CaretPosRecorderWrap);
    types.Add("DropHandCard", DropHandCardWrap);
    types.Add("DragHandCard", DragHandCardWrap);
    types.Add("ClickHandCard", ClickHandCardWrap);
    types.Add("TutorialHelper", TutorialHelperWrap);
    types.Add("UIReplaceDisplayItem", UIReplaceDisplayItemWrap);
    types.Add("UIDisplayOneByOne", UIDisplayOneByOneWrap);
    types.Add("UICharLimit", UICharLimitWrap);
    types.Add("UIDragCtrl", UIDragCtrlWrap);
    types.Add("UIEffAttacher", UIEffAttacherWrap);
    types.Add("UIMultiEffAttacher", UIMultiEffAttacherWrap);
    types.Add("UIMultiEffAttacher.Node", UIMultiEffAttacherNodeWrap);
    types.Add("AssetHolder", AssetHolderWrap);
    types.Add("UIEvent", UIEventWrap);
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
