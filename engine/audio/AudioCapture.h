#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// The rendered mix written to a WAV file (16-bit, stereo, AudioOutput::kRate) through a
// temporary file beside it, renamed into place when it is finished.
class AudioCapture {
  public:
    // None (logged) when the file cannot be made.
    static std::unique_ptr<AudioCapture> Create(const std::string& path);
    ~AudioCapture();  // an unfinished capture is removed
    void Write(const float* samples, int frames);
    // False (logged) when a write failed or the file cannot be put in place.
    bool Finish();
    int64_t Frames() const { return frames_; }
    double Seconds() const;

  private:
    AudioCapture() = default;
    std::string path_;
    std::string temporary_;
    void* file_ = nullptr;  // SNDFILE*
    int64_t frames_ = 0;
    bool failed_ = false;
};

}  // namespace engine
