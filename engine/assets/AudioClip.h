#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AudioFile.h"

namespace engine {

// A sound clip: its shape, and its samples (interleaved, -1..1) when the bundle carries them or
// its file is short enough to be decoded once; a longer Ogg Vorbis or WAV file keeps its bytes and
// is streamed in blocks while it plays. A record of metadata alone has neither and plays silent.
class AudioClip : public Asset {
  public:
    AudioClip(std::string name, float length, int channels, int frequency, std::vector<float> samples = {})
        : Asset(AssetKind::AudioClip, std::move(name)),
          length_(length),
          channels_(channels),
          frequency_(frequency),
          samples_(std::move(samples)) {}
    // A streamed clip.
    AudioClip(std::string name, const audio_file::Info& info, audio_file::Encoding encoding,
              std::shared_ptr<const std::string> file)
        : Asset(AssetKind::AudioClip, std::move(name)),
          length_(static_cast<float>(info.Seconds())),
          channels_(info.channels),
          frequency_(info.rate),
          frames_(info.frames),
          encoding_(encoding),
          file_(std::move(file)) {}

    float Length() const { return length_; }  // seconds
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    const std::vector<float>& Samples() const { return samples_; }
    // Frames the clip holds (decoded or in its file).
    int64_t Frames() const {
        if (file_) return frames_;
        return channels_ > 0 ? static_cast<int64_t>(samples_.size()) / channels_ : 0;
    }
    bool Streamed() const { return file_ != nullptr; }
    audio_file::Encoding Encoding() const { return encoding_; }
    const std::shared_ptr<const std::string>& File() const { return file_; }

    // What the audio module made of the clip for its mixer (its buffer), kept with the clip.
    std::shared_ptr<void>& MixerData() const { return mixerData_; }

  private:
    float length_;
    int channels_;
    int frequency_;
    std::vector<float> samples_;
    int64_t frames_ = 0;
    audio_file::Encoding encoding_ = audio_file::Encoding::Wav;
    std::shared_ptr<const std::string> file_;
    mutable std::shared_ptr<void> mixerData_;
};

template <>
struct AssetKindOf<AudioClip> {
    static constexpr AssetKind value = AssetKind::AudioClip;
};

}  // namespace engine
