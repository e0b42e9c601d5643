/*
 * Describes a tab group to the component registry, with its list of selectables and first tab, and
 * offers that registration to the shell.
 */
#include "engine/ui/Selectable.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/display/TabNavigator.h"

namespace tab_navigator_fields {

void RegisterTabNavigatorComponents(engine::ComponentRegistry& registry) {
    using engine::fields::RefList;
    // The class constant has an effect only through this Order call.
    registry.Register<TabNavigator>("TabNavigator")
        .Order(TabNavigator::kExecutionOrder)
        .Field(RefList("_Selectable", &TabNavigator::_Selectable))
        .Ref("FirstSelect", &TabNavigator::FirstSelect);
}

const shell::ClassOffer kTabNavigatorOffer{"ui", nullptr, RegisterTabNavigatorComponents};

}  // namespace tab_navigator_fields
