// bench-libs: boot ui resources packer
// The HUD's per-frame costs: pooled combat texts from the demo battle panel, HP bars and billboards
// over moving fighters, dolls of the demo actor (its own Animation playing), and a best-fit text.
// The panel and the actor are the demo content's templates, packed into bundles and read through
// the bundle module. Allocations are counted with every allocation function (CountingNew.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CountingNew.h"
#include "PackedBundles.h"
#include "boot/ClientBoot.h"
#include "engine/anim/Animation.h"
#include "engine/app/Application.h"
#include "engine/assets/Instantiate.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "resources/facade/ResourceManager.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolModule.h"
#include "shell/ManagerNames.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "shell/game/GameModule.h"
#include "support/ShellState.h"
#include "support/TestRuntime.h"
#include "ui/hud/BattleTextPoolCtrl.h"
#include "ui/hud/HpBarFollow3DNorrel.h"
#include "ui/hud/LookAtCamera.h"
#include "ui/hud/TextHPValueCtrl.h"
#include "ui/preview/DollControl.h"
#include "ui/text/ShrinkText.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

// Allocations since a mark, per unit of work, as a counter.
struct AllocationMark {
    uint64_t at = g_allocations.load();
    double Per(double units) const {
        return static_cast<double>(g_allocations.load() - at) / std::max(1.0, units);
    }
};

// A running game manager with its pool registry over the packed demo bundles of the battle panel
// and the actor "M001", both open, and a main camera: what the HUD's pooled texts, bars and dolls
// need.
struct Battle {
    explicit Battle(TestRuntime& rt) {
        Log::SetConsoleEnabled(false);
        Application::Get().device.screenWidth = 1334;
        Application::Get().device.screenHeight = 750;
        testing_support::ResetShellState();
        ClientFramework::ResourceManager::ResetClassState();
        boot::RegisterComponentTypes();
        GameModuleFactories::Install("PoolModule", [] { return std::make_shared<PoolModule>(); });
        SceneObject::Create(ManagerNames::GameManager);
        GameFacade::Instance().RegisterManager<ClientFramework::GameManager>(ManagerNames::GameManager);
        SceneObject* eye = SceneObject::Create("MainCamera");
        eye->SetTag("MainCamera");
        eye->Add<Camera>();
        eye->GetTransform().SetPosition({0, 10, -20});
        ready = bundles.Copy("ui/panels.vbdl/ui_battle_panel.template.json") &&
                bundles.Copy("actors.vbdl/M001.template.json") && bundles.CopyHeroModel() &&
                bundles.Open({{"ui_battle_panel", "ui/panels.vbdl"}, {"m001", "actors.vbdl"}}) &&
                bundles.Preload({"ui/panels.vbdl", "actors.vbdl"}, rt);
    }
    ~Battle() {
        bundles.Close();
        DollControl::ResetClassState();
        ClientFramework::ResourceManager::ResetClassState();
        testing_support::ResetShellState();
        Application::Get().Reset();
    }
    // False (with the reason given to the benchmark) when the set-up failed.
    bool Ready(benchmark::State& state) const {
        if (!ready) state.SkipWithError(error.empty() ? bundles.error().c_str() : error.c_str());
        return ready;
    }
    PackedBundles bundles;
    bool ready = false;
    std::string error;
};

