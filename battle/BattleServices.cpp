#include "battle/BattleServices.h"

#include <memory>

#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/audio/AudioManager.h"
#include "battle/dialogue/DialogueMgr.h"
#include "camera/CameraPorts.h"
#include "resources/ResourcesPorts.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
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

// Pooled actor loads give a copy without a controller the actor presentation's.
class ActorControllers : public ActorControllerPort {
  public:
    PooledActorCtrl* AddTo(engine::SceneObject& copy) override { return copy.Add<ZarvoActorCtrl>(); }
};

// The scripts' "GetDialogueMgr" reaches the dialogue manager.
class Dialogues : public shell::DialoguePort {
  public:
    engine::Object* GetDialogueMgr() override { return DialogueMgr::GetInst(); }
};

}  // namespace

void InstallBattleServices() {
    ManagerFactories::Install("AudioMgr", ManagerFactoryOf<AudioManager>("AudioManager"));
    shell::Port<AudioListenerPort>::Set(std::make_shared<SoundListener>());
    shell::Port<ActorControllerPort>::Set(std::make_shared<ActorControllers>());
    shell::Port<shell::DialoguePort>::Set(std::make_shared<Dialogues>());
}
