#include "battle/BattleServices.h"

#include <memory>

#include "battle/audio/AudioManager.h"
#include "camera/CameraPorts.h"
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

}  // namespace

void InstallBattleServices() {
    ManagerFactories::Install("AudioMgr", ManagerFactoryOf<AudioManager>("AudioManager"));
    shell::Port<AudioListenerPort>::Set(std::make_shared<SoundListener>());
}
