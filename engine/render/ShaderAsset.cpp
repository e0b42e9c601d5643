/*
 * Turns a small JSON record into an asset that names one of the client's shaders, and lets shader
 * fields refer to it. RegisterShaderKind installs both halves: the loader parses the payload and
 * has FromDocument find the shader, and the reference provider later hands that shader to a field.
 * Failures return null with the reason in why.
 */
#include "engine/render/ShaderAsset.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetReference.h"
#include "engine/io/JsonText.h"
#include "engine/render/Shader.h"

namespace engine {

Shader* ShaderAsset::FromDocument(const nlohmann::json& doc, std::string& why) {
    // The order matters: indexing a const document needs the key to exist, so contains comes
    // before it. The size test refuses extra keys, so {"shader": "Standard", "x": 1} fails.
    if (!doc.is_object() || doc.size() != 1 || !doc.contains("shader") || !doc["shader"].is_string()) {
        why = "a shader asset is {\"shader\": name}, the name of a shader of the client";
        return nullptr;
    }
    const std::string& name = doc["shader"].get_ref<const std::string&>();
    if (!Shader::Known(name)) {
        std::string names;
        for (const std::string& known : Shader::Names())
            names += (names.empty() ? "" : ", ") + known;
        why = "the shader \"" + name + "\" is none this client has (its shaders: " + names + ")";
        return nullptr;
    }
    // A name that only a material kind knows gets its table entry now.
    Shader* shader = Shader::Defined(name);
    // Define is given no render type, so such a shader is tagged "Transparent".
    return shader ? shader : Shader::Define(name);
}

void RegisterShaderKind() {
    AssetLoader loader;
    loader.build = [](const AssetSource& source, std::string& why) -> std::shared_ptr<Asset> {
        if (!source.payload) {
            why = "it has no entry";
            return nullptr;
        }
        std::string error;
        const nlohmann::json doc = ParseJsonText(*source.payload, &error);
        if (doc.is_discarded()) {
            why = "its JSON does not parse: " + error;
            return nullptr;
        }
        Shader* shader = ShaderAsset::FromDocument(doc, why);
        return shader ? std::make_shared<ShaderAsset>(source.name, *shader) : nullptr;
    };
    AssetKinds::Register(AssetKind::Shader, std::move(loader));
    // A shader field is given the client's shader, kept alive with the asset that named it.
    AssetReferences::Provide<Shader>(AssetKind::Shader,
                                     [](const std::shared_ptr<Asset>& asset, const std::string& part,
                                        std::string& why) -> std::shared_ptr<Object> {
                                         if (!part.empty()) {
                                             why = "a shader has no parts";
                                             return nullptr;
                                         }
                                         auto named = std::static_pointer_cast<ShaderAsset>(asset);
                                         // The aliasing constructor points at the shader but
                                         // counts references on the asset. Dropping the last one
                                         // frees the asset and never deletes the shader, which the
                                         // table owns.
                                         return std::shared_ptr<Object>(named, &named->Get());
                                     });
}

}  // namespace engine
