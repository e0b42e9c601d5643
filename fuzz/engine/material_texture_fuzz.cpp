// fuzz-libs: engine
// fuzz-options: -max_len=65536 -dict=fuzz/dicts/json.dict
// Materials, textures and shaders from outside: the first byte picks a material file as the packer
// checks it (".mat.json"), a material record of a bundle as the client loads it, a texture record
// (its import settings as JSON, a record separator 0x1E, then its PNG image), or a shader record's
// document. What loads is read as a draw reads it: the material's properties, texture and render
// settings, the texture's pixels, the shader's tag.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "FuzzInput.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/io/JsonText.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderAsset.h"

namespace {

std::shared_ptr<engine::Asset> Load(engine::AssetKind kind, const nlohmann::json& meta,
                                    std::optional<std::string> entry) {
    const engine::AssetLoader* loader = engine::AssetKinds::Find(kind);
    if (!loader) std::abort();
    const std::string name = "fuzz";
    const engine::AssetLoader::RefersTo refersTo = [](const nlohmann::json&, engine::AssetKind) {
        return false;
    };
    if (loader->check && !loader->check(meta, entry.has_value(), refersTo)) return nullptr;
    engine::AssetSource source{name, meta, entry, [](size_t) { return std::shared_ptr<engine::Asset>(); }};
    std::string why;
    std::shared_ptr<engine::Asset> asset = loader->build(source, why);
    if (!asset && why.empty()) std::abort();  // a refusal says why
    return asset;
}

void Use(const engine::Material& m) {
    for (const std::string& property : m.PropertyNames()) {
        (void)m.GetFloat(property);
        (void)m.GetColor(property);
        (void)m.GetTexture(property);
    }
    (void)m.Tint();
    (void)m.MainTexture();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const bool ready = [] {
        engine::RegisterShaderKind();
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const int pick = data[0] % 4;
    const std::string_view rest = fuzz::Text(data + 1, size - 1);
    if (pick == 3) {
        auto shader = std::dynamic_pointer_cast<engine::ShaderAsset>(
            Load(engine::AssetKind::Shader, nlohmann::json::object(), std::string(rest)));
        if (shader) (void)shader->Get().GetTag("RenderType");
        return 0;
    }
    if (pick == 2) {
        const std::vector<std::string> parts = fuzz::Parts(rest, 2);
        nlohmann::json meta = engine::ParseJsonText(parts[0]);
        if (!meta.is_object()) meta = nlohmann::json::object();
        auto texture =
            std::dynamic_pointer_cast<engine::Texture>(Load(engine::AssetKind::Texture, meta, parts[1]));
        if (texture && texture->Pixels().size() < size_t(texture->Width()) * size_t(texture->Height()))
            std::abort();  // a texture holds every pixel it claims
        return 0;
    }
    const nlohmann::json doc = engine::ParseJsonText(rest);
    if (doc.is_discarded()) return 0;
    if (pick == 0) {
        std::string why;
        (void)engine::Material::CheckDocument(doc, &why);
        return 0;
    }
    if (!doc.is_object()) return 0;
    if (auto material =
            std::dynamic_pointer_cast<engine::Material>(Load(engine::AssetKind::Material, doc, std::nullopt)))
        Use(*material);
    return 0;
}
