/*
 * Offers the panel script to the component registry and ties its template parts to names, single
 * parts through Ref and lists through RefList.
 */
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "login/startup/UI_ResUpdate_Panel_Update.h"
#include "shell/ClassOffer.h"

namespace ui_res_update_panel_update_fields {

void RegisterUI_ResUpdate_Panel_UpdateComponents(engine::ComponentRegistry& registry) {
    using engine::fields::RefList;
    using Panel = UI_ResUpdate_Panel_Update;
    // The strings are the binding names and stand apart from the C++ members: a member can be
    // renamed if its string stays, but a changed string no longer matches the template and leaves
    // the handle empty, which the panel skips without a message. Button_Jump and Text_Jump are
    // paired by index, so their entries need the same order.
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
}

const shell::ClassOffer kUI_ResUpdate_Panel_UpdateOffer{"login", nullptr,
                                                        RegisterUI_ResUpdate_Panel_UpdateComponents};

}  // namespace ui_res_update_panel_update_fields
