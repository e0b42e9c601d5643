#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/ClientBoot.h"
#include "camera/CameraPorts.h"
#include "camera/module/CameraModule.h"
#include "engine/input/VirtualInput.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSource.h"
#include "engine/render/Camera.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/facade/FacadeFixture.h"
#include "scenes/ScenesPorts.h"
#include "scenes/town/SceneDollBase.h"
#include "shell/LuaHelper.h"
#include "shell/Port.h"
#include "shell/game/GameManager.h"
#include "tools/packer/NavMeshBaker.h"

// The actor presentation as the scenes see it: records the animations played and plays the last.
struct RecordingActors : SceneActorPort {
    std::vector<int32_t> played;
    std::optional<int32_t> playing;
    float animLength = 1.0f;
    void PlayAnim(engine::Component&, int32_t kind, std::optional<float>) override {
        played.push_back(kind);
        playing = kind;
    }
    std::vector<std::optional<int32_t>> stopped;
    void StopAnim(engine::Component&, std::optional<int32_t> kind) override {
        stopped.push_back(kind);
        if (!kind || playing == kind) playing.reset();
    }
    bool IsPlayingAnim(engine::Component&, int32_t kind) override { return playing == kind; }
    bool HasAnimCtrl(engine::Component&) override { return true; }
    float GetAnimLength(engine::Component&, int32_t) override { return animLength; }
};

// The sound manager's listener as the own player moves it.
struct RecordingListener : AudioListenerPort {
    std::optional<bool> cameraModuleMode;
    std::vector<engine::Vector3> positions;
    void SetCameraModuleMode(bool on) override { cameraModuleMode = on; }
    void SetAudioListenerPos(const engine::Vector3& p) override { positions.push_back(p); }
};

// A scene controller with its protected doll operations open to the tests.
class TestDollScene : public SceneDollBase {
  public:
    using SceneDollBase::CreateSceneDoll;
    using SceneDollBase::RemoveSceneDoll;
};

// Fake bundles holding the model "Hero", a 40 x 40 floor with a navigation mesh on it (top at y 0),
// and fakes of the actor presentation and the sound listener.
class TownFixture : public FacadeFixture {
  protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        boot::RegisterComponentTypes();
        shell::Port<SceneActorPort>::Set(actors);
        shell::Port<AudioListenerPort>::Set(listener);
        engine::Clock::SetFixedStep(0.02f);
        engine::SceneObject* floor = engine::SceneObject::Create("floor");
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->Add<engine::NavSource>()->size = {40, 1, 40};
        engine::SceneObject* nav = engine::SceneObject::Create("navigation");
        auto* surface = nav->Add<engine::NavMeshSurface>();
        surface->settings.agentRadius = 0.3f;
        surface->settings.cellSize = 0.2f;
        ASSERT_TRUE(BakeSurfaceNow(*surface));
        sceneObj = engine::SceneObject::Create("SceneCtrl");
        scene = sceneObj->Add<TestDollScene>();
    }
    void TearDown() override {
        engine::VirtualInput::Reset();
        shell::Port<SceneActorPort>::Set(nullptr);
        shell::Port<AudioListenerPort>::Set(nullptr);
        FacadeFixture::TearDown();
    }
    // A main camera at the origin looking along +z, bound by a camera module of the game manager.
    engine::Camera* UseCameraModule() {
        module = std::make_shared<CameraModule>();
        ClientFramework::LuaHelper::GetGameManager()->AddGameModule(CameraModule::kName, module);
        engine::SceneObject* cam = engine::SceneObject::Create("Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->Add<engine::Camera>();
        camera->fieldOfView = 60;
        return camera;
    }
    // A walking doll at the position, its model loaded.
    DollControl* WalkingDoll(const std::string& name, const engine::Vector3& at) {
        DollControl* doll = scene->CreateSceneDoll("Hero", 100, name, nullptr, at, DollTypeEnum::Player, true,
                                                   false, true, nullptr);
        bundles->Complete();
        return doll;
    }

    std::shared_ptr<RecordingActors> actors = std::make_shared<RecordingActors>();
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::shared_ptr<CameraModule> module;
    engine::SceneObject* sceneObj = nullptr;
    TestDollScene* scene = nullptr;
};
