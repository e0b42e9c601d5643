#pragma once
#include <cstdint>
#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/world/Component.h"

namespace engine {

enum class AudioRolloffMode : int32_t { Logarithmic = 0, Linear = 1 };

class AudioVoice;

// A source that plays a clip. It keeps its settings and its place in the clip exactly, on the real
// (unscaled) clock times its pitch, and every call goes to the audio log (AudioSystem); an OpenAL
// source (its voice) plays the clip there while the audio system has an output. A clip plays while
// its length ÷ pitch has not passed since it started (less the time spent paused), for ever when
// looping. With a spatial blend above 0 the gain falls with the distance to the listener past the
// minimum distance (as min ÷ distance, or in a line to 0 at the maximum, by the roll-off) and a
// source beyond its maximum distance is silent; at 1 the whole gain is spatial.
class AudioSource : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);  // stops a clip that plays

    // From the start of the clip (or from the place set by SetTime).
    void Play();
    void Stop();
    // Keeps the place; UnPause resumes there. Neither does anything to a source that is not
    // playing or paused.
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    // Seconds into the clip (wrapped for a looping clip).
    float Time() const;
    void SetTime(float seconds);

    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to 0..3; a change keeps the place reached
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);  // 0 (2D) to 1 (3D)
    float MinDistance() const { return minDistance_; }
    void SetMinDistance(float distance);
    float MaxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);
    AudioRolloffMode RolloffMode() const { return rolloff_; }
    void SetRolloffMode(AudioRolloffMode mode);
    // The source plays its clip when it is enabled (a source content places sounds by itself).
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // The audio pass (the time-driven phase): a clip that has run out stops, logged as "End".
    void Settle();
    // Then the voice takes the source's gain, pitch and place for the next `frames` output frames.
    void Mix(int frames, bool wait);
    // The voice starts over where the source stands (after time that was not mixed).
    void PlaceVoice();

    // The gain of the distance alone (1 within the minimum distance, 0 beyond the maximum).
    static float RolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    double Now() const;
    double PlacedAt(double now) const;  // seconds into the clip, unwrapped
    void Record(const char* op, float value = 0, std::string text = {}) const;
    AudioVoice* Voice();
    void StartVoice();

    std::shared_ptr<AudioClip> clip_;
    bool playing_ = false;  // started and not stopped (may have run out)
    bool paused_ = false;
    double startedAt_ = 0;   // the real time the current run started
    double startPlace_ = 0;  // seconds into the clip at that moment
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    AudioRolloffMode rolloff_ = AudioRolloffMode::Logarithmic;
    bool playOnAwake_ = false;
    std::unique_ptr<AudioVoice> voice_;
};

}  // namespace engine
