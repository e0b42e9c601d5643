// bench-libs: boot scenes battle resources packer
// A town of walking dolls: each doll of the demo actor M001 walks back and forth across a 100 x 100
// floor on the navigation mesh with its movement controller, its model playing the actor's walk
// and idle clips through its actor controller, its name plate and its head words placed and
// view-tested every frame under the camera module's camera, beside the same dolls walking alone.
// The actor, the hero's model and the three bubble templates are the demo content's, packed into
// bundles and read through the bundle module (PackedBundles.h), as the client reads them.
// Per size (100 and 300 dolls), 1,000 frames after 1,000 warm ones: the mean and 99th percentile of
// the frame time, the time per doll, and the allocations per frame once warm (counted by every
// allocation function, CountingNew.h). Five repetitions in random interleaving; the spread shows in
// their aggregates, and a "ratio:" line per size gives the cost of the plates and words over the
// walking alone from the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchBrief.h"
#include "CountingNew.h"
#include "PackedBundles.h"
#include "battle/BattleServices.h"
#include "boot/ClientBoot.h"
#include "camera/module/CameraModule.h"
#include "engine/anim/Animation.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSource.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/facade/ResourceManager.h"
#include "resources/pools/PoolModule.h"
#include "scenes/town/BubbleInfo.h"
#include "scenes/town/PlayerMoveController.h"
#include "scenes/town/SceneDollBase.h"
#include "shell/LuaHelper.h"
#include "shell/ManagerNames.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "shell/game/GameModule.h"
#include "support/BenchAnchor.h"
#include "support/ShellState.h"
#include "support/TestRuntime.h"
#include "tools/packer/NavMeshBaker.h"
#include "ui/preview/DollControl.h"

namespace {

using namespace engine;

constexpr const char* kWalkClip = "Ani_M001_Run_01";
constexpr const char* kIdleClip = "Ani_M001_Idle_01";

// The sizes and the frames of each half, small in the test build's brief run.
const int kFewDolls = bench_brief::Size(100, 4), kManyDolls = bench_brief::Size(300, 8);
const int kFrames = bench_brief::Size(1000, 20);

class Scene : public SceneDollBase {
  public:
    using SceneDollBase::CreateSceneDoll;
};

struct Town {
    Town(int dolls, bool bubbles) { ready = Build(dolls, bubbles); }
    bool Build(int dolls, bool bubbles) {
        Log::SetConsoleEnabled(false);
        Application::Get().device.screenWidth = 1334;
        Application::Get().device.screenHeight = 750;
        testing_support::ResetShellState();
        ClientFramework::ResourceManager::ResetClassState();
        boot::RegisterComponentTypes();
        // The actor controllers on the dolls' models and the scenes' way to their clips.
        InstallBattleServices();
        GameModuleFactories::Install("PoolModule", [] { return std::make_shared<PoolModule>(); });
        SceneObject::Create(ManagerNames::GameManager);
        GameFacade::Instance().RegisterManager<ClientFramework::GameManager>(ManagerNames::GameManager);
        ClientFramework::LuaHelper::GetGameManager()->AddGameModule(CameraModule::kName,
                                                                    std::make_shared<CameraModule>());
        if (!Pack()) return false;
        SceneObject* eye = SceneObject::Create("MainCamera");
        eye->SetTag("MainCamera");
        eye->Add<Camera>();
        eye->GetTransform().SetPosition({0, 40, -70});
        eye->GetTransform().SetRotation(Quaternion::Euler(35, 0, 0));
        SceneObject* floor = SceneObject::Create("floor");
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->Add<NavSource>()->size = {100, 1, 100};
        auto* surface = SceneObject::Create("navigation")->Add<NavMeshSurface>();
        surface->settings.agentRadius = 0.3f;
        surface->settings.cellSize = 0.4f;
        if (!BakeSurfaceNow(*surface)) return Fail("the floor's navigation mesh did not bake");
        scene = SceneObject::Create("Town")->Add<Scene>();
        for (int i = 0; i < dolls; ++i) {
            const float x = -45.0f + static_cast<float>(i % 30) * 3.0f;
            const float z = -45.0f + static_cast<float>(i / 30) * 3.0f;
            DollControl* doll =
                scene->CreateSceneDoll("M001", 100, "OtherPlayer_" + std::to_string(i), nullptr, {x, 0, z},
                                       DollTypeEnum::OtherPlayer, true, false, true, nullptr);
            auto* move = doll->Owner().Add<PlayerMoveController>();
            move->Init();
            move->SetPlayerSpeed(8, 8);
            move->SetStopDistance(1);
            if (bubbles) {
                move->SetPlayerName("Player " + std::to_string(i), true, 120, 0.1f);
                move->SetPlayerHeadWord("Hello from the plaza", 0, true, false, 120, 0.1f);
            }
            // Back and forth across the floor: each arrival sends it to the other side.
            move->StopMoveFunc = [](PlayerMoveController* c, const Vector3& at, SceneObject*) {
                c->GotoTarget({at.x, 0, at.z > 0 ? -45.0f : 45.0f}, false);
            };
            dollControls.push_back(doll);
            moves.push_back(move);
        }
        // The models and the bubble templates load from their bundles over the next frames.
        for (int i = 0; i < 200 && !Loaded(bubbles); ++i)
            rt.Frame(1 / 30.0f);
        if (!Loaded(bubbles))
            return Fail(bubbles ? "the dolls' models or their bubbles did not load from their bundles"
                                : "the dolls' models did not load from their bundle");
        for (PlayerMoveController* m : moves) {
            const Vector3 at = m->GetTransform().Position();
            m->GotoTarget({at.x, 0, 45}, false);
        }
        return true;
    }
    ~Town() {
        bundles.Close();
        BubbleInfo::ResetClassState();
        DollControl::ResetClassState();
        ClientFramework::ResourceManager::ResetClassState();
        testing_support::ResetShellState();
        Application::Get().Reset();
    }
    // The demo actor with the hero's model, and the bubbles, packed into their bundles and open.
    bool Pack() {
        const char* bubbles[] = {"ui_bubbleplayername_item", "ui_bubbleword_item", "ui_bubbleinfo_item"};
        std::unordered_map<std::string, std::string> templates = {{"m001", "actors.vbdl"}};
        bool copied = bundles.CopyWithReferences("actors.vbdl/M001.template.json");
        for (const char* bubble : bubbles) {
            copied = copied &&
                     bundles.CopyWithReferences(std::string("ui/bubbles.vbdl/") + bubble + ".template.json");
            templates[bubble] = "ui/bubbles.vbdl";
        }
        if (copied && bundles.Open(std::move(templates)) &&
            bundles.Preload({"actors.vbdl", "ui/bubbles.vbdl"}, rt))
            return true;
        return Fail(bundles.error());
    }
    // Every doll has its model with its actor controller and, with bubbles, a bubble shows.
    bool Loaded(bool bubbles) {
        for (DollControl* d : dollControls)
            if (!d->ModelObj() || !d->ActorCtrl()) return false;
        return !bubbles || BubbleInfo::LiveCount() > 0;
    }
    // The dolls whose model's Animation plays any of the clips.
    int Playing(std::initializer_list<const char*> clips) const {
        int n = 0;
        for (DollControl* d : dollControls) {
            const Animation* animation = d->AniCtrl();
            n += animation && std::any_of(clips.begin(), clips.end(),
                                          [&](const char* c) { return animation->IsPlaying(c); });
        }
        return n;
    }
    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }

