/*
 * Registers the fade panel's component under its class name and binds its image handle by name, so
 * that m_Image_Black can be filled from outside the class.
 */
#include "engine/ui/Image.h"
#include "engine/world/ComponentRegistry.h"
#include "login/panels/UI_FadeInOut_Update.h"
#include "shell/ClassOffer.h"

namespace ui_fade_in_out_update_fields {

void RegisterUI_FadeInOut_UpdateComponents(engine::ComponentRegistry& registry) {
    registry.Register<UI_FadeInOut_Update>("UI_FadeInOut_Update")
        .Ref("m_Image_Black", &UI_FadeInOut_Update::m_Image_Black);
}

const shell::ClassOffer kUI_FadeInOut_UpdateOffer{"login", nullptr, RegisterUI_FadeInOut_UpdateComponents};

}  // namespace ui_fade_in_out_update_fields
