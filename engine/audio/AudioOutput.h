#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

// A point or direction of the engine's left-handed space (x right, y up, z ahead) in OpenAL's
// right-handed one (x right, y up, -z ahead): z turns round. Passed unconverted, a sound on the
// listener's right is heard on the left.
inline std::array<float, 3> ToOpenAlSpace(const Vector3& v) {
    return {v.x, v.y, -v.z};
}

// Where the mix goes: rendered in step with the frames through OpenAL Soft's loopback device (the
// same samples on every run), or played on the desktop's default sound device.
enum class AudioOutputMode { Loopback, Device };

// One OpenAL Soft device and its context. Opening checks what the mix needs and logs what is
// missing; without it there is no output and the sources stay silent.
class AudioOutput {
  public:
    static constexpr int kRate = 48000;
    static constexpr int kChannels = 2;  // the loopback render: interleaved stereo floats

    // None (logged) when OpenAL cannot give what the mode needs.
    static std::shared_ptr<AudioOutput> Open(AudioOutputMode mode);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    AudioOutputMode Mode() const { return mode_; }
    // Makes the context current for the AL calls that follow (a no-op when it is).
    void MakeCurrent() const;
    // Loopback only: the next `frames` frames of the mix into out (frames × kChannels floats).
    void Render(float* out, int frames);

  private:
    AudioOutput() = default;
    AudioOutputMode mode_ = AudioOutputMode::Loopback;
    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    void* render_ = nullptr;   // LPALCRENDERSAMPLESSOFT
};

}  // namespace engine
