/*
 * Offers LogoManager to the component registry with m_ResourceUpdate bound by name; m_LogoPanel is
 * not bound, as OnLogoPanelCreated fills it at run time.
 */
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "login/startup/LogoManager.h"
#include "shell/ClassOffer.h"

namespace logo_manager_fields {

void RegisterLogoManagerComponents(engine::ComponentRegistry& registry) {
    registry.Register<LogoManager>("LogoManager").Ref("m_ResourceUpdate", &LogoManager::m_ResourceUpdate);
}

const shell::ClassOffer kLogoManagerOffer{"login", nullptr, RegisterLogoManagerComponents};

}  // namespace logo_manager_fields
