#include "script/ui/PanelTemplateSource.h"

#include <cctype>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetOpQueue.h"
#include "engine/assets/BuiltInResources.h"
#include "resources/ResourceBundles.h"
#include "script/ui/PanelManager.h"

namespace ClientFramework {

namespace {
std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

void PanelTemplateSource::LoadPrefabAsync(const std::string& path, Loaded done) {
    // With the bundle module running, a panel is a prefab of its dictionary, loaded (and held) as
    // every other prefab is.
    if (ResourceBundles::Get().Exists()) {
        ResourceBundles::Get().LoadPrefabAsync(path, std::move(done), "");
        return;
    }
    engine::AssetBundle* bundle = engine::AssetBundle::Find(Lower(path));
    if (!bundle) {
        // Not loaded: the answer still comes on a later frame, as a load's would.
        engine::AssetOpQueue::Post([done = std::move(done)] {
            if (done) done(nullptr);
        });
        return;
    }
    auto request = bundle->LoadAssetAsync(PanelManager::ShortName(path), engine::AssetKind::Template);
    request->OnCompleted([done = std::move(done)](engine::AsyncOp& op) {
        if (done) done(static_cast<engine::AssetLoadRequest&>(op).GetAsset());
    });
}

std::shared_ptr<engine::Asset> PanelTemplateSource::LoadFromLocalRes(const std::string& path) {
    return engine::BuiltInResources::Load(path, engine::AssetKind::Template);
}

void PanelTemplateSource::ReleaseResource(const std::string& path) {
    if (ResourceBundles::Get().Exists()) ResourceBundles::Get().ReleaseResource(path, "", true);
}

}  // namespace ClientFramework
