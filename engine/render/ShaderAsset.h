#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class Shader;

// A bundle's name for a shader of the client: a record of the shader kind ({"shader": name}, a
// ".shader.json" file) that a field holding a shader (a camera's replacement, a fog's) names by
// asset reference. The shader itself is the client's (Shader's table); the asset only names it.
class ShaderAsset : public Asset {
  public:
    ShaderAsset(std::string name, Shader& shader)
        : Asset(AssetKind::Shader, std::move(name)), shader_(&shader) {}
    Shader& Get() const { return *shader_; }

    // The shader a document names; none with the reason (a malformed document, a shader the
    // client does not have, with the names it has).
    static Shader* FromDocument(const nlohmann::json& doc, std::string& why);

  private:
    Shader* shader_;
};

template <>
struct AssetKindOf<ShaderAsset> {
    static constexpr AssetKind value = AssetKind::Shader;
};

// Registers the shader kind's loader, and shader fields' references to it.
void RegisterShaderKind();

}  // namespace engine
