/*
 * Offers the ResourceUpdateModule component under the name "resources": the constant carries that
 * name with the function that registers the type in whatever registry it is handed.
 */
#include "engine/world/ComponentRegistry.h"
#include "resources/update/ResourceUpdateModule.h"
#include "shell/ClassOffer.h"

namespace resource_update_module_fields {

void RegisterResourceUpdateModuleComponents(engine::ComponentRegistry& registry) {
    registry.Register<ResourceUpdateModule>("ResourceUpdateModule");
}

const shell::ClassOffer kResourceUpdateModuleOffer{"resources", nullptr,
                                                   RegisterResourceUpdateModuleComponents};

}  // namespace resource_update_module_fields
