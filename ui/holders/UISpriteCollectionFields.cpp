/*
 * Registers UISpriteCollection with its single setting, IncludeInactive, and offers it to the
 * shell under "ui"; the gathered image list is runtime state and stays out of the registration.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/holders/UISpriteCollection.h"

namespace ui_sprite_collection_fields {

void RegisterUISpriteCollectionComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<UISpriteCollection>("UISpriteCollection")
        .Field(Member("IncludeInactive", &UISpriteCollection::IncludeInactive));
}

const shell::ClassOffer kUISpriteCollectionOffer{"ui", nullptr, RegisterUISpriteCollectionComponents};

}  // namespace ui_sprite_collection_fields