    testing_support::TestRuntime rt;
    PackedBundles bundles;  // closed before the runtime goes
    Scene* scene = nullptr;
    std::vector<DollControl*> dollControls;
    std::vector<PlayerMoveController*> moves;
    bool ready = false;
    std::string error;
};

void BM_TownFrames(benchmark::State& state) {
    const int dolls = static_cast<int>(state.range(0));
    const bool bubbles = state.range(1) != 0;
    double mean = 0, p99 = 0, allocs = 0;
    size_t shown = 0;
    int walking = 0, animated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto town = std::make_unique<Town>(dolls, bubbles);
        if (!town->ready) return state.SkipWithError(town->error.c_str());
        // The kept lists of the frame (the record's items, the canvas pass's queues, the meshes
        // built) grow to their most only as the dolls come into and out of view over their walks.
        for (int i = 0; i < kFrames; ++i)
            town->rt.Frame(1 / 30.0f);
        state.ResumeTiming();
        std::vector<double> times;
        times.reserve(static_cast<size_t>(kFrames));
        const uint64_t before = g_allocations.load();
        for (int i = 0; i < kFrames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            town->rt.Frame(1 / 30.0f);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        allocs = static_cast<double>(g_allocations.load() - before) / static_cast<double>(kFrames);
        state.PauseTiming();
        shown = BubbleInfo::LiveCount();
        walking = town->Playing({kWalkClip});
        animated = town->Playing({kWalkClip, kIdleClip});
        double sum = 0;
        for (double t : times)
            sum += t;
        mean = sum / static_cast<double>(times.size());
        std::sort(times.begin(), times.end());
        p99 = times[static_cast<size_t>(0.99 * static_cast<double>(times.size() - 1))];
        town.reset();
        state.ResumeTiming();
    }
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = p99;
    state.counters["us_per_doll"] = mean * 1000.0 / dolls;
    state.counters["allocs_per_frame"] = allocs;
    state.counters["bubbles"] = static_cast<double>(shown);
    state.counters["walking"] = walking;
    // Between two walks a doll stands for a moment in its idle clip; none plays nothing.
    if (walking == 0 || animated != dolls)
        state.SkipWithError("the dolls do not play their walk and idle clips");
    if (bubbles && shown == 0) state.SkipWithError("no name plate or head words showed");
}
// Second argument: with name plates and head words (1) or the walking alone (0).
BENCHMARK(BM_TownFrames)
    ->Args({kFewDolls, 1})
    ->Args({kFewDolls, 0})
    ->Args({kManyDolls, 1})
    ->Args({kManyDolls, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

std::string Case(int dolls, bool bubbles) {
    return "BM_TownFrames/" + std::to_string(dolls) + (bubbles ? "/1" : "/0") + "/iterations:1";
}

}  // namespace

int main(int argc, char** argv) {
    return bench_anchor::Main(argc, argv,
                              {{Case(kFewDolls, true), Case(kFewDolls, false), false},
                               {Case(kManyDolls, true), Case(kManyDolls, false), false}});
}
