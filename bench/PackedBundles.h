#pragma once
// Templates as the client reads them: a content folder (files of the demo content, or written by
// the benchmark) packed by the packer into a package in a temporary folder, opened by the running
// bundle module with the manifest the packer wrote. The default ResourceBundles forwards to that
// module, so the pools, the facade and the dolls load through the real bundle path. A benchmark
// that uses it links resources and packer.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/io/Files.h"
#include "resources/ResourceBundles.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/BundleServices.h"
#include "resources/bundles/LoadedBundleInfo.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"
#include "tools/packer/BundlePacker.h"

class PackedBundles {
  public:
    PackedBundles() {
        auto& app = engine::Application::Get();
        savedStreaming_ = app.streamingAssetsPath;
        savedPersistent_ = app.persistentDataPath;
    }
    ~PackedBundles() { Close(); }
    PackedBundles(const PackedBundles&) = delete;
    PackedBundles& operator=(const PackedBundles&) = delete;

    // Stops the module and closes its bundles, before the runtime that holds the module goes;
    // the package paths and the default bundles are put back.
    void Close() {
        if (AssetBundleModule* module = AssetBundleModule::GetInst()) module->AssetBundleModuleReset();
        engine::AssetBundle::UnloadAll(true);
        ResourceBundles::Set(nullptr);
        BundleServices::Set(nullptr);
        auto& app = engine::Application::Get();
        app.streamingAssetsPath = savedStreaming_;
        app.persistentDataPath = savedPersistent_;
    }

    // A file of the demo content (its path below content/) into the same place of the folder packed.
    bool Copy(const std::string& path) {
        auto bytes = engine::files::ReadBytes(std::string(CLIENT_SOURCE_DIR) + "/content/" + path);
        if (!bytes) return Fail("cannot read content/" + path);
        dir_.Write("content/" + path, *bytes);
        return true;
    }
    // A file of the demo content with every file its asset references need: a JSON document's
    // references ({"$asset": {"bundle": B, "name": N}}) name the files of content/B/ whose names
    // before their first dot are N (a model, a material, a texture with its import settings), which
    // are copied in turn with theirs. So a scene or a template packs whole as its content stands.
    bool CopyWithReferences(const std::string& path) {
        std::set<std::string> copied;
        std::vector<std::string> pending{path};
        while (!pending.empty()) {
            const std::string next = pending.back();
            pending.pop_back();
            if (!copied.insert(next).second) continue;
            if (!Copy(next)) return false;
            if (next.size() < 5 || next.compare(next.size() - 5, 5, ".json") != 0) continue;
            const auto text = engine::files::ReadText(std::string(CLIENT_SOURCE_DIR) + "/content/" + next);
            const nlohmann::json doc = nlohmann::json::parse(text.value_or(""), nullptr, false);
            if (doc.is_discarded()) return Fail("content/" + next + " is no JSON document");
            std::vector<std::pair<std::string, std::string>> references;
            References(doc, references);
            for (const auto& [bundle, name] : references) {
                const size_t before = pending.size();
                std::error_code ec;
                for (const auto& entry : std::filesystem::directory_iterator(
                         std::string(CLIENT_SOURCE_DIR) + "/content/" + bundle, ec)) {
                    const std::string file = entry.path().filename().string();
                    if (file.substr(0, file.find('.')) == name) pending.push_back(bundle + "/" + file);
                }
                if (pending.size() == before)
                    return Fail("content/" + next + " names " + bundle + "/" + name + ", no file");
            }
        }
        return true;
    }
    void Write(const std::string& path, const std::string& text) { dir_.Write("content/" + path, text); }
    // The hero's files of the demo's models bundle, which the actor "M001" names by reference.
    bool CopyHeroModel() {
        for (const char* file : {"hero.glb", "hero.png", "hero.texture.json", "Hero_Body.mat.json"})
            if (!Copy(std::string("models.vbdl/") + file)) return false;
        return true;
    }
    // The battle's hit effect with its sparks' material and texture (of the models bundle).
    bool CopyHitEffect() {
        for (const char* file : {"soft_point.png", "soft_point.texture.json", "Particle_Add.mat.json"})
            if (!Copy(std::string("models.vbdl/") + file)) return false;
        return Copy("effects.vbdl/BHit_01.template.json");
    }

