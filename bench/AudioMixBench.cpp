// bench-libs: engine
// 32 voices mixed for 10 s of sound: through the client's audio layer (sources on scene objects,
// the audio pass rendering each 1/60 s frame through OpenAL Soft's loopback device), against the
// same 32 sources set up on a loopback device directly and rendered in the same pieces (the anchor).
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/BenchAnchor.h"

namespace {

// Times the mixing of the same looping tones along two routes. Voices() derives each voice from
// its index alone, so both benchmarks start from equal samples, pitches, gains and places. Each
// iteration builds its sources while the clock is paused, times kFrames renders of one frame each,
// and pauses the clock again to tear everything down. The client route hands its mix to a sink
// that copies it into a vector, while the direct route renders into a vector of its own. main
// gives the two benchmark names to the anchor harness as one pair.
constexpr int kVoices = 32;
constexpr int kFrames = 600;  // 10 s at 60 frames a second
constexpr int kRate = engine::AudioOutput::kRate;
// Sample frames per channel in one rendered piece. The division is in whole numbers, so a rate of
// 48,000 would give 800; a rate that 60 does not divide would lose the remainder.
constexpr int kPerFrame = kRate / 60;

// Voice i: a tone of its own, its pitch, and for every other one a place in the world.
struct Voice {
    std::vector<float> samples;
    float pitch;
    float gain;
    bool spatial;
    engine::Vector3 at;
};

std::vector<Voice> Voices() {
    std::vector<Voice> voices;
    for (int i = 0; i < kVoices; ++i) {
        Voice v;
        v.samples.resize(kRate);  // one second, looped
        // Tones run from 110 to 880 Hz in steps of 110. Each fits a whole number of cycles into
        // the one-second buffer, so the loop joins its end to its start without a jump.
        const double hz = 110.0 * (1 + i % 8);
        for (size_t s = 0; s < v.samples.size(); ++s)
            v.samples[s] = 0.1f * static_cast<float>(std::sin(2 * M_PI * hz * s / kRate));
        v.pitch = 0.75f + 0.05f * (i % 10);
        v.gain = 0.5f;
        v.spatial = i % 2 == 1;
        // x runs from -2 to 2 and z from 2 to 4, so a voice is at least 2 and at most about 4.5
        // units from the origin. The distance is therefore never zero when the direct benchmark
        // divides by it.
        v.at = {static_cast<float>(i % 5) - 2, 0, 2.0f + i % 3};
        voices.push_back(std::move(v));
    }
    return voices;
}

void BM_ClientMix(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto voices = Voices();
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = std::make_unique<engine::Runtime>();
        std::vector<float> heard;
        // The sink keeps just the latest piece, 2 * frames floats because the two channels are
        // interleaved. This copy is part of the timed work.
        engine::AudioSystem::Current().SetMixSink(
            [&](const float* s, int frames) { heard.assign(s, s + 2 * frames); });
        engine::SceneObject::Create("ears")->Add<engine::AudioListener>();
        int n = 0;
        for (const Voice& v : voices) {
            auto* source = engine::SceneObject::Create("voice")->Add<engine::AudioSource>();
            source->SetClip(
                std::make_shared<engine::AudioClip>("tone" + std::to_string(n++), 1.0f, 1, kRate, v.samples));
            source->SetPitch(v.pitch);
            source->SetVolume(v.gain);
            source->SetLoop(true);
            source->SetSpatialBlend(v.spatial ? 1.0f : 0.0f);
            // Together with the direct benchmark's min(1, 1/d) gain, a minimum of 1 puts full
            // volume at one unit. The maximum of 50 lies far beyond the farthest voice.
            source->SetMinDistance(1);
            source->SetMaxDistance(50);
            source->GetTransform().SetPosition(v.at);
            source->Play();
        }
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f)
            rt->RunFrame(1.0f / 60);
        benchmark::DoNotOptimize(heard.data());
        state.PauseTiming();
        // The sink refers to heard, which would be destroyed before rt at the end of the scope, so
        // the runtime is ended here while the vector still exists.
        rt.reset();
        state.ResumeTiming();
    }
    state.counters["voices"] = kVoices;
}
BENCHMARK(BM_ClientMix)->Unit(benchmark::kMillisecond);

void BM_OpenAlMix(benchmark::State& state) {
    const auto voices = Voices();
    // The loopback calls are an extension, so their addresses are looked up at run time; a null
    // result skips the benchmark below.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) {
        state.SkipWithError("no loopback device");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        ALCdevice* device = open(nullptr);
        // Key and value pairs, ended by the single 0. The channel and sample type chosen here must
        // agree with the float stereo buffer given to render.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     kRate,
                                     ALC_HRTF_SOFT,
                                     ALC_FALSE,
                                     ALC_MONO_SOURCES,
                                     224,
                                     ALC_STEREO_SOURCES,
                                     32,
                                     0};
        ALCcontext* context = alcCreateContext(device, attributes);
        alcMakeContextCurrent(context);
        // Distance attenuation is worked out by hand below. OpenAL's default model would apply its
        // own on top of that gain.
        alDistanceModel(AL_NONE);
        std::vector<ALuint> buffers(kVoices), sources(kVoices);
        alGenBuffers(kVoices, buffers.data());
        alGenSources(kVoices, sources.data());
        for (int i = 0; i < kVoices; ++i) {
            const Voice& v = voices[i];
            alBufferData(buffers[i], AL_FORMAT_MONO_FLOAT32, v.samples.data(),
                         static_cast<ALsizei>(v.samples.size() * sizeof(float)), kRate);
            alSourcei(sources[i], AL_BUFFER, static_cast<ALint>(buffers[i]));
            alSourcei(sources[i], AL_LOOPING, AL_TRUE);
            alSourcef(sources[i], AL_PITCH, v.pitch);
            // Voice 7 sits at (0, 0, 3), so d is 3 and its gain is 0.5 / 3, about 0.167. Voices
            // that are not spatial keep their plain gain and OpenAL's default position at the
            // origin.
            const float d = std::sqrt(v.at.x * v.at.x + v.at.y * v.at.y + v.at.z * v.at.z);
            alSourcef(sources[i], AL_GAIN, v.spatial ? v.gain * std::min(1.0f, 1.0f / d) : v.gain);
            if (v.spatial) alSource3f(sources[i], AL_POSITION, v.at.x, v.at.y, v.at.z);
            alSourcePlay(sources[i]);
        }
        std::vector<float> heard(2 * kPerFrame);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f)
            render(device, heard.data(), kPerFrame);
        benchmark::DoNotOptimize(heard.data());
        state.PauseTiming();
        // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
        // source. The context is likewise released before it is destroyed, and the device is
        // closed last.
        alDeleteSources(kVoices, sources.data());
        alDeleteBuffers(kVoices, buffers.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        state.ResumeTiming();
    }
    state.counters["voices"] = kVoices;
}
BENCHMARK(BM_OpenAlMix)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_anchor::Main(argc, argv, {{"BM_ClientMix", "BM_OpenAlMix", false}});
}
