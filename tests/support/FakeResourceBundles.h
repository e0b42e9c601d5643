#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "resources/ResourceBundles.h"

// A template asset of one object with one child, named after the asset.
inline std::shared_ptr<engine::JsonAsset> CellTemplate(const std::string& name = "Cell") {
    nlohmann::json doc = {
        {"format", 1},
        {"root", {{"name", "root"}, {"children", nlohmann::json::array({{{"name", "child"}}})}}}};
    return std::make_shared<engine::JsonAsset>(engine::AssetKind::Template, name, doc);
}

// Bundles whose templates are at hand by name: each load records a hold of the name under its
// holder ("<root>" for an empty holder of an asynchronous load), each release gives one back;
// unloading a bundle destroys its template and forgets its holds. Asynchronous loads wait until
// Complete; configuration and script files come from a table.
class FakeResourceBundles : public ResourceBundles {
  public:
    bool Exists() override { return exists; }
    void LoadPrefabAsync(const std::string& name, std::function<void(std::shared_ptr<engine::Asset>)> done,
                         const std::string& holder) override {
        auto it = templates.find(name);
        if (it == templates.end()) {
            // An unknown name is told at once, as the bundle module does.
            if (done) done(nullptr);
            return;
        }
        ++holds[name + "/" + (holder.empty() ? "<root>" : holder)];
        pending.push_back([asset = it->second, done] {
            if (done) done(asset);
        });
    }
    std::shared_ptr<engine::Asset> LoadPrefabSync(const std::string& name,
                                                  const std::string& holder) override {
        auto it = templates.find(name);
        if (it == templates.end()) return nullptr;
        if (!holder.empty()) ++holds[name + "/" + holder];
        ++syncLoads;
        return it->second;
    }
    void ReleaseResource(const std::string& name, const std::string& holder, bool isAssetName) override {
        releases.push_back(name + "/" + (holder.empty() ? "<root>" : holder) +
                           (isAssetName ? "" : " (bundle)"));
        --holds[name + "/" + (holder.empty() ? "<root>" : holder)];
    }
    std::optional<std::string> LoadConfig(const std::string& path, const std::string& extension) override {
        return File("Config/" + path + extension);
    }
    std::optional<std::string> LoadConfigBytes(const std::string& path,
                                               const std::string& extension) override {
        return File("Config/" + path + extension);
    }
    std::optional<std::string> LoadConfigString(const std::string& path,
                                                const std::string& extension) override {
        return File("Config/" + path + extension);
    }
    std::optional<std::string> LoadLua(const std::string& path) override { return File(path + ".lua"); }
    std::string ConfigVariantName() override { return variant; }
    bool CheckAndListenLoadFinish(std::function<void()> callback) override {
        if (pending.empty()) return false;
        finishListener = std::move(callback);
        return true;
    }
    void StartUp(std::function<void()> done, std::function<void()> failed) override {
        ++startUps;
        startDone = std::move(done);
        startFailed = std::move(failed);
    }

    // Delivers the waiting asynchronous loads in request order.
    void Complete() {
        auto waiting = std::move(pending);
        pending.clear();
        for (auto& deliver : waiting)
            deliver();
        if (pending.empty() && finishListener) std::exchange(finishListener, nullptr)();
    }
    void Unload(const std::string& name) {
        templates.erase(name);
        holds.erase(name + "/_Pool");
    }
    std::optional<std::string> File(const std::string& name) const {
        if (!exists) return std::nullopt;
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    int Holds(const std::string& key) const {
        auto it = holds.find(key);
        return it == holds.end() ? 0 : it->second;
    }

    bool exists = true;
    std::map<std::string, std::shared_ptr<engine::JsonAsset>> templates;
    std::map<std::string, std::string> files;
    std::string variant = "cn";
    std::map<std::string, int> holds;
    std::vector<std::string> releases;
    std::vector<std::function<void()>> pending;
    std::function<void()> finishListener;
    int syncLoads = 0;
    int startUps = 0;
    std::function<void()> startDone;
    std::function<void()> startFailed;
};
