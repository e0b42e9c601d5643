#include "battle/BattleServices.h"

#include <memory>

#include "battle/audio/AudioManager.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "camera/CameraPorts.h"
#include "engine/world/SceneObject.h"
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
};

}  // namespace

void InstallBattleServices() {
    ManagerFactories::Install("AudioMgr", ManagerFactoryOf<AudioManager>("AudioManager"));
    shell::Port<AudioListenerPort>::Set(std::make_shared<SoundListener>());
    // Each new copy of a prepared template lets its timeline's effect commands make their pools.
    PoolModule::SetPreparedCopyHook([](engine::SceneObject* copy) {
        if (copy)
            if (auto* timeline = copy->Get<ZarvoCmtTimeLineCtrl>()) timeline->PreloadSync();
    });
}
