// bench-libs: boot scenes packer
// A town of walking dolls: each doll walks back and forth across a 100 x 100 floor on the
// navigation mesh with its movement controller, its name plate and its head words placed and
// view-tested every frame under the camera module's camera, beside the same dolls walking alone.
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
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "CountingNew.h"
#include "support/BenchAnchor.h"
#include "boot/ClientBoot.h"
#include "camera/module/CameraModule.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSource.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/facade/ResourceManager.h"
#include "resources/pools/PoolModule.h"
#include "scenes/ScenesPorts.h"
#include "scenes/town/BubbleInfo.h"
#include "scenes/town/PlayerMoveController.h"
#include "scenes/town/SceneDollBase.h"
#include "shell/LuaHelper.h"
#include "shell/ManagerNames.h"
#include "shell/Port.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "shell/game/GameModule.h"
#include "support/FakeResourceBundles.h"
#include "support/ShellState.h"
#include "support/TestRuntime.h"
#include "tools/packer/NavMeshBaker.h"
#include "ui/preview/DollControl.h"

namespace {

using namespace engine;

nlohmann::json Node(const std::string& name, nlohmann::json components, nlohmann::json children = nlohmann::json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

// A bubble template whose text sits at the path.
std::shared_ptr<JsonAsset> BubbleTemplate(const std::string& name, const std::string& middle, const std::string& text) {
    nlohmann::json leaf = Node(text, {{{"type", "Text"}}});
    nlohmann::json inner = middle.empty() ? leaf : Node(middle, nlohmann::json::array(), {leaf});
    nlohmann::json doc = {{"format", 1},
                          {"root", Node(name, nlohmann::json::array(), {Node("Node_Bubble", nlohmann::json::array(), {inner})})}};
    return std::make_shared<JsonAsset>(AssetKind::Template, name, doc);
}

// The actor presentation as the dolls see it: the walk plays once started.
struct Actors : SceneActorPort {
    bool IsPlayingAnim(Component&, int32_t) override { return true; }
};

class Scene : public SceneDollBase {
  public:
    using SceneDollBase::CreateSceneDoll;
};

struct Town {
    Town(int dolls, bool bubbles) {
        Log::SetConsoleEnabled(false);
        Application::Get().device.screenWidth = 1334;
        Application::Get().device.screenHeight = 750;
        testing_support::ResetShellState();
        ClientFramework::ResourceManager::ResetClassState();
        ResourceBundles::Set(bundles);
        bundles->templates["Hero"] = CellTemplate("Hero");
        bundles->templates["UI_BubblePlayerName_Item"] = BubbleTemplate("UI_BubblePlayerName_Item", "", "Text_UserName");
        bundles->templates["UI_BubbleWord_Item"] = BubbleTemplate("UI_BubbleWord_Item", "Image_BG", "Text_Word");
        bundles->templates["UI_BubbleInfo_Item"] = CellTemplate("UI_BubbleInfo_Item");
        boot::RegisterComponentTypes();
        shell::Port<SceneActorPort>::Set(std::make_shared<Actors>());
        GameModuleFactories::Install("PoolModule", [] { return std::make_shared<PoolModule>(); });
        SceneObject::Create(ManagerNames::GameManager);
        GameFacade::Instance().RegisterManager<ClientFramework::GameManager>(ManagerNames::GameManager);
        ClientFramework::LuaHelper::GetGameManager()->AddGameModule(CameraModule::kName, std::make_shared<CameraModule>());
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
        BakeSurfaceNow(*surface);
        scene = SceneObject::Create("Town")->Add<Scene>();
        for (int i = 0; i < dolls; ++i) {
            const float x = -45.0f + static_cast<float>(i % 30) * 3.0f;
            const float z = -45.0f + static_cast<float>(i / 30) * 3.0f;
            DollControl* doll = scene->CreateSceneDoll("Hero", 100, "OtherPlayer_" + std::to_string(i), nullptr,
                                                       {x, 0, z}, DollTypeEnum::OtherPlayer, true, false, true,
                                                       nullptr);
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
            moves.push_back(move);
        }
        bundles->Complete();
        rt.Frame(1 / 30.0f);  // the template preload starts
        bundles->Complete();
        for (PlayerMoveController* m : moves) {
            const Vector3 at = m->GetTransform().Position();
            m->GotoTarget({at.x, 0, 45}, false);
        }
    }
    ~Town() {
        BubbleInfo::ResetClassState();
        DollControl::ResetClassState();
        ClientFramework::ResourceManager::ResetClassState();
        ResourceBundles::Set(nullptr);
        shell::Port<SceneActorPort>::Set(nullptr);
        testing_support::ResetShellState();
        Application::Get().Reset();
    }

    testing_support::TestRuntime rt;
    std::shared_ptr<FakeResourceBundles> bundles = std::make_shared<FakeResourceBundles>();
    Scene* scene = nullptr;
    std::vector<PlayerMoveController*> moves;
};

void BM_TownFrames(benchmark::State& state) {
    const int dolls = static_cast<int>(state.range(0));
    double mean = 0, p99 = 0, allocs = 0;
    size_t shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto town = std::make_unique<Town>(dolls, state.range(1) != 0);
        // The kept lists of the frame (the record's items, the canvas pass's queues, the meshes
        // built) grow to their most only as the dolls come into and out of view over their walks.
        for (int i = 0; i < 1000; ++i) town->rt.Frame(1 / 30.0f);
        state.ResumeTiming();
        std::vector<double> times;
        times.reserve(1000);
        const uint64_t before = g_allocations.load();
        for (int i = 0; i < 1000; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            town->rt.Frame(1 / 30.0f);
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        allocs = static_cast<double>(g_allocations.load() - before) / 1000.0;
        state.PauseTiming();
        shown = BubbleInfo::LiveCount();
        double sum = 0;
        for (double t : times) sum += t;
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
}
// Second argument: with name plates and head words (1) or the walking alone (0).
BENCHMARK(BM_TownFrames)
    ->Args({100, 1})
    ->Args({100, 0})
    ->Args({300, 1})
    ->Args({300, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_anchor::Main(argc, argv,
                              {{"BM_TownFrames/100/1/iterations:1", "BM_TownFrames/100/0/iterations:1", false},
                               {"BM_TownFrames/300/1/iterations:1", "BM_TownFrames/300/0/iterations:1", false}});
}
