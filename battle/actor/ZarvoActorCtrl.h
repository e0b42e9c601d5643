#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "battle/actor/AnimationCtrl.h"
#include "battle/actor/AudioCtrl.h"
#include "battle/actor/RootType.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "resources/pools/PooledActorCtrl.h"
#include "shell/timers/KTimerManager.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

// The pooled controller on the root of every actor model: named nodes by RootType (looked up once,
// misses too), animation through its AnimationCtrl, hiding 1000 units below the placed height while
// positions read and write as if it stood in place, hurt and death on its own scaled time, effects
// at nodes, eye and mouth cells, and voices. Spawned, initialised with formation and force, and
// handed back to its pool on release.
class ZarvoActorCtrl : public PooledActorCtrl {
  public:
    static constexpr float kHiddenDepth = 1000;
    static constexpr const char* kDefaultDieEffect = "BCommon_Die_01";

    ZarvoActorCtrl();

    using PooledActorCtrl::Initialize;
    void Initialize(int32_t formationId, int32_t forceId) override;
    void DoEmotion(EmotionPart part, const engine::Vector2& cell);
    void PlayAnim(AnimType kind);
    void PlayAnim(AnimType kind, float fade);
    void StopAnim();
    void StopAnim(AnimType kind);
    void PauseAnime(bool paused);
    void Sample(AnimType kind, float time);
    bool IsPlayingAnim(AnimType kind);
    bool IsPlayingAnyAnim();
    void PlaySpeIdle();
    void Hurt();
    void Die(const std::string& effectName = kDefaultDieEffect);
    engine::SceneObject* GetRoot(RootType kind);
    GameBase::PoolCtrl* PlayEffect(const std::string& name, RootType kind, bool follow = false,
                                   float lifetime = 15);
    engine::Vector3 GetNodePosition(RootType kind);
    void Show(bool shown);
    bool IsShow() const { return m_bShow; }
    void Pause(bool paused);
    using PooledActorCtrl::Release;
    void Release() override;
    engine::AudioSource* PlayVoice(VoiceType kind);
    engine::AudioSource* PlayVoice(VoiceType kind, const engine::Vector3& position, bool loop,
                                   const SoundConfig::VolumeCtrl* volumeCtrl);
    engine::AudioSource* RandomPlayVoice(VoiceType a, VoiceType b);
    engine::AudioSource* RandomPlayVoice(VoiceType a, VoiceType b, const engine::Vector3& position, bool loop,
                                         const SoundConfig::VolumeCtrl* volumeCtrl);

    engine::Vector3 GetActorPosition() const;
    void SetActorPosition(const engine::Vector3& position);

    // The pooled-object step, then the timers unless paused.
    void OnFrame(float step);
    void OnUpdate() override;

    std::shared_ptr<AnimationCtrl> m_kAnimCtrl;
    engine::Vector2 EyeRowCol{1, 1};
    engine::Vector2 MouthRowCol{1, 1};

    static const char* NodeName(RootType kind);
    static const char* KindName(RootType kind);

    // What tests read.
    bool Paused() const { return m_bPause; }
    bool AnimPaused() const { return m_bAnimPause; }
    const engine::Vector3& BornPos() const { return m_vBornPos; }
    const KTimerManager& DelayTimers() const { return m_kDelayTimers; }
    const KTimerManager& EndTimers() const { return m_kEndTimers; }
    AudioCtrl* Voices() const { return m_kAudioCtrl.Get(); }

  private:
    engine::Renderer* EmotionRenderer(EmotionPart part);

    std::map<RootType, engine::Handle<engine::SceneObject>> m_kNodes;
    engine::Handle<engine::SceneObject> m_kBodyNode;
    KTimerManager m_kEndTimers;
    KTimerManager m_kDelayTimers;
    engine::Vector3 m_vBornPos;
    bool m_bShow = true;
    bool m_bPause = false;
    bool m_bAnimPause = false;
    engine::Handle<engine::Renderer> m_kEye1Renderer;
    engine::Handle<engine::Renderer> m_kEye2Renderer;
    engine::Handle<engine::Renderer> m_kMouthRenderer;
    engine::MaterialPropertyBlock m_kPropertyBlock;
    std::shared_ptr<KTimer> m_kHurtTimer;
    engine::Handle<AudioCtrl> m_kAudioCtrl;
};
