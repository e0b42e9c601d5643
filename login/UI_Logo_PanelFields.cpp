/*
 * Registers the splash panel's references under their member names, so a layout can fill them by
 * name, and offers that registration to the login group.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "login/UI_Logo_Panel.h"
#include "shell/ClassOffer.h"

namespace ui_logo_panel_fields {

void RegisterUI_Logo_PanelComponents(engine::ComponentRegistry& registry) {
    using engine::fields::RefList;
    // Ref binds one handle; RefList binds a whole vector of them.
    registry.Register<UI_Logo_Panel>("UI_Logo_Panel")
        .Ref("m_imgBg", &UI_Logo_Panel::m_imgBg)
        .Ref("m_NodeType1", &UI_Logo_Panel::m_NodeType1)
        .Ref("m_NodeType2", &UI_Logo_Panel::m_NodeType2)
        .Ref("m_TextInfoB", &UI_Logo_Panel::m_TextInfoB)
        .Ref("wait_Text", &UI_Logo_Panel::wait_Text)
        .Field(RefList("logoObjs", &UI_Logo_Panel::logoObjs))
        .Field(RefList("noticeObjs", &UI_Logo_Panel::noticeObjs))
        .Field(RefList("copyrightObjs", &UI_Logo_Panel::copyrightObjs));
}

// The null means no script wrap comes with this offer, only components.
const shell::ClassOffer kUI_Logo_PanelOffer{"login", nullptr, RegisterUI_Logo_PanelComponents};

}  // namespace ui_logo_panel_fields
