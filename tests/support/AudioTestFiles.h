#pragma once
// Sound files and clips made in memory for the audio tests, and what the tests measure on a
// rendered mix.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace audio_test {

inline std::vector<float> Sine(double hz, double seconds, int rate = 48000, float amplitude = 0.5f) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * static_cast<float>(std::sin(2 * M_PI * hz * i / rate));
    return s;
}

inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name, std::vector<float> samples,
                                               int rate = 48000) {
    const float length = static_cast<float>(samples.size()) / rate;
    return std::make_shared<engine::AudioClip>(name, length, 1, rate, std::move(samples));
}

// A mono file of the samples written by libsndfile (WAV 16-bit or Ogg Vorbis).
inline std::string File(const std::vector<float>& samples, bool ogg, int rate = 48000) {
    const std::string path = std::filesystem::temp_directory_path() /
                             ("audio-test-" + std::to_string(::getpid()) + (ogg ? ".ogg" : ".wav"));
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return {};
    sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(f);
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

// Collects the mix of the current runtime's audio system.
struct MixRecorder {
    std::vector<float> samples;  // interleaved stereo
    MixRecorder() {
        engine::AudioSystem::Current().SetMixSink(
            [this](const float* s, int frames) { samples.insert(samples.end(), s, s + 2 * frames); });
    }
    ~MixRecorder() {
        if (auto* system = engine::AudioSystem::Find()) system->SetMixSink(nullptr);
    }
    // The left (or right) channel from frame `from` on (all of it by default).
    std::vector<float> Left(size_t from = 0, size_t count = SIZE_MAX) const {
        return Channel(0, from, count);
    }
    std::vector<float> Right(size_t from = 0, size_t count = SIZE_MAX) const {
        return Channel(1, from, count);
    }
    std::vector<float> Channel(size_t channel, size_t from = 0, size_t count = SIZE_MAX) const {
        std::vector<float> out;
        for (size_t i = from; i < samples.size() / 2 && out.size() < count; ++i)
            out.push_back(samples[2 * i + channel]);
        return out;
    }
};

inline double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s)
        sum += double(x) * x;
    return s.empty() ? 0 : std::sqrt(sum / s.size());
}

// Where a 3D sound was heard, from the two channels' levels: on the left or the right (four times
// the other side's level or more), or in the middle (the same level in both).
enum class Side { Left, Right, Middle };
inline ::testing::AssertionResult HeardOn(Side side, double left, double right) {
    const bool heard = side == Side::Left    ? left > 4 * right
                       : side == Side::Right ? right > 4 * left
                                             : std::abs(left / right - 1) < 0.05;
    if (heard) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "left " << left << ", right " << right;
}

inline float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float x : s)
        peak = std::max(peak, std::fabs(x));
    return peak;
}

// The frequency by the upward zero crossings.
inline double Frequency(const std::vector<float>& s, int rate = 48000) {
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    return s.empty() ? 0 : crossings * double(rate) / s.size();
}

}  // namespace audio_test
