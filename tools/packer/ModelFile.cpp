/*
 * Runs a model's bytes through the registered model loader and discards what it builds, keeping
 * only the verdict; an empty reason gets a stock text, because callers read an empty result as
 * acceptance.
 */
#include "tools/packer/ModelFile.h"

#include <optional>

#include "engine/assets/AssetKinds.h"

namespace engine {

std::string CheckModelFile(const std::string& name, std::string_view bytes) {
    const AssetLoader* loader = AssetKinds::Find(AssetKind::Model);
    if (!loader || !loader->build) return "no reader of model assets is registered";
    std::optional<std::string> payload{std::string(bytes)};
    const nlohmann::json meta = {{"name", name}, {"kind", AssetKindName(AssetKind::Model)}};
    std::string why;
    if (!loader->build(AssetSource{name, meta, payload, {}}, why))
        return why.empty() ? "it does not read as a model" : why;
    return "";
}

}  // namespace engine
