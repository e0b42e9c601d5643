/*
 * Describes a tab's colours, number and page to the component registry, and offers that
 * registration to the shell.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/display/TabItem.h"

namespace tab_item_fields {

void RegisterTabItemComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // A loaded index is overwritten when a TabNavigator lists the tab.
    registry.Register<TabItem>("TabItem")
        .Field(Member("NormalColor", &TabItem::NormalColor))
        .Field(Member("SelectedColor", &TabItem::SelectedColor))
        .Field("index", &TabItem::index)
        .Ref("TabPage", &TabItem::TabPage);
}

const shell::ClassOffer kTabItemOffer{"ui", nullptr, RegisterTabItemComponents};

}  // namespace tab_item_fields
