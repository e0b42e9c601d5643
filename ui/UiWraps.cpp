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
}
