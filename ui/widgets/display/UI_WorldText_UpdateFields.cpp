/*
 * Makes the component known to the registry, with its target as an object reference and its offset
 * as a value. The offer passes nullptr where a script wrap would go, so it brings no script type.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/display/UI_WorldText_Update.h"

namespace ui_world_text_update_fields {

void RegisterUI_WorldText_UpdateComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<UI_WorldText_Update>("UI_WorldText_Update")
        .Ref("target", &UI_WorldText_Update::target)
        .Field(Member("offset", &UI_WorldText_Update::offset));
}

const shell::ClassOffer kUI_WorldText_UpdateOffer{"ui", nullptr, RegisterUI_WorldText_UpdateComponents};

}  // namespace ui_world_text_update_fields
