/*
 * Registers the scroller controller with the component registry, tying its references and its step
 * length to the names they are looked up by.
 */
#include "engine/ui/Button.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/scroll/UI_ScrollerCtrl.h"

namespace ui_scroller_ctrl_fields {

void RegisterUI_ScrollerCtrlComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<UI_ScrollerCtrl>("UI_ScrollerCtrl")
        .Ref("button_L", &UI_ScrollerCtrl::button_L)
        .Ref("button_R", &UI_ScrollerCtrl::button_R)
        .Ref("button_U", &UI_ScrollerCtrl::button_U)
        .Ref("button_D", &UI_ScrollerCtrl::button_D)
        .Ref("obj_Content", &UI_ScrollerCtrl::obj_Content)
        .Field(Member("move_offset", &UI_ScrollerCtrl::move_offset));
}

// In contrast to an offer for a script class, this one has null for the script name and carries
// just the component registration.
const shell::ClassOffer kUI_ScrollerCtrlOffer{"ui", nullptr, RegisterUI_ScrollerCtrlComponents};

}  // namespace ui_scroller_ctrl_fields
