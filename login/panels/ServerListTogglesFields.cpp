/*
 * Offers both toggle scripts to the component registry and exposes each one's click handler by
 * name. The handler names are strings, so renaming a C++ method does not change them here.
 */
#include "engine/world/ComponentRegistry.h"
#include "login/panels/ServerListToggles.h"
#include "shell/ClassOffer.h"

namespace server_list_toggles_fields {

void RegisterServerListTogglesComponents(engine::ComponentRegistry& registry) {
    registry.Register<UILoginServerOption>("UILoginServerOption")
        .Method("OnServerOptionToggleClick", &UILoginServerOption::OnServerOptionToggleClick);
    registry.Register<UIServerItem>("UIServerItem")
        .Method("OnToggleServerItemClick", &UIServerItem::OnToggleServerItemClick);
}

const shell::ClassOffer kServerListTogglesOffer{"login", nullptr, RegisterServerListTogglesComponents};

}  // namespace server_list_toggles_fields
