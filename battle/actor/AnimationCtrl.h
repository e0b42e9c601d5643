#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/actor/AnimType.h"
#include "engine/anim/Animation.h"
#include "engine/base/Object.h"

namespace engine {
class SceneObject;
}
class ZarvoActorCtrl;

// Plays an actor model's clips by animation kind. The clip of each kind is named after the model's
// prefix, taken from its first clip ("Ani_M001_Idle_01" gives "M001"); a kind the model lacks
// plays the idle clip. Each kind has a fixed rule for fade, wrap, layer, restart and speed.
// Failures that the callers do not test for (a missing list, state or component) throw
// engine::Error; the rest are logged.
class AnimationCtrl {
  public:
    explicit AnimationCtrl(ZarvoActorCtrl* actor);

    void SetAnimNames();
    void SetAnimName(AnimType kind, const std::string& variant);
    // The index of the clip chosen in the kind's list; 0 when nothing could be played.
    int32_t CallAnim(AnimType kind);
    int32_t CallAnim(AnimType kind, float fadeLength, engine::AnimationWrapMode wrap, float speed);
    void CallAnimWithTime(AnimType kind, float fadeLength, engine::AnimationWrapMode wrap, int32_t layer,
                          float speed, float startFraction);
    float GetAnimLength(AnimType kind);
    float GetRemainLength(AnimType kind);
    void PlayGetHeroAnim();
    void PlaySpeIdle();
    void Stop();
    void Stop(AnimType kind);
    bool SetAnimSpeed(AnimType kind, float speed);
    void Sample(engine::SceneObject* target, AnimType kind, float time);
    void Pause(bool paused);
    bool IsPlayingAnim(AnimType kind);
    bool IsPlaying();

    float m_fFadeLength = 0.12f;

    // What tests and the actor read.
    const std::string& ModelPrefix() const { return m_sModelPrefix; }
    const std::string& CurAnimName() const { return m_sCurAnimName; }
    const std::vector<std::string>& Names(AnimType kind) const;
    bool Paused() const { return m_bPaused; }
    engine::Animation* GetAnimation() const { return m_kAnimation.Get(); }
    static const char* Suffix(AnimType kind);

  private:
    int32_t PlayRandomClip(AnimType kind, const std::vector<std::string>& list, float fade,
                           engine::AnimationWrapMode wrap, int layer, bool restart, float speed);
    engine::Animation& Component() const;
    engine::AnimationState& StateOf(const std::string& name) const;
    const std::string& FirstName(AnimType kind, bool randomWarning) const;

    std::map<AnimType, std::vector<std::string>> m_kAnimNames;
    engine::Handle<ZarvoActorCtrl> m_kActorCtrl;
    engine::Handle<engine::Animation> m_kAnimation;
    std::string m_sModelPrefix;
    std::string m_sCurAnimName;
    std::map<std::string, float> m_kPauseSpeeds;
    bool m_bPaused = false;
};
