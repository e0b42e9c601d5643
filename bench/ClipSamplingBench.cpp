// bench-libs: engine
// Clip sampling: 1,000 objects, each playing a looping clip of 10 curves of 10 keys (local
// position, scale and Euler angles on three axes, and an audio source's volume), advanced and
// sampled as one frame of the animation pass.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"

namespace {

// Measures the cost per animated property of advancing many playing objects by one frame.
// TenCurves builds a single clip, and the benchmark hands that same clip to every object and
// starts it playing. One untimed Advance then runs before the loop, so the timed steps measure
// only repeated sampling.
constexpr int kObjects = 1000;
// Sizes the name list in TenCurves and scales the reported counter; with fewer names than this,
// the remaining entries would be null pointers.
constexpr int kProperties = 10;

std::shared_ptr<engine::AnimationClip> TenCurves() {
    const char* properties[kProperties] = {"localPosition.x",    "localPosition.y",    "localPosition.z",
                                           "localScale.x",       "localScale.y",       "localScale.z",
                                           "localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z",
                                           "AudioSource.volume"};
    std::vector<engine::ClipCurve> curves;
    for (int p = 0; p < kProperties; ++p) {
        std::vector<engine::Keyframe> keys;
        // As 7 and 10 share no factor, each curve takes all ten values 0.0 to 0.9 once, shifted by
        // p: for p = 3, k = 2 gives 17 % 10 = 7, so 0.7 at time 0.2.
        for (int k = 0; k < 10; ++k)
            keys.push_back({k * 0.1f, static_cast<float>((k * 7 + p) % 10) * 0.1f, 0.5f, -0.5f});
        curves.push_back(
            {"", properties[p], engine::ClipProperty::Parse(properties[p]), engine::AnimationCurve(keys)});
    }
    // The length matches the last key's time, 9 * 0.1; looping keeps the curves moving however
    // many iterations run.
    return std::make_shared<engine::AnimationClip>("ten", curves, 0.9f, engine::AnimationWrapMode::Loop);
}

void BM_ClipSampling(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    engine::ComponentRegistry registry;
    engine::RegisterAudioComponents(registry);
    auto clip = TenCurves();
    for (int i = 0; i < kObjects; ++i) {
        engine::SceneObject* o = engine::SceneObject::Create("actor");
        o->Add<engine::AudioSource>();
        auto* animation = o->Add<engine::Animation>();
        animation->AddClip(clip, "ten");
        animation->Play("ten");
    }
    auto& system = engine::AnimSystem::Current();
    system.Advance(1.0f / 60);  // bindings resolved
    for (auto _ : state)
        system.Advance(1.0f / 60);
    const double sampled = static_cast<double>(state.iterations()) * kObjects * kProperties;
    // The inverted rate is time divided by properties: an iteration of 100 microseconds over
    // 10,000 properties gives 10 ns.
    state.counters["ns_per_property"] =
        benchmark::Counter(sampled, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ClipSampling)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
