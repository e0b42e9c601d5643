// bench-libs: boot battle
// Ten cut-scene timelines of 50 commands each running at once, looping over their whole length so
// the run is steady: the cost of one rendered frame at 60 a second (the commands' own steps every
// frame, the timelines' frame steps every second frame through the timeline module), beside the
// same frame with no timeline. After a warm-up loop no frame may allocate. Allocations are counted
// by the global operator new of this program.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "CountingNew.h"
#include "battle/BattleServices.h"
#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/cutscene/CmtMotionCommands.h"
#include "battle/cutscene/CmtTimeScale.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "boot/ClientBoot.h"
#include "device/timers/FrameActionModule.h"
#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/ManagerNames.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "shell/game/GameModule.h"
#include "support/ShellState.h"
#include "support/TestRuntime.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A game manager with the timeline module and the battle library's services.
struct Client {
    Client() {
        engine::Log::SetConsoleEnabled(false);
        testing_support::ResetShellState();
        boot::RegisterComponentTypes();
        InstallBattleServices();
        GameModuleFactories::Install("TimelineModule", [] { return std::make_shared<FrameActionModule>(); });
        engine::SceneObject::Create(ManagerNames::GameManager);
        GameFacade::Instance().RegisterManager<ClientFramework::GameManager>(ManagerNames::GameManager);
        runtime.Frame(kFrame);
    }
    ~Client() {
        runtime.DestroyAllRoots();
        testing_support::ResetShellState();
    }
    testing_support::TestRuntime runtime;
};

engine::SceneObject* Actor(const char* name, engine::Vector3 at) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->GetTransform().SetPosition(at);
    o->Add<ZarvoActorCtrl>();
    engine::SceneObject::Create("Root")->GetTransform().SetParent(&o->GetTransform(), false);
    return o;
}

// A timeline of 50 commands over 10 s (moves, turns, spins, scaling and a slow motion), looping.
void MakeTimeline(int index) {
    engine::SceneObject* owner = Actor("Owner", {static_cast<float>(index), 0, 0});
    engine::SceneObject* target = Actor("Target", {static_cast<float>(index), 0, 8});
    engine::SceneObject* root = engine::SceneObject::Create("Skill");
    auto* timeline = root->Add<ZarvoCmtTimeLineCtrl>();
    timeline->Length = 300;
    timeline->IsLoop = true;
    timeline->LoopStart = 0;
    timeline->LoopEnd = 299;
    for (int i = 0; i < 50; ++i) {
        engine::SceneObject* node = engine::SceneObject::Create("Cmt");
        node->GetTransform().SetParent(&root->GetTransform(), false);
        CmtBase* c = nullptr;
        switch (i % 5) {
            case 0: {
                auto* move = node->Add<CmtMoveCurrent>();
                move->PosType = MovePosType::TARGET_NODE_FACING_OWNER;
                c = move;
                break;
            }
            case 1:
                c = node->Add<CmtReturn>();
                break;
            case 2: {
                auto* turn = node->Add<CmtTurnTo>();
                turn->FirstTime = turn->ThirdTime = 0.2f;
                c = turn;
                break;
            }
            case 3:
                c = node->Add<CmtScale>();
                break;
            default: {
                auto* slow = node->Add<CmtTimeScale>();
                slow->TimeScaleRate = 0.9f;
                c = slow;
                break;
            }
        }
        c->Start = static_cast<float>(i) * 0.19f;
        c->End = c->Start + 0.8f;
    }
    timeline->SetReleaseFunc([](engine::SceneObject*) { return true; });
    timeline->Initialize(owner, target, PlayTimeLineMode::IMMEDIATE, false, CameraAnimMode::PLAY);
}

void BM_TimelinesFrame(benchmark::State& state) {
    Client client;
    for (int64_t i = 0; i < state.range(0); ++i)
        MakeTimeline(static_cast<int>(i));
    // Warm-up: two full loops of every timeline, so every command has run and every list its size.
    client.runtime.Frames(2 * 600, kFrame);
    const uint64_t before = g_allocations.load();
    for (auto _ : state)
        client.runtime.Frame(kFrame);
    const uint64_t allocations = g_allocations.load() - before;
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["commands"] = static_cast<double>(state.range(0) * 50);
}
BENCHMARK(BM_TimelinesFrame)
    ->Arg(0)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
