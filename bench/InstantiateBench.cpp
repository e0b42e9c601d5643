// bench-libs: engine
#include <benchmark/benchmark.h>

#include "engine/assets/Asset.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"

using namespace engine;

namespace {

struct Widget : Component {
    int value = 0;
    std::string label;
    Handle<SceneObject> target;
};

// A root with 9 groups of 10 leaves plus the groups themselves: 100 objects, each with a widget
// holding two settings and a reference to the root.
nlohmann::json HundredObjects() {
    auto widget = [](int i) {
        return nlohmann::json{
            {"type", "Bench.Widget"},
            {"fields", {{"value", i}, {"label", "w" + std::to_string(i)}, {"target", {{"$ref", 1}}}}}};
    };
    nlohmann::json root = {
        {"name", "Root"}, {"id", 1}, {"components", {widget(0)}}, {"children", nlohmann::json::array()}};
    int n = 1;
    for (int g = 0; g < 9; ++g) {
        nlohmann::json group = {{"name", "G" + std::to_string(g)},
                                {"position", {g, 0, 0}},
                                {"components", {widget(n++)}},
                                {"children", nlohmann::json::array()}};
        for (int l = 0; l < 10 && n < 100; ++l)
            group["children"].push_back({{"name", "L" + std::to_string(l)}, {"components", {widget(n++)}}});
        root["children"].push_back(group);
    }
    return {{"format", 1}, {"root", root}};
}

void Setup() {
    Log::SetConsoleEnabled(false);
    ComponentRegistry::Get()
        .Register<Widget>("Bench.Widget")
        .Field("value", &Widget::value)
        .Field("label", &Widget::label)
        .Ref("target", &Widget::target);
}

// Times make() of a 100-object tree; the copies are destroyed outside the timing.
template <class Make>
void Measure(benchmark::State& state, Runtime& rt, Make make) {
    for (auto _ : state) {
        SceneObject* o = make();
        state.PauseTiming();
        rt.DestroyNow(o);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}

// From a parsed template (the usual case: a template asset instantiated many times).
void BM_InstantiateParsedTemplate100(benchmark::State& state) {
    Setup();
    Runtime rt;
    Template t = *Template::FromJson("Hundred", HundredObjects());
    Measure(state, rt, [&] { return Instantiate(t); });
}
BENCHMARK(BM_InstantiateParsedTemplate100)->Unit(benchmark::kMicrosecond);

// From the template asset, parsing its document each time.
void BM_InstantiateTemplateAsset100(benchmark::State& state) {
    Setup();
    Runtime rt;
    JsonAsset asset(AssetKind::Template, "Hundred", HundredObjects());
    Measure(state, rt, [&] { return Instantiate(asset); });
}
BENCHMARK(BM_InstantiateTemplateAsset100)->Unit(benchmark::kMicrosecond);

// A copy of a live tree of 100 objects.
void BM_CopyLiveObject100(benchmark::State& state) {
    Setup();
    Runtime rt;
    SceneObject* original = Instantiate(*Template::FromJson("Hundred", HundredObjects()));
    Measure(state, rt, [&] { return Instantiate(*original); });
}
BENCHMARK(BM_CopyLiveObject100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
