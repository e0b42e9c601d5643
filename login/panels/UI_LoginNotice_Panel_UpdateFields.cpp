/*
 * Registers the notice panel's component and ties eight of its handles to names for the registry.
 * The address, the close flag, the notice type and the split lines are not bound: the Show methods
 * fill them at run time.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "login/panels/UI_LoginNotice_Panel_Update.h"
#include "shell/ClassOffer.h"
#include "ui/scroll/UIDiffSizeWarpContent.h"
#include "ui/text/TextPic.h"

namespace ui_login_notice_panel_update_fields {

void RegisterUI_LoginNotice_Panel_UpdateComponents(engine::ComponentRegistry& registry) {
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
}

// Const at namespace scope means internal linkage: other source files cannot name this object.
const shell::ClassOffer kUI_LoginNotice_Panel_UpdateOffer{"login", nullptr,
                                                          RegisterUI_LoginNotice_Panel_UpdateComponents};

}  // namespace ui_login_notice_panel_update_fields
