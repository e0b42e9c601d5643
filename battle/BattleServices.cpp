/*
 * Connects the libraries below to the battle code through small adapters without fields, one for
 * each port interface. InstallBattleServices sets an adapter in every one of these ports, and also
 * installs the sound manager's factory and two hooks for timelines. A call from a scene arrives
 * with general components and plain integers, is cast to the battle types, and goes on to the
 * actor controller, the battle engine or the sound manager. A component of another type is not an
 * error: the call does nothing or gives null, false or 0. The ports must be set before the scenes
 * use them.
 */
#include "battle/BattleServices.h"

#include <memory>
#include <optional>

#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/audio/AudioManager.h"
#include "battle/core/ZarvoBattleEngine.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "battle/dialogue/DialogueMgr.h"
#include "camera/CameraPorts.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/ResourcesPorts.h"
#include "resources/pools/PoolModule.h"
#include "scenes/ScenesPorts.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/framework/ManagerFacade.h"

namespace {

// The camera module places the listener of the sound manager registered as "AudioMgr".
class SoundListener : public AudioListenerPort {
  public:
    void SetAudioListenerPosCameraModule(const engine::Vector3& position) override {
        // Looked up on each call instead of kept, so a manager registered later is found; while
        // there is none the position is dropped.
        if (auto* audio = GameFacade::Instance().LookupManager<AudioManager>("AudioMgr"))
            audio->SetAudioListenerPosCameraModule(position);
    }
    // A static flag, so it takes effect even when no manager is registered.
    void SetCameraModuleMode(bool on) override { AudioManager::CameraModuleMode = on; }
    void SetAudioListenerPos(const engine::Vector3& position) override {
        if (auto* audio = GameFacade::Instance().LookupManager<AudioManager>("AudioMgr"))
            audio->SetAudioListenerPos(position);
    }
};

// The walkable scenes play their objects' sounds through the sound manager "AudioMgr".
class SceneSounds : public SceneSoundPort {
  public:
    // Null means that no manager is registered or that Play itself gave none, so callers must test
    // the result. The kind is cast unchecked and has to be a SoundType number.
    engine::Component* PlaySound(int32_t kind, int32_t id, const engine::Vector3& position,
                                 float hearingDistance) override {
        auto* audio = GameFacade::Instance().LookupManager<AudioManager>("AudioMgr");
        return audio ? audio->Play(static_cast<SoundType>(kind), id, position, hearingDistance) : nullptr;
    }
    void StopSound(engine::Component& source) override {
        // Stop needs an AudioSource, so a component of another type is ignored.
        if (auto* audio = GameFacade::Instance().LookupManager<AudioManager>("AudioMgr"))
            if (auto* s = dynamic_cast<engine::AudioSource*>(&source)) audio->Stop(s);
    }
};

// Pooled actor loads give a copy without a controller the actor presentation's.
class ActorControllers : public ActorControllerPort {
  public:
    // Does not look for a controller the copy may already have; the caller checks that first.
    PooledActorCtrl* AddTo(engine::SceneObject& copy) override { return copy.Add<ZarvoActorCtrl>(); }
    // The result tells whether the actor was of the battle's type, not whether the box appeared:
    // false leaves the death to the caller.
    bool Die(PooledActorCtrl& actor, bool goldBox) override {
        auto* zarvo = dynamic_cast<ZarvoActorCtrl*>(&actor);
        if (!zarvo) return false;
        if (!goldBox) {
            zarvo->Die();
            return true;
        }
        zarvo->Die("");
        // The position is copied after the death has begun and before the effect is asked for, so
        // the effect needs nothing more from the actor.
        const engine::Vector3 at = zarvo->GetTransform().Position();
        // The box is decoration: when it cannot be made, the error is logged and the death still
        // counts as handled.
        try {
            ZarvoBattleEngine::PlayEffectOnPosition("BCommon_Box_Gold", at.x, at.y, at.z, 2);
        } catch (const engine::Error& e) {
            engine::Log::Error(std::string("[DollControl] the gold box cannot be shown: ") + e.what());
        }
        return true;
    }
};

// The walkable scenes drive their dolls' actor controllers.
class SceneActors : public SceneActorPort {
  public:
    // A missing fade selects the overload without one. A fade of 0 is a value like any other and
    // is passed on.
    void PlayAnim(engine::Component& actor, int32_t kind, std::optional<float> crossFade) override {
        if (auto* a = dynamic_cast<ZarvoActorCtrl*>(&actor)) {
            if (crossFade)
                a->PlayAnim(static_cast<AnimType>(kind), *crossFade);
            else
                a->PlayAnim(static_cast<AnimType>(kind));
        }
    }
    // No kind means the general stop; kind 0 is a real kind and stops just that one.
    void StopAnim(engine::Component& actor, std::optional<int32_t> kind) override {
        auto* a = dynamic_cast<ZarvoActorCtrl*>(&actor);
        if (!a) return;
        if (kind)
            a->StopAnim(static_cast<AnimType>(*kind));
        else
            a->StopAnim();
    }
    bool IsPlayingAnim(engine::Component& actor, int32_t kind) override {
        auto* a = dynamic_cast<ZarvoActorCtrl*>(&actor);
        return a && a->IsPlayingAnim(static_cast<AnimType>(kind));
    }
    // Tells a doll that can be animated from one whose controller has no animation control yet;
    // the length and speed calls below make the same test themselves.
    bool HasAnimCtrl(engine::Component& actor) override {
        auto* a = dynamic_cast<ZarvoActorCtrl*>(&actor);
        return a && a->m_kAnimCtrl;
    }
    // A length of 0 stands for "unknown" here, so callers must not divide by it.
    float GetAnimLength(engine::Component& actor, int32_t kind) override {
        auto* a = dynamic_cast<ZarvoActorCtrl*>(&actor);
        return a && a->m_kAnimCtrl ? a->m_kAnimCtrl->GetAnimLength(static_cast<AnimType>(kind)) : 0;
    }
    void SetAnimSpeed(engine::Component& actor, int32_t kind, float speed) override {
        if (auto* a = dynamic_cast<ZarvoActorCtrl*>(&actor); a && a->m_kAnimCtrl)
            a->m_kAnimCtrl->SetAnimSpeed(static_cast<AnimType>(kind), speed);
    }
    engine::Transform* GetRoot(engine::Component& actor, int32_t rootKind) override {
        auto* a = dynamic_cast<ZarvoActorCtrl*>(&actor);
        // The root may be missing even on a proper actor, hence the second null test before its
        // transform is taken.
        engine::SceneObject* node = a ? a->GetRoot(static_cast<RootType>(rootKind)) : nullptr;
        return node ? &node->GetTransform() : nullptr;
    }
};

// The walkable scenes start timelines on their dolls and place pooled effects.
class SceneBattle : public SceneBattlePort {
  public:
    engine::Component* PlayTimeLine(const std::string& name, engine::SceneObject* first,
                                    engine::SceneObject* second) override {
        return ZarvoBattleEngine::PlayTimeLine(name, first, second, PlayTimeLineMode::DEFERRED, false,
                                               CameraAnimMode::PLAY);
    }
    // As with the animations, an absent flag selects the overload without one, while false is
    // passed on as a value.
    void StopTimeLine(engine::Component& timeline, std::optional<bool> flag) override {
        if (auto* t = dynamic_cast<ZarvoCmtTimeLineCtrl*>(&timeline)) {
            if (flag)
                t->Stop(*flag);
            else
                t->Stop();
        }
    }
    engine::Component* CreateEffectAtPos(const std::string& name, const engine::Vector3& position) override {
        GameBase::PoolCtrl* effect =
            ZarvoBattleEngine::CreateEffect(name, nullptr, false, 15, false, nullptr);
        // Creation can give null; the caller then gets that null and nothing is moved.
        if (effect) effect->GetTransform().SetPosition(position);
        return effect;
    }
};

// The scripts' "GetDialogueMgr" reaches the dialogue manager.
class Dialogues : public shell::DialoguePort {
  public:
    engine::Object* GetDialogueMgr() override { return DialogueMgr::GetInst(); }
};

}  // namespace

