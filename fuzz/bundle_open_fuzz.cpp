// fuzz-libs: engine
// fuzz-options: -max_len=65536
// fuzz-fixtures: zip-claims-1gib.zip
// Bundle open, then every asset loaded and read the way the client reads it. The first byte picks
// the input's form: odd, the bytes are the bundle file; even, they are the text of its index,
// packed here with a few payload entries ("a/0" to "a/3") so that the index reader and the asset
// loaders see more than zip damage.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Template.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/world/Runtime.h"
#include "support/BundleTestSupport.h"

namespace {

std::string BundleOf(std::string index) {
    static const std::string png =
        engine::Texture("p", 4, 4, engine::TextureFormat::RGBA32, std::vector<uint8_t>(64, 200)).EncodePng();
    return bundle_test::Zip({{"index.json", std::move(index)},
                             {"a/0", png},
                             {"a/1", R"({"format": 1, "root": {"name": "P", "children": [{"name": "C"}]}})"},
                             {"a/2", R"({"format": 1, "roots": [{"name": "R"}]})"},
                             {"a/3", std::string("\0\0\0\0\0\0\x80\x3f", 8)}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    if (size == 0) return 0;
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string bytes = data[0] & 1 ? std::move(rest) : BundleOf(std::move(rest));
    engine::Runtime runtime;
    engine::AssetBundle* bundle = engine::AssetBundle::OpenBytes(std::move(bytes), "fuzz");
    if (bundle) {
        for (const std::string& name : bundle->AssetNames())
            (void)bundle->Contains(name);
        (void)bundle->SceneNames();
        (void)bundle->RecordsUnder("", std::nullopt);
        for (const auto& asset : bundle->LoadAllAssets()) {
            if (asset->Kind() == engine::AssetKind::Template) (void)engine::Template::FromAsset(*asset);
            if (const auto* doc = dynamic_cast<const engine::JsonAsset*>(asset.get());
                doc && asset->Kind() == engine::AssetKind::Scene) {
                std::vector<engine::TemplateNode> roots;
                std::string why;
                (void)engine::ParseSceneRoots(doc->Document(), roots, &why);
            }
        }
        bundle->Unload(true);
    }
    engine::AssetRegistry::Reset();
    return 0;
}
