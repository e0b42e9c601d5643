/*
 * Registers BundleLoadManager with a component registry under its own name, and wraps that
 * registration in a constant offer labelled "resources".
 */
#include "engine/world/ComponentRegistry.h"
#include "resources/bundles/BundleLoadManager.h"
#include "shell/ClassOffer.h"

namespace bundle_load_manager_fields {

void RegisterBundleLoadManagerComponents(engine::ComponentRegistry& registry) {
    registry.Register<BundleLoadManager>("BundleLoadManager");
}

const shell::ClassOffer kBundleLoadManagerOffer{"resources", nullptr, RegisterBundleLoadManagerComponents};

}  // namespace bundle_load_manager_fields