    // Packs the folder, points the package path at the result, starts the bundle module over its
    // manifest and gives it the template names (lower case) by bundle; the default ResourceBundles
    // is put in place. False with error() set when any step fails.
    bool Open(std::unordered_map<std::string, std::string> templates) {
        engine::PackOptions options{dir_ / "content", dir_ / "out"};
        const engine::PackResult packed = engine::BundlePacker::Pack(options);
        if (!packed.ok) return Fail("packing failed: " + packed.error);
        auto& app = engine::Application::Get();
        app.streamingAssetsPath = dir_ / "out/package/assets";
        app.persistentDataPath = dir_ / "data";
        LoadedBundleInfo::ClearNameMap();
        auto* manifestBundle = LoadedBundleInfo::OpenBundle(
            app.streamingAssetsPath + "/" + options.platform + "/", options.platform);
        if (!manifestBundle) return Fail("the packed manifest bundle does not open");
        auto services = std::make_shared<Services>();
        services->manifest =
            manifestBundle->LoadAsset<engine::BundleManifest>(engine::BundleManifest::kAssetName);
        if (!services->manifest) return Fail("the packed manifest bundle holds no manifest");
        BundleServices::Set(services);
        AssetBundleModule* module = AssetBundleModule::Initialize();
        if (!module) return Fail("the bundle module did not start");
        module->SetPrefabDict(std::move(templates));
        ResourceBundles::Set(nullptr);
        return true;
    }
    // Opens the bundles under the root reference, running frames until the module has them, as a
    // battle's preload does before the synchronous loads of its spawns.
    bool Preload(const std::vector<std::string>& bundles, testing_support::TestRuntime& rt) {
        AssetBundleModule* module = AssetBundleModule::GetInst();
        if (!module) return Fail("the bundle module is not running");
        for (const std::string& bundle : bundles)
            module->LoadAssetBundle(bundle, AssetBundleModule::RootReference,
                                    ABReleaseType::RELEASE_BY_HOLDERS, nullptr);
        for (int i = 0; i < 100 && module->IsLoadingAB(); ++i)
            rt.Frame();
        for (const std::string& bundle : bundles)
            if (!IsOpen(bundle)) return Fail(bundle + " did not open");
        return true;
    }
    // Whether the module has the bundle open (a template was read from it).
    static bool IsOpen(const std::string& bundle) {
        AssetBundleModule* module = AssetBundleModule::GetInst();
        return module && module->FindLoaded(bundle) != nullptr;
    }
    const std::string& error() const { return error_; }

  private:
    class Services : public BundleServices {
      public:
        std::shared_ptr<engine::BundleManifest> manifest;
        std::shared_ptr<engine::BundleManifest> GetMainBundleManifest() override { return manifest; }
    };
    bool Fail(std::string why) {
        error_ = std::move(why);
        return false;
    }
    // The bundle and name of every asset reference in a document.
    static void References(const nlohmann::json& value,
                           std::vector<std::pair<std::string, std::string>>& out) {
        if (value.is_object()) {
            const auto asset = value.find("$asset");
            if (asset != value.end() && asset->is_object()) {
                const auto bundle = asset->find("bundle"), name = asset->find("name");
                if (bundle != asset->end() && name != asset->end() && bundle->is_string() &&
                    name->is_string())
                    out.emplace_back(bundle->get<std::string>(), name->get<std::string>());
            }
            for (const auto& [key, v] : value.items())
                References(v, out);
        } else if (value.is_array()) {
            for (const auto& v : value)
                References(v, out);
        }
    }

    TempFolder dir_;
    std::string error_;
    std::string savedStreaming_, savedPersistent_;
};
