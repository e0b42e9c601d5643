/*
 * Gives bundle tests a self-contained world around the real AssetBundleModule: fake services and a
 * fake message box go into process-wide slots, and the application's two asset paths point into a
 * temporary folder. Tests pack bundles first, which records each name with its direct
 * dependencies; Start() then turns the records into a manifest, hands it to the services and
 * initialises the module. A bundle packed later is not in that manifest. Frames are run by hand,
 * and TearDown resets the module before it takes the shared state away.
 */
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/io/Md5.h"
#include "engine/world/SceneObject.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/BundleServices.h"
#include "resources/bundles/LoadedAB.h"
#include "resources/bundles/LoadedBundleInfo.h"
#include "resources/bundles/StreamingAssetsLoader.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "support/BundleTestSupport.h"
#include "support/ConfigFixture.h"
#include "support/TestRuntime.h"

// The resource update and the higher libraries as the bundle tests set them.
class FakeBundleServices : public BundleServices {
  public:
    // Null until Start() or a test sets it, so a test can also run the module with no manifest at
    // hand.
    std::shared_ptr<engine::BundleManifest> manifest;
    bool gcInLoading = false;
    int deviceLevel = 1;
    std::string throwFor;  // saving this bundle raises an error
    // Keyed by type, then id; a pair not listed here gives no row, not a default one.
    std::map<std::pair<int32_t, int32_t>, UIConfigRow> rows;

    std::shared_ptr<engine::BundleManifest> GetMainBundleManifest() override { return manifest; }
    bool IsGCInThisLoading() override { return gcInLoading; }
    int DeviceLevel() override { return deviceLevel; }
    bool SaveBytesToFile(const std::string& name, const std::string& bytes) override {
        // Thrown before the base class is reached, so a failing save passes on no bytes; other
        // names take the base class's save.
        if (name == throwFor) throw std::runtime_error("disk full");
        return BundleServices::SaveBytesToFile(name, bytes);
    }
    std::optional<UIConfigRow> GetUIConfig(int32_t type, int32_t id) override {
        auto it = rows.find({type, id});
        if (it == rows.end()) return std::nullopt;
        return it->second;
    }
};

// A message box service that records the boxes and answers them when asked.
class FakeMessageBox : public shell::MessageBoxPort {
  public:
    std::vector<shell::MessageBoxRequest> shown;
    int closed = 0;
    bool ShowMessageBox(const shell::MessageBoxRequest& request) override {
        // Stores a copy with its callbacks and calls none: the test plays the player through
        // shown.back().onOk(). A request repeated in every frame adds an entry each time.
        shown.push_back(request);
        return true;
    }
    void CloseMessageBox() override { ++closed; }
};

