#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/world/ComponentList.h"

namespace engine {

class AudioSource;
class Runtime;

// One recorded audio call.
struct AudioEvent {
    int64_t frame;
    InstanceId source;  // 0 for the listener's global volume
    std::string op;     // "Play", "Stop", "Pause", "UnPause", "End", "Clip", "Volume", "Pitch", ...
    float value;
    std::string text;   // the clip's name for "Clip" and "Play"
};

// The audio of one runtime (made on first use): the sources that play, settled in the
// time-driven phase after the tweens and animators under engine::ComponentList's rules, and the
// log of every call.
class AudioSystem {
  public:
    static constexpr int kPhaseOrder = 200;

    explicit AudioSystem(Runtime& runtime);
    void Install(Runtime& runtime, const std::shared_ptr<AudioSystem>& self);
    static AudioSystem& Current();
    static AudioSystem* Find();

    const std::vector<AudioEvent>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }
    void Record(AudioEvent event) { log_.push_back(std::move(event)); }

    void Playing(AudioSource& source);
    void Settle();

  private:
    ComponentList<AudioSource> playing_;
    std::vector<AudioEvent> log_;
};

// The audio types for templates ("AudioSource", "AudioListener") and the tweenable "volume" and
// "pitch" of a source.
class ComponentRegistry;
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
