/*
 * Registers the queue panel's component and binds its three handles by name. The names are plain
 * strings to the compiler: renaming a field does not change them, so the registry goes on using
 * the old name.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/world/ComponentRegistry.h"
#include "login/panels/UI_LoginQueue_Panel_Update.h"
#include "shell/ClassOffer.h"

namespace ui_login_queue_panel_update_fields {

void RegisterUI_LoginQueue_Panel_UpdateComponents(engine::ComponentRegistry& registry) {
    using Queue = UI_LoginQueue_Panel_Update;
    registry.Register<Queue>("UI_LoginQueue_Panel_Update")
        .Ref("m_TextContent", &Queue::m_TextContent)
        .Ref("m_TextBtn", &Queue::m_TextBtn)
        .Ref("m_Btn", &Queue::m_Btn);
}

const shell::ClassOffer kUI_LoginQueue_Panel_UpdateOffer{"login", nullptr,
                                                         RegisterUI_LoginQueue_Panel_UpdateComponents};

}  // namespace ui_login_queue_panel_update_fields
