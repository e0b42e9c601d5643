/*
 * Registers the carousel page's neighbours as nested component data, a record with a left and a
 * right object.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/scroll/ScrollViewItem.h"

namespace scroll_view_item_fields {

void RegisterScrollViewItemComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    using engine::fields::Record;
    using Neighbor = ScrollViewItem::Neighbor;
    registry.Register<ScrollViewItem>("ScrollViewItem")
        .Field(Member("neighbor", &ScrollViewItem::neighbor,
                      Record<Neighbor>().Field("left", &Neighbor::left).Field("right", &Neighbor::right)));
}

// The script name is null and there is no Lua wrap function: this offer carries component
// registration alone.
const shell::ClassOffer kScrollViewItemOffer{"ui", nullptr, RegisterScrollViewItemComponents};

}  // namespace scroll_view_item_fields
