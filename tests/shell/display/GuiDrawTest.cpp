#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/app/Application.h"
#include "engine/render/GlyphFace.h"
#include "engine/render/GuiPass.h"
#include "engine/render/RenderSystem.h"
#include "shell/display/DisplayHelpers.h"
#include "shell/framework/AppView.h"
#include "support/ShellFixture.h"

namespace {

using engine::Color32;
using engine::Rect;

Color32 At(int x, int yFromTop) {
    return engine::RenderSystem::Current().ScreenPixels()->GetPixel(x, yFromTop);
}

// A glyph pixel of a colour laid over black: the colour scaled by the glyph's coverage, mostly
// covered.
bool OfColour(Color32 p, engine::Color c) {
    const int top = std::max({int(p.r), int(p.g), int(p.b)});
    if (top < 128) return false;
    auto near = [&](int channel, float wanted) { return std::abs(channel - int(wanted * float(top))) <= 3; };
    return near(p.r, c.r) && near(p.g, c.g) && near(p.b, c.b);
}

bool Inside(const Rect& r, int x, int y) {
    return float(x) >= r.x && float(x) < r.xMax() && float(y) >= r.y && float(y) < r.yMax();
}

class GuiDraw : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Application::Get().device.screenWidth = kWidth;
        engine::Application::Get().device.screenHeight = kHeight;
    }
    static constexpr int kWidth = 1000, kHeight = 200;
    engine::GuiPass gui{runtime};
};

// Labels of the GUI pass are drawn over the screen: glyph pixels of the label's colour inside its
// rect, and nothing outside where the component draws.
TEST_F(GuiDraw, LabelsShowTheirTextInTheirColourInsideTheirRect) {
    std::string error;
    if (!engine::GlyphFace::Shared(&error)) GTEST_SKIP() << error;
    struct Case {
        const char* name;
        std::function<void()> make;
        Rect rect;  // where the label's text is
        engine::Color colour;
        Rect bounds;  // where everything the component draws lies
    };
    const Case cases[] = {
        {"progress text",
         [] {
             engine::SceneObject::Create("GlobalGenerator")->Add<AppView>()->UpdateMessage("Downloading 42%");
         },
         Rect(10, 120, 960, 50), engine::Color::white, Rect(10, 0, 960, 170)},
        {"on-screen log",
         [] {
             DebugLog::SetEnableState(true, false);
             engine::SceneObject::Create("Log")->Add<DebugLog>()->SetShowMsgOnScreen(true);
             DebugLog::Log("hello");
         },
         Rect(0, 30, 400, 700), engine::Color::green, Rect(0, 30, 400, 700)},
        {"clock", [] { engine::SceneObject::Create("Clock")->Add<Clock>(); }, Rect(10, 10, 300, 50),
         engine::Color(0, 1, 1, 1), Rect(10, 10, 300, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        runtime.Frame(0.25f);
        int inked = 0, strays = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Color32 p = At(x, y);
                if (Inside(c.rect, x, y) && OfColour(p, c.colour)) ++inked;
                if (!Inside(c.bounds, x, y) && p != Color32(0, 0, 0, 255)) ++strays;
            }
        EXPECT_GT(inked, 20);
        EXPECT_EQ(strays, 0);
        runtime.DestroyAllRoots();
        Clean();
    }
}

// A screen drawn in every frame shows the labels of that frame's GUI pass, not the one before.
TEST_F(GuiDraw, AScreenDrawnEveryFrameShowsThatFramesLabels) {
    std::string error;
    if (!engine::GlyphFace::Shared(&error)) GTEST_SKIP() << error;
    engine::RenderSystem::drawEveryFrame = true;
    engine::SceneObject::Create("Clock")->Add<Clock>();
    runtime.Frame(0.25f);
    auto ink = [] {
        int n = 0;
        for (int y = 10; y < 60; ++y)
            for (int x = 10; x < 310; ++x)
                n += At(x, y) != Color32(0, 0, 0, 255);
        return n;
    };
    const int first = ink();
    runtime.DestroyAllRoots();
    runtime.Frame(0.25f);
    const int after = ink();
    engine::RenderSystem::drawEveryFrame = false;
    EXPECT_GT(first, 20);
    EXPECT_EQ(after, 0);
}

}  // namespace