void InstallBattleServices() {
    // The name must be the same "AudioMgr" that the adapters above look up. With another name
    // their lookups would find nothing, and sounds would be dropped without any message.
    ManagerFactories::Install("AudioMgr", ManagerFactoryOf<AudioManager>("AudioManager"));
    shell::Port<AudioListenerPort>::Set(std::make_shared<SoundListener>());
    shell::Port<SceneSoundPort>::Set(std::make_shared<SceneSounds>());
    // Each new copy of a prepared template lets its timeline's effect commands make their pools.
    PoolModule::SetPreparedCopyHook([](engine::SceneObject* copy) {
        if (copy)
            if (auto* timeline = copy->Get<ZarvoCmtTimeLineCtrl>()) timeline->PreloadSync();
    });
    // The engine starts a timeline through this function, so it need not know the controller's
    // type. The controller is initialized before it is returned; an object without one gives null.
    // The written return type turns the result into the pooled base class.
    ZarvoBattleEngine::SetTimelineStarter([](engine::SceneObject& object, engine::SceneObject* owner,
                                             engine::SceneObject* target, PlayTimeLineMode mode, bool hidden,
                                             CameraAnimMode cameraMode) -> GameBase::PoolCtrl* {
        auto* timeline = object.Get<ZarvoCmtTimeLineCtrl>();
        if (timeline) timeline->Initialize(owner, target, mode, hidden, cameraMode);
        return timeline;
    });
    shell::Port<ActorControllerPort>::Set(std::make_shared<ActorControllers>());
    shell::Port<shell::DialoguePort>::Set(std::make_shared<Dialogues>());
    shell::Port<SceneActorPort>::Set(std::make_shared<SceneActors>());
    shell::Port<SceneBattlePort>::Set(std::make_shared<SceneBattle>());
}