// A package with a built-in platform folder and a download folder, a runtime, fake services, and
// bundles packed into either folder with a manifest of their dependencies.
class BundleFixture : public ConfigFixture {
  protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        auto& app = engine::Application::Get();
        // The application object is shared by all tests in the process, so both paths are kept for
        // TearDown to put back.
        savedStreaming = app.streamingAssetsPath;
        savedPersistent = app.persistentDataPath;
        app.streamingAssetsPath = dir / "pkg/assets";
        app.persistentDataPath = dir / "data";
        WriteClientConfig(R"({"XORKey": 0})");
        services = std::make_shared<FakeBundleServices>();
        BundleServices::Set(services);
        box = std::make_shared<FakeMessageBox>();
        shell::Port<shell::MessageBoxPort>::Set(box);
        LoadedBundleInfo::ClearNameMap();
        // Set for each test because the mode is static and TearDown does not restore it.
        AssetBundleModule::SetReleaseMode(ABReleaseMode::DELAY_UNLESS_GC);
    }
    void TearDown() override {
        // Reset while the services and the box are still installed, so whatever it calls can still
        // reach them; there may be no module if the test never started one.
        if (auto* module = AssetBundleModule::GetInst()) module->AssetBundleModuleReset();
        BundleServices::Set(nullptr);
        shell::Port<shell::MessageBoxPort>::Set(nullptr);
        LoadedBundleInfo::ClearNameMap();
        auto& app = engine::Application::Get();
        app.streamingAssetsPath = savedStreaming;
        app.persistentDataPath = savedPersistent;
        ConfigFixture::TearDown();
    }

    std::string BuiltIn(const std::string& name) const { return dir / ("pkg/assets/Android/" + name); }
    std::string Cached(const std::string& name) const { return dir / ("data/assets/Android/" + name); }

    // Packs a bundle (its index named name) and lists it in the manifest with its dependencies.
    std::string Bundle(const std::string& name, std::vector<std::string> deps = {},
                       const std::function<void(engine::BundleWriter&)>& fill = nullptr,
                       bool scenes = false) {
        engine::BundleWriter w(name, scenes);
        // Without a fill the bundle still gets one small text asset.
        if (fill)
            fill(w);
        else
            w.AddText("x.bytes", "x");
        std::string bytes = *w.Build();
        // Direct dependencies only; MakeManifest() works out the indirect ones. Packing a name
        // again replaces its list.
        entries[name] = std::move(deps);
        return bytes;
    }
    void BuiltInBundle(const std::string& name, std::vector<std::string> deps = {},
                       const std::function<void(engine::BundleWriter&)>& fill = nullptr,
                       bool scenes = false) {
        dir.Write("pkg/assets/Android/" + name, Bundle(name, std::move(deps), fill, scenes));
    }
    // The manifest of every bundle packed so far, given to the module.
    std::shared_ptr<engine::BundleManifest> MakeManifest() {
        std::vector<engine::BundleManifest::Entry> list;
        for (const auto& [name, deps] : entries) {
            engine::BundleManifest::Entry e{name, deps, {}, "h"};
            // Breadth-first walk that lists each dependency once. With a needing b and c, and both
            // of those needing d, the queue runs b, c, d, d; the second d is skipped and a gets b,
            // c, d. Starting seen with the bundle itself ends cycles and keeps it out of its own
            // list.
            std::deque<std::string> queue(deps.begin(), deps.end());
            std::set<std::string> seen{name};
            while (!queue.empty()) {
                std::string next = queue.front();
                queue.pop_front();
                if (!seen.insert(next).second) continue;
                e.allDependencies.push_back(next);
                // The lookup may insert an empty entry for a name never packed; std::map keeps the
                // outer loop's iterators valid when that happens.
                for (const auto& d : entries[next])
                    queue.push_back(d);
            }
            list.push_back(std::move(e));
        }
        return std::make_shared<engine::BundleManifest>(std::move(list));
    }
    AssetBundleModule& Start() {
        // Has to come before Initialize(): with no manifest at hand the module goes to fetch the
        // manifest bundle itself.
        services->manifest = MakeManifest();
        AssetBundleModule* module = AssetBundleModule::Initialize();
        EXPECT_NE(module, nullptr);
        return *module;
    }
    void Frames(int n = 1) { rt.Frames(n); }
    // Runs frames until the module loads nothing (at most n).
    void Settle(int n = 20) {
        // Gives up silently after n frames, so a test that relies on the result has to check it.
        // Downloads do not count as loading and are not waited for.
        for (int i = 0; i < n && AssetBundleModule::GetInst() && AssetBundleModule::GetInst()->IsLoadingAB();
             ++i)
            rt.Frame();
    }

    // Declared first and so destroyed last: the runtime outlives the other members and those of
    // derived fixtures.
    testing_support::TestRuntime rt;
    TempFolder dir;
    bundle_test::Cleanup cleanup;
    // Must be the same object as the installed one. A derived fixture that installs its own
    // services replaces this pointer too, or Start() would give the manifest to an object nobody
    // asks.
    std::shared_ptr<FakeBundleServices> services;
    std::shared_ptr<FakeMessageBox> box;
    std::map<std::string, std::vector<std::string>> entries;
    std::string savedStreaming, savedPersistent;
};
