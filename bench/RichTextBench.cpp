// bench-libs: ui resources engine
// The emoji text rebuilt: a 200-character text with 5 links and 10 emoji set and laid out (its
// display text, the emoji pass and the link boxes); and the display text of texts made of n
// unclosed link tags, n = 1,000 and 10,000, whose cost must grow linearly with n.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/SceneObject.h"
#include "support/FakeResourceBundles.h"
#include "support/TestRuntime.h"
#include "ui/text/EmojiConfig.h"
#include "ui/text/EmojiText.h"

namespace {

struct Scene {
    Scene() {
        engine::Log::SetConsoleEnabled(false);
        bundles->files["Config/ui/UIEmojiConfig.json"] = R"([{"Key": "[e1]", "X": 0, "Y": 0, "Size": 0.1}])";
        ResourceBundles::Set(bundles);
        engine::SceneObject* root = engine::SceneObject::Create("Canvas");
        root->Add<engine::Canvas>();
        engine::SceneObject* o = engine::SceneObject::Create("Label");
        auto* r = o->Add<engine::RectTransform>();
        r->SetParent(&root->GetTransform(), false);
        r->SetSizeDelta({600, 400});
        text = o->Add<EmojiText>();
        text->IsHandleHref = true;
        text->SetFontSize(20);
    }
    ~Scene() {
        EmojiConfig::ResetClassState();
        ResourceBundles::Set(nullptr);
    }
    testing_support::TestRuntime rt;
    std::shared_ptr<FakeResourceBundles> bundles = std::make_shared<FakeResourceBundles>();
    EmojiText* text = nullptr;
};

// 5 links and 10 emoji in 200 characters of text (37 characters each, the rest plain).
std::string RichText() {
    std::string s;
    for (int i = 0; i < 5; ++i)
        s += "ab [e1] cd [e1] <a href=id" + std::to_string(i) + ">link</a> ";
    s.resize(200, 'x');
    return s;
}

void BM_EmojiTextRebuild(benchmark::State& state) {
    Scene scene;
    const std::string a = RichText(), b = a + " ";
    bool flip = false;
    for (auto _ : state) {
        scene.text->SetText((flip = !flip) ? a : b);
        engine::UiSystem::Current().RunCanvasPass();
    }
    state.counters["links"] = static_cast<double>(scene.text->HrefInfos().size());
    state.counters["vertices"] = static_cast<double>(scene.text->Mesh()->vertices.size());
}
BENCHMARK(BM_EmojiTextRebuild)->Unit(benchmark::kMicrosecond);

void BM_UnclosedLinkTags(benchmark::State& state) {
    Scene scene;
    std::string s;
    for (int64_t i = 0; i < state.range(0); ++i)
        s += "<a href=x>[e1";
    scene.text->SetText(s);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.text->GetOutputText());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnclosedLinkTags)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
