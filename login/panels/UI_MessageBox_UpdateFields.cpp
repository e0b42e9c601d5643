/*
 * Registers the message box's component and binds its twelve handles by name. The four callbacks
 * are not bound; they come in through the setters. An object and its text are separate handles:
 * the title, for one, is shown or hidden through text_title_obj and written through text_title.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "login/panels/UI_MessageBox_Update.h"
#include "shell/ClassOffer.h"

namespace ui_message_box_update_fields {

void RegisterUI_MessageBox_UpdateComponents(engine::ComponentRegistry& registry) {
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
}

const shell::ClassOffer kUI_MessageBox_UpdateOffer{"login", nullptr, RegisterUI_MessageBox_UpdateComponents};

}  // namespace ui_message_box_update_fields