// The demo battle panel from its bundle under a canvas, its combat-text controller with the pool of
// the panel's "Text_Damage" (as the panel's script sets it up; released after 1 s), and 20 fighters
// in a row.
struct CombatTexts : Battle {
    explicit CombatTexts(TestRuntime& rt) : Battle(rt) {
        if (!ready) return;
        ready = false;
        engine::Object* panelTemplate = ClientFramework::ResourceManager::LoadPrefabSync("UI_Battle_Panel");
        auto* asset = dynamic_cast<engine::Asset*>(panelTemplate);
        if (!asset) {
            error = "UI_Battle_Panel did not load from ui/panels.vbdl";
            return;
        }
        SceneObject* ui = SceneObject::Create("UIRoot");
        ui->Add<Canvas>();
        SceneObject* panel = engine::Instantiate(*asset, &ui->GetTransform());
        ctrl = panel ? panel->Get<TextHPValueCtrl>() : nullptr;
        Transform* prefab = panel ? panel->GetTransform().FindChildPath("Text_Damage") : nullptr;
        if (!ctrl || !prefab) {
            error = "the battle panel has no TextHPValueCtrl or Text_Damage";
            return;
        }
        pool = ctrl->AddPool("Text_Damage", &prefab->Owner());
        ctrl->m_damageOffset = {0, 0.5f, 0};
        for (int i = 0; i < 20; ++i) {
            fighters.push_back(SceneObject::Create("Fighter"));
            fighters.back()->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        }
        ready = true;
    }
    void Burst(int count) {
        for (int i = 0; i < count; ++i)
            ctrl->DisplayText("Text_Damage", "-" + std::to_string(100 + i), fighters[i % fighters.size()],
                              true, false);
        ctrl->ResetDamageOffset();
    }
    TextHPValueCtrl* ctrl = nullptr;
    std::shared_ptr<GameBase::GameObjectPool> pool;
    std::vector<SceneObject*> fighters;
};

