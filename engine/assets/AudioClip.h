#pragma once
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// A sound clip's metadata, and its samples (interleaved, -1..1) when the bundle carries them.
class AudioClip : public Asset {
  public:
    AudioClip(std::string name, float length, int channels, int frequency, std::vector<float> samples = {})
        : Asset(AssetKind::AudioClip, std::move(name)),
          length_(length),
          channels_(channels),
          frequency_(frequency),
          samples_(std::move(samples)) {}

    float Length() const { return length_; }  // seconds
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    const std::vector<float>& Samples() const { return samples_; }

  private:
    float length_;
    int channels_;
    int frequency_;
    std::vector<float> samples_;
};

template <>
struct AssetKindOf<AudioClip> {
    static constexpr AssetKind value = AssetKind::AudioClip;
};

}  // namespace engine
