#include "login/LoginComponents.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "login/LoginSceneCtrl.h"
#include "login/UI_Logo_Panel.h"
#include "login/panels/FloatDelayCtrl.h"
#include "login/panels/ServerListToggles.h"
#include "login/panels/UI_FadeInOut_Update.h"
#include "login/panels/UI_Loading_Update.h"
#include "login/panels/UI_LoginNotice_Panel_Update.h"
#include "login/panels/UI_LoginQueue_Panel_Update.h"
#include "login/panels/UI_MessageBox_Update.h"
#include "login/startup/LogoManager.h"
#include "login/startup/UI_ResUpdate_Panel_Update.h"
#include "shell/ClassOffer.h"

using engine::fields::RefList;

void RegisterLoginComponents(engine::ComponentRegistry& registry) {
    shell::RegisterOfferedComponents("login", registry);
    using Panel = UI_ResUpdate_Panel_Update;
    registry.Register<Panel>("UI_ResUpdate_Panel_Update")
        .Field(RefList("m_RootObjs", &Panel::m_RootObjs))
        .Ref("m_Image_BG", &Panel::m_Image_BG)
        .Ref("m_Logo", &Panel::m_Logo)
        .Ref("Text_LoadingDescribe", &Panel::Text_LoadingDescribe)
        .Ref("Text_LoadingSpeed", &Panel::Text_LoadingSpeed)
        .Ref("Slider_ProcessBar", &Panel::Slider_ProcessBar)
        .Ref("m_ObjProcessBar", &Panel::m_ObjProcessBar)
        .Ref("wait_Text", &Panel::wait_Text)
        .Ref("Text_LoadingFileName", &Panel::Text_LoadingFileName)
        .Ref("Button_ResetCache", &Panel::Button_ResetCache)
        .Ref("Text_ResetCache", &Panel::Text_ResetCache)
        .Field(RefList("Button_Jump", &Panel::Button_Jump))
        .Field(RefList("Text_Jump", &Panel::Text_Jump));
    registry.Register<LogoManager>("LogoManager").Ref("m_ResourceUpdate", &LogoManager::m_ResourceUpdate);
    registry.Register<FloatDelayCtrl>("FloatDelayCtrl")
        .Ref("effectTemplate", &FloatDelayCtrl::effectTemplate)
        .Field(engine::fields::Member("effectPos", &FloatDelayCtrl::effectPos));
    using Box = UI_MessageBox_Update;
    registry.Register<Box>("UI_MessageBox_Update")
        .Ref("node_dialog", &Box::node_dialog)
        .Ref("btn_bg", &Box::btn_bg)
        .Ref("btn_close", &Box::btn_close)
        .Ref("btn_ok", &Box::btn_ok)
        .Ref("text_btn_ok", &Box::text_btn_ok)
        .Ref("image_btn_icon_obj", &Box::image_btn_icon_obj)
        .Ref("image_btn_icon", &Box::image_btn_icon)
        .Ref("btn_cancel", &Box::btn_cancel)
        .Ref("text_btn_cancel", &Box::text_btn_cancel)
        .Ref("text_title_obj", &Box::text_title_obj)
        .Ref("text_title", &Box::text_title)
        .Ref("text_content", &Box::text_content);
    using Notice = UI_LoginNotice_Panel_Update;
    registry.Register<Notice>("UI_LoginNotice_Panel_Update")
        .Ref("m_ObjBlackBG", &Notice::m_ObjBlackBG)
        .Ref("m_ObjBG0", &Notice::m_ObjBG0)
        .Ref("m_ObjBG", &Notice::m_ObjBG)
        .Ref("m_TextTitle", &Notice::m_TextTitle)
        .Ref("m_TextContent", &Notice::m_TextContent)
        .Ref("m_TextBtn", &Notice::m_TextBtn)
        .Ref("m_ButtonGoto", &Notice::m_ButtonGoto)
        .Ref("m_ContentWarp", &Notice::m_ContentWarp);
    using Queue = UI_LoginQueue_Panel_Update;
    registry.Register<Queue>("UI_LoginQueue_Panel_Update")
        .Ref("m_TextContent", &Queue::m_TextContent)
        .Ref("m_TextBtn", &Queue::m_TextBtn)
        .Ref("m_Btn", &Queue::m_Btn);
    registry.Register<UI_Logo_Panel>("UI_Logo_Panel")
        .Ref("m_imgBg", &UI_Logo_Panel::m_imgBg)
        .Ref("m_NodeType1", &UI_Logo_Panel::m_NodeType1)
        .Ref("m_NodeType2", &UI_Logo_Panel::m_NodeType2)
        .Ref("m_TextInfoB", &UI_Logo_Panel::m_TextInfoB)
        .Ref("wait_Text", &UI_Logo_Panel::wait_Text)
        .Field(RefList("logoObjs", &UI_Logo_Panel::logoObjs))
        .Field(RefList("noticeObjs", &UI_Logo_Panel::noticeObjs))
        .Field(RefList("copyrightObjs", &UI_Logo_Panel::copyrightObjs));
    registry.Register<LoginSceneCtrl>("LoginSceneCtrl")
        .Field(RefList("m_ShowObject", &LoginSceneCtrl::m_ShowObject))
        .Field(RefList("m_ShowObject2", &LoginSceneCtrl::m_ShowObject2));
    registry.Register<UILoginServerOption>("UILoginServerOption")
        .Method("OnServerOptionToggleClick", &UILoginServerOption::OnServerOptionToggleClick);
    registry.Register<UIServerItem>("UIServerItem")
        .Method("OnToggleServerItemClick", &UIServerItem::OnToggleServerItemClick);
    registry.Register<UI_Loading_Update>("UI_Loading_Update");
    registry.Register<UI_FadeInOut_Update>("UI_FadeInOut_Update")
        .Ref("m_Image_Black", &UI_FadeInOut_Update::m_Image_Black);
}
