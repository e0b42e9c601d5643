// bench-libs: boot battle resources config shell engine packer
// The battle presentation's churn from warm pools: one actor spawned from a pool of 20 idle copies,
// initialised (its clip names built from the model, idle played) and released again; one pooled
// effect made and released; then 60 s of 50 sound effects a second at 60 frames a second, whose
// count of audio sources must stop growing once the first plays have ended. The actor and the
// effect are the demo content's own templates, packed into bundles and read through the bundle
// module. Allocations are counted with every allocation function (CountingNew.h).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "BenchMedians.h"
#include "CountingNew.h"
#include "PackedBundles.h"
#include "battle/BattleServices.h"
#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/audio/AudioManager.h"
#include "battle/core/ZarvoBattleEngine.h"
#include "boot/ClientBoot.h"
#include "config/tables/ConfigSource.h"
#include "engine/anim/Animation.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/world/ComponentRegistry.h"
#include "resources/facade/ResourceManager.h"
#include "resources/pools/PoolModule.h"
#include "resources/pools/PoolRootType.h"
#include "shell/ManagerNames.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "shell/game/GameModule.h"
#include "support/ShellState.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

namespace {

// A running game manager with its pool registry, the battle library's services and the demo
// content's actor model and hit effect in their bundles.
struct BattleWorld {
    BattleWorld() {
        engine::Log::SetConsoleEnabled(false);
        testing_support::ResetShellState();
        boot::RegisterComponentTypes();
        InstallBattleServices();
        GameModuleFactories::Install("PoolModule", [] { return std::make_shared<PoolModule>(); });
        engine::SceneObject::Create(ManagerNames::GameManager);
        GameFacade::Instance().RegisterManager<ClientFramework::GameManager>(ManagerNames::GameManager);
        ready = bundles.Copy("actors.vbdl/M001.template.json") && bundles.CopyHeroModel() &&
                bundles.CopyHitEffect() &&
                bundles.Open({{"m001", "actors.vbdl"}, {"bhit_01", "effects.vbdl"}}) &&
                bundles.Preload({"actors.vbdl", "effects.vbdl"}, runtime);
    }
    ~BattleWorld() {
        bundles.Close();
        runtime.DestroyAllRoots();
        testing_support::ResetShellState();
    }
    // False (with the reason given to the benchmark) when the bundles could not be packed or opened.
    bool Ready(benchmark::State& state) const {
        if (!ready) state.SkipWithError(bundles.error().c_str());
        return ready;
    }
    testing_support::TestRuntime runtime;
    PackedBundles bundles;
    bool ready = false;
};

// One actor spawned, initialised and released per iteration, from a pool of 20 warm copies.
void BM_SpawnActor(benchmark::State& state) {
    BattleWorld world;
    if (!world.Ready(state)) return;
    PoolModule::Find()->GetOrCreatePool("M001", nullptr, 20, false, PoolRoots::ActorRoot(), nullptr);
    int idle = 0;  // spawns whose model plays its idle clip on its own Animation
    auto spawn = [&idle] {
        auto* actor =
            ClientFramework::ResourceManager::LoadPrefabSyncAndCreateActorCtrl(1, 1, 0, 0, 0, 0, 1, "M001");
        if (!actor) return false;
        const auto* animation = actor->Owner().FindInChildren<engine::Animation>(true);
        idle += animation && animation->IsPlaying("Ani_M001_Idle_01");
        actor->Release();
        return true;
    };
    for (int i = 0; i < 40; ++i)  // every copy initialised once
        if (!spawn()) return state.SkipWithError("M001 did not spawn from its bundle");
    if (idle != 40) return state.SkipWithError("the spawned M001 does not play its idle clip");
    if (!PackedBundles::IsOpen("actors.vbdl"))
        return state.SkipWithError("M001 did not come from actors.vbdl");
    const uint64_t before = g_allocations.load();
    for (auto _ : state)
        spawn();
    state.counters["allocs/spawn"] = static_cast<double>(g_allocations.load() - before) /
                                     static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["idlePlaying"] =
        static_cast<double>(idle) / (40.0 + static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpawnActor)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// One pooled effect made at the particle container and released per iteration.
void BM_SpawnEffect(benchmark::State& state) {
    BattleWorld world;
    if (!world.Ready(state)) return;
    auto spawn = [] {
        auto* effect = ZarvoBattleEngine::CreateEffect("BHit_01", nullptr, false, 0, false, nullptr);
        if (!effect) return false;
        effect->Release();
        return true;
    };
    for (int i = 0; i < 10; ++i)
        if (!spawn()) return state.SkipWithError("BHit_01 did not spawn from its bundle");
    if (!PackedBundles::IsOpen("effects.vbdl"))
        return state.SkipWithError("BHit_01 did not come from effects.vbdl");
    const uint64_t before = g_allocations.load();
    for (auto _ : state)
        spawn();
    state.counters["allocs/spawn"] = static_cast<double>(g_allocations.load() - before) /
                                     static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpawnEffect)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Clips of fixed lengths by path; music is never asked for here.
class BenchClips : public AudioClipLoader {
  public:
    std::shared_ptr<engine::AudioClip> LoadSE(const std::string& path) override {
        const float length = path == "hit" ? 0.3f : path == "die" ? 1.1f : 0.9f;
        return std::make_shared<engine::AudioClip>(path, length, 1, 22050);
    }
};

// 60 s at 60 frames a second with 50 effect plays a second, drawn among three table sounds
// (played once, once and twice): the sources made, read at every tenth second.
void BM_SoundChurn(benchmark::State& state) {
    BattleWorld world;
    if (!world.Ready(state)) return;
    engine::ComponentRegistry registry;
    engine::RegisterAudioComponents(registry);
    TempFolder folder;
    folder.Write("client/AudioConfig.json", R"([["id", "content"],
        [1, [{"path": "hit", "times": 1, "volume": 100}]],
        [2, [{"path": "die", "times": 1, "volume": 100}]],
        [3, [{"path": "skill", "times": 2, "volume": 100}]]])");
    SetConfigSource(std::make_shared<FolderConfigSource>(folder.Path()));
    AudioClipLoader::Set(std::make_shared<BenchClips>());
    auto* audio = engine::SceneObject::Create("Audio")->Add<AudioManager>();
    audio->Init();
    audio->SetSEVolume(1);
    engine::Random::InitState(7);
    size_t sources[6] = {};
    size_t mostPlaying = 0;
    uint64_t steadyAllocations = 0;
    for (auto _ : state) {
        double due = 0;
        for (int frame = 1; frame <= 3600; ++frame) {
            if (frame == 1201) steadyAllocations = g_allocations.load();
            for (due += 50.0 / 60; due >= 1; due -= 1)
                audio->Play(SoundType::SE, engine::Random::Range(1, 4));
            world.runtime.Frame(1.0f / 60);
            mostPlaying = std::max(mostPlaying, audio->PlayingCount());
            if (frame % 600 == 0) sources[frame / 600 - 1] = audio->PlayingCount() + audio->FreeCount();
        }
        steadyAllocations = g_allocations.load() - steadyAllocations;
    }
    for (int i = 0; i < 6; ++i)
        state.counters["sources@" + std::to_string((i + 1) * 10) + "s"] = double(sources[i]);
    state.counters["most_playing"] = double(mostPlaying);
    state.counters["allocs/play(20-60s)"] = double(steadyAllocations) / (40.0 * 50);
    state.counters["allocs/frame(20-60s)"] = double(steadyAllocations) / (40.0 * 60);
    audio->Clear();
    AudioClipLoader::Set(nullptr);
    SetConfigSource(nullptr);
    AudioManager::ResetClassState();
}
BENCHMARK(BM_SoundChurn)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench_report::Main<MedianTimes>(argc, argv, [&](MedianTimes& reporter, std::FILE* out) {
        const double actor = reporter.seconds["BM_SpawnActor/repeats:5"];
        const double effect = reporter.seconds["BM_SpawnEffect/repeats:5"];
        if (actor > 0 && effect > 0)
            std::fprintf(out, "per second of battle (20 actors, 100 effects): %.1f us\n",
                         (20 * actor + 100 * effect) * 1e6);
    });
}
