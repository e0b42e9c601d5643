// bench-libs: engine
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchMedians.h"
#include "engine/app/Application.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/render/GlyphFace.h"
#include "engine/render/Raster.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// One 1334 x 750 frame of a panel: a full-screen backdrop, 200 icons of 24 to 96 pixels from
// 64 x 64 textures, and 50 labels of mixed Latin and CJK text, on a screen-overlay canvas.
struct Panel {
    Panel() {
        Application::Get().device.screenWidth = 1334;
        Application::Get().device.screenHeight = 750;
        SceneObject* root = SceneObject::Create("Panel");
        root->Add<Canvas>();
        auto texture = std::make_shared<Texture>("Icons", 64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                texture->SetPixel(x, y, Color32(uint8_t(x * 4), uint8_t(y * 4), 128, uint8_t(128 + x + y)));
        SpriteShape shape;
        shape.rect = Rect(0, 0, 64, 64);
        auto sprite = std::make_shared<Sprite>("Icon", texture, shape);
        auto place = [&](Vector2 at, Vector2 size) -> SceneObject& {
            SceneObject* o = SceneObject::Create("Node");
            auto* r = o->Add<RectTransform>();
            r->SetParent(&root->GetTransform(), false);
            r->SetPlacement({0, 0}, {0, 0}, at, size, {0, 0});
            return *o;
        };
        place({0, 0}, {1334, 750}).Add<Image>()->SetColor(Color(0.2f, 0.2f, 0.3f, 1));
        for (int i = 0; i < 200; ++i) {
            const float side = float(24 + (i * 37) % 73);
            auto* image = place({float((i * 97) % 1240), float((i * 53) % 650)}, {side, side}).Add<Image>();
            image->SetSprite(sprite);
        }
        for (int i = 0; i < 50; ++i) {
            auto* text = place({float((i * 131) % 1100), float((i * 71) % 700)}, {240, 30}).Add<Text>();
            text->SetFont(Font::Default());
            text->SetFontSize(20);
            text->SetText("Level " + std::to_string(i) + " \xE7\xAD\x89\xE7\xBA\xA7\xE5\xA5\x96\xE5\x8A\xB1");
        }
    }
};

void BM_RasteriseFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    testing_support::TestRuntime rt;
    Panel panel;
    rt.Frame();
    const FrameRecord& record = RenderSystem::Current().LastFrame();
    Texture screen("Screen", 1334, 750);
    const std::vector<Color32> black(size_t(1334) * 750, Color32(0, 0, 0, 255));
    for (auto _ : state) {
        screen.SetPixels32(black);
        Raster::DrawOverlay(record.overlay, screen);
        benchmark::DoNotOptimize(screen.Pixels().data());
    }
    state.counters["batches"] = double(record.overlay.empty() ? 0 : record.overlay[0].batches.size());
}
BENCHMARK(BM_RasteriseFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianTimes reporter;
    std::FILE* out = reporter.Comparisons();
    std::string error;
    if (!GlyphFace::Shared(&error)) std::fprintf(out, "(texts are not drawn: %s)\n", error.c_str());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fprintf(out, "\n1334 x 750 frame, 200 images and 50 texts: %.2f ms\n", reporter.seconds["BM_RasteriseFrame"] * 1e3);
    benchmark::Shutdown();
    return 0;
}
