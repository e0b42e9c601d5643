#pragma once
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/assets/AssetBundle.h"
#include "engine/web/CurlTransport.h"
#include "engine/web/WebService.h"
#include "engine/world/SceneObject.h"
#include "resources/update/LauncherConfigLoader.h"
#include "resources/update/ResourceUpdateModule.h"
#include "support/ShellFixture.h"
#include "support/UpdateTestSupport.h"

// The shell's fixture with a real web stack, a recorder of message boxes and the folders of one
// install: the package's built-in folder and the data root below a temporary folder.
class UpdateFixture : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ResourceUpdateModule::ResetClassState();
        LauncherConfigLoader::ResetInstance();
        boxes = Install<shell::MessageBoxPort>(std::make_shared<update_test::BoxRecorder>());
        web = std::make_unique<engine::WebService>(runtime, std::make_shared<engine::CurlTransport>());
    }
    void TearDown() override {
        ShellFixture::TearDown();
        engine::AssetBundle::UnloadAll(true);
        LauncherConfigLoader::ResetInstance();
        ResourceUpdateModule::ResetClassState();
    }

    UpdatePaths Paths(const std::string& package) const {
        UpdatePaths p;
        p.builtInFolder = tmp / (package + "/package/assets");
        p.cacheRoot = tmp / "data/kelvoprj/";
        p.persistentPath = tmp / "data";
        p.platform = "Android";
        return p;
    }
    // The module on its object, with its folders; not started.
    ResourceUpdateModule* MakeModule(const std::string& package) {
        auto* m = engine::SceneObject::Create(ResourceUpdateModule::kObjectName)->Add<ResourceUpdateModule>();
        m->Configure(Paths(package));
        m->SetManualStart(true);
        return m;
    }
    std::string Cached(const std::string& name) const {
        return tmp / ("data/kelvoprj/assets/Android/" + name);
    }

    // The module fetches the server's file list and compares it with what it holds.
    void ListAndCompare(ResourceUpdateModule* m, update_test::FolderServer& server) {
        m->SetClientVersionType(ClientVersionType::DPathToServerNew);
        m->SetUrl(server.Url() + "g1/assets");
        m->TryDownloadFileTxt(true);
        EXPECT_TRUE(RunUntil([&] { return m->IsFileListMd5Ok(); }));
        m->CheckLocalPathABFileList();
    }
    // A module of the package p1 (nothing cached) whose patch against the server is ready.
    ResourceUpdateModule* PatchReady(update_test::FolderServer& server) {
        auto* m = MakeModule("p1");
        m->ReadFileListJsonVerify();
        ListAndCompare(m, server);
        m->CheckPatchABFileDiff();
        EXPECT_TRUE(m->IsContinueDownloadABFile());
        return m;
    }
    // Steps frames until done() holds: while a request is in flight the clock moves by inFlightDt
    // (0: the loopback's speed never looks like a stall) once mayAdvance() holds (none: at once),
    // between requests a second a frame.
    bool RunUntil(const std::function<bool()>& done, float inFlightDt = 0.0f, int maxFrames = 200000,
                  const std::function<bool()>& mayAdvance = nullptr) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            if (web->InFlight() > 0) {
                runtime.Frame(mayAdvance && !mayAdvance() ? 0.0f : inFlightDt);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            } else {
                runtime.Frame(1.0f);
            }
        }
        return done();
    }

    TempFolder tmp;
    std::shared_ptr<update_test::BoxRecorder> boxes;
    std::unique_ptr<engine::WebService> web;
};

// The update panel's part of a start without a screen: it connects (the launcher configuration),
// sets review mode, reads the verify list and runs the version check, recording what the update
// shows.
class HeadlessUpdatePanel : public ResUpdatePanel {
  public:
    explicit HeadlessUpdatePanel(ResourceUpdateModule* module) : module_(module) {}
    void ChangeState(int32_t state) override { states.push_back(state); }
    void SetText(const std::string& d, const std::string& s, const std::string&) override {
        texts.push_back(d + "|" + s);
    }
    void SetProgress(float share) override { progress = share; }
    void StartConnectServer() override { module_->StartRoutine(Connect()); }

    bool finished = false;
    bool failed = false;
    float progress = 0;
    std::vector<int32_t> states;
    std::vector<std::string> texts;

  private:
    engine::Routine Connect() {
        LauncherConfigLoader& loader = LauncherConfigLoader::Instance();
        ChangeState(StateNumber(ResUpdateState::Connect));
        auto groups = loader.GetGroupFiles();
        co_await groups;
        if (!loader.LoadOk()) {
            failed = true;
            co_return;
        }
        module_->ReadFileListJsonVerify();
        ChangeState(StateNumber(ResUpdateState::CheckVersion));
        auto check = loader.CheckClientVersion();
        co_await check;
        failed = loader.PatchFailed();
        finished = true;
    }
    ResourceUpdateModule* module_;
};
