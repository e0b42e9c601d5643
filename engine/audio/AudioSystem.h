#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/world/ComponentList.h"

namespace engine {

class AudioListener;
class AudioSource;
class Runtime;

// One recorded audio call.
struct AudioEvent {
    int64_t frame;
    InstanceId source;  // 0 for the listener's global volume
    std::string op;     // "Play", "Stop", "Pause", "UnPause", "End", "Clip", "Volume", "Pitch", ...
    float value;
    std::string text;  // the clip's name for "Clip" and "Play"
};

// The audio of one runtime (made on first use): the sources that play, settled in the
// time-driven phase after the tweens and animators under engine::ComponentList's rules, the log
// of every call, and the output the sources are mixed to. With the loopback output the pass then
// renders exactly the samples of the frames' unscaled time so far (the fraction of a sample
// carried to the next frame) and hands them to the mix sink, so the mix is the same on every run.
class AudioSystem {
  public:
    static constexpr int kPhaseOrder = 200;

    // The output of the audio systems made from now on (loopback by default).
    static void SetOutputMode(AudioOutputMode mode);
    static AudioOutputMode OutputMode();

    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem();
    void Install(Runtime& runtime, const std::shared_ptr<AudioSystem>& self);
    static AudioSystem& Current();
    static AudioSystem* Find();

    const std::vector<AudioEvent>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }
    void Record(AudioEvent event) { log_.push_back(std::move(event)); }

    void Playing(AudioSource& source);
    void Settle();

    // None when there is no sound (logged when the system was made).
    const std::shared_ptr<AudioOutput>& Output() const { return output_; }
    // Receives each frame's rendered samples (interleaved stereo at AudioOutput::kRate; silence
    // when there is no output), loopback only.
    using MixSink = std::function<void(const float* samples, int frames)>;
    void SetMixSink(MixSink sink) { sink_ = std::move(sink); }
    int64_t RenderedFrames() const { return rendered_; }

    void Listening(AudioListener& listener);
    void NotListening(AudioListener& listener);
    Vector3 ListenerPosition() const { return listenerAt_; }

  private:
    void FollowListener();

    ComponentList<AudioSource> playing_;
    ComponentList<AudioListener> listeners_;
    std::vector<AudioEvent> log_;
    std::shared_ptr<AudioOutput> output_;
    MixSink sink_;
    Runtime& runtime_;
    double startedAt_ = 0;  // the unscaled time the system was made at
    int64_t rendered_ = 0;
    std::vector<float> mix_;
    Vector3 listenerAt_;
    std::array<float, 10> listenerSet_{};  // the volume, position and orientation OpenAL holds (none yet)
};

// The audio types for templates ("AudioSource", "AudioListener") and the tweenable "volume" and
// "pitch" of a source.
class ComponentRegistry;
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
