#include "engine/assets/Asset.h"
#include "engine/assets/ContentLimits.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetReference.h"
#include "engine/io/JsonText.h"

#include <array>
#include <utility>

namespace engine {
namespace {
constexpr std::array<std::pair<AssetKind, const char*>, 16> kNames{
    {{AssetKind::Template, "template"},
     {AssetKind::Sprite, "sprite"},
     {AssetKind::SpriteAtlas, "atlas"},
     {AssetKind::Texture, "texture"},
     {AssetKind::AudioClip, "audio"},
     {AssetKind::Text, "text"},
     {AssetKind::Material, "material"},
     {AssetKind::Config, "config"},
     {AssetKind::Scene, "scene"},
     {AssetKind::Manifest, "manifest"},
     {AssetKind::NavMesh, "navmesh"},
     {AssetKind::Curve, "curve"},
     {AssetKind::AnimationClip, "anim"},
     {AssetKind::AnimatorController, "controller"},
     {AssetKind::Model, "model"},
     {AssetKind::Shader, "shader"}}};
}  // namespace

const char* AssetKindName(AssetKind kind) {
    for (auto& [k, n] : kNames)
        if (k == kind) return n;
    return "text";
}

bool AssetKindFromName(std::string_view name, AssetKind& kind) {
    for (auto& [k, n] : kNames)
        if (name == n) {
            kind = k;
            return true;
        }
    return false;
}

void RegisterTextAndDocumentKinds() {
    AssetLoader text;
    text.build = [](const AssetSource& source, std::string&) -> std::shared_ptr<Asset> {
        return std::make_shared<TextAsset>(source.name, std::move(*source.payload));
    };
    AssetKinds::Register(AssetKind::Text, std::move(text));
    for (AssetKind kind : {AssetKind::Template, AssetKind::Scene, AssetKind::Config}) {
        AssetLoader document;
        document.build = [kind](const AssetSource& source, std::string& why) -> std::shared_ptr<Asset> {
            using namespace content_limits;
            if (kind != AssetKind::Config && source.payload->size() > kMaxObjectTreeBytes) {
                why = "its document holds " +
                      TooLarge(source.payload->size(), kMaxObjectTreeBytes, "a template or scene");
                return nullptr;
            }
            std::string error;
            nlohmann::json doc = ParseJsonText(*source.payload, &error);
            if (doc.is_discarded()) {
                why = "its JSON does not parse: " + error;
                return nullptr;
            }
            return std::make_shared<JsonAsset>(kind, source.name, std::move(doc));
        };
        AssetKinds::Register(kind, std::move(document));
    }
    // A field that holds an object template takes template assets.
    AssetReferences::Provide<JsonAsset>(AssetKind::Template);
}

}  // namespace engine
