#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipSampler.h"
#include "engine/world/Component.h"

namespace engine {

// A clip playing (or ready to play) on an Animation: its place in the clip, speed, wrap mode,
// layer, blend weight and whether it plays.
struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    double time = 0;
    float speed = 1;
    AnimationWrapMode wrapMode = AnimationWrapMode::Default;  // Default: the clip's own
    int layer = 0;
    float weight = 0;
    bool enabled = false;

    float Length() const { return clip ? clip->Length() : 0; }
    float NormalizedTime() const { return Length() > 0 ? static_cast<float>(time / Length()) : 0; }
    AnimationWrapMode EffectiveWrap() const;

  private:
    friend class Animation;
    float fadeFrom = 0, fadeTo = 0, fadeLength = 0;
    double fadeTime = 0;
    bool fading = false;
    bool queued = false;  // a queued copy, waiting for the others to complete
    float queuedFade = 0;
};

// Named clips on an object, played alone, cross-faded or queued, advanced on the game's scaled time
// in the time-driven phase (after the tweens) and sampled onto the object and its children.
class Animation : public Component {
  public:
    // Adding a clip under a name that is taken replaces that state's clip.
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
    void RemoveClip(const std::string& name);
    AnimationClip* GetClip(const std::string& name) const;
    int GetClipCount() const;
    AnimationState* State(const std::string& name);
    const std::vector<std::unique_ptr<AnimationState>>& States() const { return states_; }

    // Plays the clip alone on its layer (the others of the layer stop); false when there is no
    // such clip. A clip that is not playing starts from its beginning.
    bool Play(const std::string& name);
    // Fades the clip in and the others of its layer out over fadeLength seconds.
    bool CrossFade(const std::string& name, float fadeLength = 0.3f);
    // Cross-fades a copy of the clip in once every other clip has completed (it begins fading when
    // the last of them is within fadeLength of its end); false when there is no such clip.
    bool CrossFadeQueued(const std::string& name, float fadeLength = 0.3f);
    void Stop();
    void Stop(const std::string& name);
    void Rewind(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Puts the states' current values on the object now.
    void Sample();

    // The time-driven pass: advance by dt seconds, then sample.
    void Advance(float dt);

    bool playAutomatically = true;
    std::string defaultClip;

  protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    AnimationState* Find(const std::string& name) const;
    void StartQueued();
    std::vector<std::unique_ptr<AnimationState>> states_;
    std::unique_ptr<ClipSampler> sampler_;
};

}  // namespace engine
