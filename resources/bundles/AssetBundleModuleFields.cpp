/*
 * Offers the shell a function that registers AssetBundleModule in a component registry under that
 * same name; the offer is a namespace-scope constant.
 */
#include "engine/world/ComponentRegistry.h"
#include "resources/bundles/AssetBundleModule.h"
#include "shell/ClassOffer.h"

namespace asset_bundle_module_fields {

void RegisterAssetBundleModuleComponents(engine::ComponentRegistry& registry) {
    registry.Register<AssetBundleModule>("AssetBundleModule");
}

const shell::ClassOffer kAssetBundleModuleOffer{"resources", nullptr, RegisterAssetBundleModuleComponents};

}  // namespace asset_bundle_module_fields