// A burst of 100 combat texts in one frame, then frames until they are back in their pool: after
// a first warm-up burst the pool serves every later one, so no object is created.
void BM_CombatTextBurst(benchmark::State& state) {
    TestRuntime rt;
    CombatTexts hud(rt);
    if (!hud.Ready(state)) return;
    hud.Burst(100);
    rt.Frames(60, 0.02f);  // warm-up: the pool grows to 100 and everything goes back
    const size_t objectsBefore = Runtime::Current().ObjectCount();
    const AllocationMark mark;
    for (auto _ : state) {
        hud.Burst(100);
        rt.Frames(55, 0.02f);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocs/burst"] = mark.Per(iterations);
    state.counters["allocs/frame"] = mark.Per(iterations * 55);
    state.counters["objectsCreatedAfterWarmUp"] =
        static_cast<double>(Runtime::Current().ObjectCount()) - static_cast<double>(objectsBefore);
    state.counters["activeAfter"] = hud.pool->GetActiveCount();
    if (Runtime::Current().ObjectCount() != objectsBefore || hud.pool->GetActiveCount() != 0)
        state.SkipWithError("the warm pool did not serve every burst, or its texts did not go back");
}
BENCHMARK(BM_CombatTextBurst)->Unit(benchmark::kMillisecond);

// One frame with 100 live combat texts (their delays running, the canvas pass done).
void BM_CombatTextsLiveFrame(benchmark::State& state) {
    TestRuntime rt;
    CombatTexts hud(rt);
    if (!hud.Ready(state)) return;
    hud.Burst(100);
    rt.Frame(0.0f);
    int frames = 0;
    uint64_t paused = 0;  // allocations of the untimed re-bursts, left out of the count
    const AllocationMark mark;
    for (auto _ : state) {
        rt.Frame(0.0001f);  // so short that the 100 stay alive for the whole run
        if (++frames == 5000) {
            state.PauseTiming();
            const uint64_t from = g_allocations.load();
            rt.Frames(60, 0.02f);
            hud.Burst(100);
            frames = 0;
            paused += g_allocations.load() - from;
            state.ResumeTiming();
        }
    }
    state.counters["allocs/frame"] =
        (mark.Per(1) - static_cast<double>(paused)) / std::max(1.0, static_cast<double>(state.iterations()));
    state.counters["live"] = hud.pool->GetActiveCount();
    if (hud.pool->GetActiveCount() != 100) state.SkipWithError("the 100 texts did not stay alive");
}
BENCHMARK(BM_CombatTextsLiveFrame)->Unit(benchmark::kMicrosecond);

constexpr const char* kIdle = "Ani_M001_Idle_01";

// 50 HP bars and 50 billboards over 50 moving fighters, and 10 dolls of the actor "M001" whose
// doll objects move, each model playing its looped idle clip on its own Animation: one frame.
void BM_FollowersFrame(benchmark::State& state) {
    TestRuntime rt;
    Battle battle(rt);
    if (!battle.Ready(state)) return;
    std::vector<SceneObject*> movers;
    for (int i = 0; i < 50; ++i) {
        SceneObject* fighter = SceneObject::Create("Fighter");
        fighter->GetTransform().SetPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
        SceneObject* bar = SceneObject::Create("HpBar");
        bar->GetTransform().SetParent(&fighter->GetTransform(), false);
        bar->Add<HpBarFollow3DNorrel>()->SetTransformOffset({0, 2, 0});
        SceneObject* sign = SceneObject::Create("Billboard");
        sign->GetTransform().SetParent(&fighter->GetTransform(), false);
        sign->Add<LookAtCamera>();
        movers.push_back(fighter);
    }
    std::vector<DollControl*> dolls;
    for (int i = 0; i < 10; ++i) {
        dolls.push_back(
            DollControl::CreateDoll("M001", 100, "Doll", nullptr, DollTypeEnum::Player, false, false, false));
        movers.push_back(&dolls.back()->Owner());
        engine::Animation* animation = dolls.back()->AniCtrl();
        if (!animation || !animation->Play(kIdle))
            return state.SkipWithError("a doll of M001 has no Animation with its idle clip");
        animation->State(kIdle)->wrapMode = engine::AnimationWrapMode::Loop;
    }
    rt.Frame(0.02f);
    int n = 0;
    const AllocationMark mark;
    for (auto _ : state) {
        const float step = (++n % 2) ? 0.01f : -0.01f;
        for (SceneObject* o : movers)
            o->GetTransform().SetPosition(o->GetTransform().Position() + Vector3(step, 0, step));
        rt.Frame(0.02f);
    }
    state.counters["allocs/frame"] = mark.Per(static_cast<double>(state.iterations()));
    int models = 0, animating = 0;
    for (DollControl* d : dolls) {
        models += d->ModelObj() != nullptr;
        animating += d->AniCtrl() && d->AniCtrl()->IsPlaying(kIdle);
    }
    if (animating != static_cast<int>(dolls.size())) state.SkipWithError("a doll's idle clip stopped");
    state.counters["bars"] = 50;
    state.counters["billboards"] = 50;
    state.counters["dollModels"] = models;
    state.counters["dollsAnimating"] = animating;
}
BENCHMARK(BM_FollowersFrame)->Unit(benchmark::kMicrosecond);

// ShrinkText with best fit from 60 down to 10 on a 500-character text that fits at no size: every
// size is laid out on each rebuild.
void BM_ShrinkTextNeverFits(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application::Get().device.screenWidth = 1334;
    Application::Get().device.screenHeight = 750;
    TestRuntime rt;
    SceneObject* root = SceneObject::Create("Canvas");
    root->Add<Canvas>();
    SceneObject* label = SceneObject::Create("Label");
    auto* rect = label->Add<RectTransform>();
    rect->SetParent(&root->GetTransform(), false);
    rect->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 60}, {0.5f, 0.5f});
    auto* text = label->Add<ShrinkText>();
    text->SetFont(Font::Default());
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMaxSize(60);
    text->SetResizeTextMinSize(10);
    UiSystem::Current().RunCanvasPass();
    const std::string a(500, 'x'), b = std::string(499, 'x') + "y";
    const int before = text->LayoutCount();
    int rebuilds = 0;
    const AllocationMark mark;
    for (auto _ : state) {
        text->SetText(++rebuilds % 2 ? a : b);
        UiSystem::Current().RunCanvasPass();
    }
    state.counters["allocs/rebuild"] = mark.Per(rebuilds);
    state.counters["layoutsPerRebuild"] = static_cast<double>(text->LayoutCount() - before) / rebuilds;
    Application::Get().Reset();
}
BENCHMARK(BM_ShrinkTextNeverFits)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
