#include "engine/assets/Asset.h"

#include <array>
#include <utility>

namespace engine {
namespace {
constexpr std::array<std::pair<AssetKind, const char*>, 10> kNames{{{AssetKind::Template, "template"},
                                                                    {AssetKind::Sprite, "sprite"},
                                                                    {AssetKind::SpriteAtlas, "atlas"},
                                                                    {AssetKind::Texture, "texture"},
                                                                    {AssetKind::AudioClip, "audio"},
                                                                    {AssetKind::Text, "text"},
                                                                    {AssetKind::Material, "material"},
                                                                    {AssetKind::Config, "config"},
                                                                    {AssetKind::Scene, "scene"},
                                                                    {AssetKind::Manifest, "manifest"}}};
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

}  // namespace engine
