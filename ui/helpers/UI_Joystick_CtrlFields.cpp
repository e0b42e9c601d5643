/*
 * Registers the joystick with the component registry: mode, hide time and radius as plain fields,
 * the three images as references. The move callback and the running state of the stick are not
 * registered. The class offer hands this to the shell under "ui".
 */
#include "engine/ui/Image.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/helpers/UI_Joystick_Ctrl.h"

namespace ui_joystick_ctrl_fields {

void RegisterUI_Joystick_CtrlComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<UI_Joystick_Ctrl>("UI_Joystick_Ctrl")
        .Field(Member("m_eMode", &UI_Joystick_Ctrl::m_eMode))
        .Field(Member("m_HideTime", &UI_Joystick_Ctrl::m_HideTime))
        .Field(Member("m_Radium", &UI_Joystick_Ctrl::m_Radium))
        .Ref("Image_Bg", &UI_Joystick_Ctrl::Image_Bg)
        .Ref("Image_Fg", &UI_Joystick_Ctrl::Image_Fg)
        .Ref("Image_Point", &UI_Joystick_Ctrl::Image_Point);
}

const shell::ClassOffer kUI_Joystick_CtrlOffer{"ui", nullptr, RegisterUI_Joystick_CtrlComponents};

}  // namespace ui_joystick_ctrl_fields
