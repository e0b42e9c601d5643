#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

// A material: the shader's name and its properties (numbers, colours as [r, g, b, a], texture
// names), kept as the JSON object they were packed as.
class Material : public Asset {
  public:
    Material(std::string name, std::string shader, nlohmann::json properties)
        : Asset(AssetKind::Material, std::move(name)),
          shader_(std::move(shader)),
          properties_(std::move(properties)) {}

    const std::string& ShaderName() const { return shader_; }
    const nlohmann::json& Properties() const { return properties_; }
    bool HasProperty(const std::string& key) const { return properties_.contains(key); }

  private:
    std::string shader_;
    nlohmann::json properties_;
};

template <>
struct AssetKindOf<Material> {
    static constexpr AssetKind value = AssetKind::Material;
};

}  // namespace engine
