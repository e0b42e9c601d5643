#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;
class AudioOutput;
class AudioStream;

// The OpenAL source behind one AudioSource: a clip decoded once plays from the clip's buffer, a
// streamed one from the blocks its stream decodes, queued as they are needed. The source keeps
// the clip's place; the voice follows it.
class AudioVoice {
  public:
    explicit AudioVoice(std::shared_ptr<AudioOutput> output);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    bool Usable() const { return source_ != 0; }
    // Starts the clip `seconds` in (running unless `paused`); a clip without samples stays silent.
    void Start(const std::shared_ptr<AudioClip>& clip, double seconds, bool loop, bool paused);
    void Stop();
    void SetRunning(bool running);  // paused or resumed where it stands
    void SetLoop(bool loop);
    // Gain, pitch and position for the next render; a stream queues what the next `frames` output
    // frames need (waiting for its worker when `wait`, so that a loopback render never runs dry).
    void Update(float gain, float pitch, const Vector3& position, int frames, bool wait);

  private:
    void Feed(float pitch, int frames, bool wait);
    void Follow();  // the AL source's state after the wanted one
    void DropStream();

    std::shared_ptr<AudioOutput> output_;
    uint32_t source_ = 0;
    std::shared_ptr<void> buffer_;  // a decoded clip's buffer
    std::shared_ptr<AudioClip> clip_;
    std::unique_ptr<AudioStream> stream_;
    std::deque<std::pair<uint32_t, int64_t>> queued_;  // stream buffers in the AL queue, their frames
    std::deque<uint32_t> spare_;
    bool started_ = false;
    bool running_ = false;
    float pitch_ = 1;
    // What OpenAL holds.
    float gain_ = 1;
    float alPitch_ = 1;
    Vector3 position_;
};

}  // namespace engine
