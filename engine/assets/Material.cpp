#include "engine/assets/Material.h"

#include "engine/assets/AssetKinds.h"

namespace engine {

void RegisterMaterialKind() {
    AssetLoader loader;
    // A material is its index record alone.
    loader.check = [](const nlohmann::json&, bool, const AssetLoader::RefersTo&) { return true; };
    loader.build = [](const AssetSource& source, std::string& why) -> std::shared_ptr<Asset> {
        const auto& m = source.meta;
        if (!m.contains("shader") || !m["shader"].is_string()) {
            why = "it names no shader";
            return nullptr;
        }
        return std::make_shared<Material>(source.name, m["shader"].get<std::string>(),
                                          m.value("properties", nlohmann::json::object()));
    };
    AssetKinds::Register(AssetKind::Material, std::move(loader));
}

}  // namespace engine
