/*
 * Registers the test panel as a component with the two references its update needs; the offer at
 * the end has no Lua class name, only this registration.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/display/UI_TestFull_Panel.h"

namespace ui_test_full_panel_fields {

void RegisterUI_TestFull_PanelComponents(engine::ComponentRegistry& registry) {
    registry.Register<UI_TestFull_Panel>("UI_TestFull_Panel")
        .Ref("Text_Desc", &UI_TestFull_Panel::Text_Desc)
        .Ref("Button_Close", &UI_TestFull_Panel::Button_Close);
}

const shell::ClassOffer kUI_TestFull_PanelOffer{"ui", nullptr, RegisterUI_TestFull_PanelComponents};

}  // namespace ui_test_full_panel_fields
