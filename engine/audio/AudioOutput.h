#pragma once
#include <memory>
#include <string>

namespace engine {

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
