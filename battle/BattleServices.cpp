#include "battle/BattleServices.h"

#include <memory>

#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/audio/AudioManager.h"
#include "battle/core/ZarvoBattleEngine.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "camera/CameraPorts.h"
#include "engine/audio/AudioSource.h"
#include "scenes/ScenesPorts.h"
#include "engine/world/SceneObject.h"
#include "resources/ResourcesPorts.h"
#include "resources/pools/PoolModule.h"
#include "shell/Port.h"
#include "shell/framework/ManagerFacade.h"

namespace {

// The camera module places the listener of the sound manager registered as "AudioMgr".
class SoundListener : public AudioListenerPort {
  public:
    void SetAudioListenerPosCameraModule(const engine::Vector3& position) override {
        if (auto* audio = GameFacade::Instance().LookupManager<AudioManager>("AudioMgr"))
            audio->SetAudioListenerPosCameraModule(position);
    }
    void SetCameraModuleMode(bool on) override { AudioManager::CameraModuleMode = on; }
    void SetAudioListenerPos(const engine::Vector3& position) override {
        if (auto* audio = GameFacade::Instance().LookupManager<AudioManager>("AudioMgr"))
            audio->SetAudioListenerPos(position);
    }
};

// The walkable scenes play their objects' sounds through the sound manager "AudioMgr".
class SceneSounds : public SceneSoundPort {
  public:
    engine::Component* PlaySound(int32_t kind, int32_t id, const engine::Vector3& position,
                                 float hearingDistance) override {
        auto* audio = GameFacade::Instance().LookupManager<AudioManager>("AudioMgr");
        return audio ? audio->Play(static_cast<SoundType>(kind), id, position, hearingDistance) : nullptr;
    }
    void StopSound(engine::Component& source) override {
        if (auto* audio = GameFacade::Instance().LookupManager<AudioManager>("AudioMgr"))
            if (auto* s = dynamic_cast<engine::AudioSource*>(&source)) audio->Stop(s);
    }
};

// Pooled actor loads give a copy without a controller the actor presentation's.
class ActorControllers : public ActorControllerPort {
  public:
    PooledActorCtrl* AddTo(engine::SceneObject& copy) override { return copy.Add<ZarvoActorCtrl>(); }
};

}  // namespace

void InstallBattleServices() {
    ManagerFactories::Install("AudioMgr", ManagerFactoryOf<AudioManager>("AudioManager"));
    shell::Port<AudioListenerPort>::Set(std::make_shared<SoundListener>());
    shell::Port<SceneSoundPort>::Set(std::make_shared<SceneSounds>());
    // Each new copy of a prepared template lets its timeline's effect commands make their pools.
    PoolModule::SetPreparedCopyHook([](engine::SceneObject* copy) {
        if (copy)
            if (auto* timeline = copy->Get<ZarvoCmtTimeLineCtrl>()) timeline->PreloadSync();
    });
    ZarvoBattleEngine::SetTimelineStarter([](engine::SceneObject& object, engine::SceneObject* owner,
                                             engine::SceneObject* target, PlayTimeLineMode mode, bool hidden,
                                             CameraAnimMode cameraMode) -> GameBase::PoolCtrl* {
        auto* timeline = object.Get<ZarvoCmtTimeLineCtrl>();
        if (timeline) timeline->Initialize(owner, target, mode, hidden, cameraMode);
        return timeline;
    });
    shell::Port<ActorControllerPort>::Set(std::make_shared<ActorControllers>());
}
