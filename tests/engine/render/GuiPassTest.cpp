/*
 * Checks that labels drawn in a component's OnGuiPass are recorded afresh each frame, and that
 * labels drawn at other times are logged as errors instead. Overlay makes the static
 * GuiPass::Label calls while the runtime runs a frame; the tests then read the record from the
 * fixture's gui, which is the current pass.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/GuiPass.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

struct Overlay : Component {
    bool draw = true;
    void OnUpdate() override {
        if (misplaced) GuiPass::Label({0, 0, 10, 10}, "in update");
    }
    void OnGuiPass() override {
        if (!draw) return;
        GuiPass::Label({10, 120, 960, 50}, "status");
        GuiPass::Label({10, 10, 300, 50}, "12.50", GuiStyle{30, Color(0, 1, 1, 1)});
    }
    bool misplaced = false;
};

class GuiPassTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    testing_support::TestRuntime rt;
    // Declared after rt, so it is built on a live runtime and destroyed before it.
    GuiPass gui{rt};
    LogCapture logs;
};

}  // namespace

TEST_F(GuiPassTest, EachFrameRecordsWhatItsPassDrew) {
    auto* overlay = SceneObject::Create("overlay")->Add<Overlay>();
    EXPECT_EQ(GuiPass::CurrentOrNull(), &gui);
    rt.Frame();
    ASSERT_EQ(gui.Labels().size(), 2u);
    const GuiLabel& status = gui.Labels()[0];
    EXPECT_EQ(status.rect, Rect(10, 120, 960, 50));
    EXPECT_EQ(status.text, "status");
    // This label was given no style, so it records the defaults.
    EXPECT_EQ(status.fontSize, 0);
    EXPECT_EQ(status.color, Color::white);
    const GuiLabel& clock = gui.Labels()[1];
    EXPECT_EQ(clock.fontSize, 30);
    EXPECT_EQ(clock.color, Color(0, 1, 1, 1));
    EXPECT_EQ(gui.Frame(), 1);
    rt.Frame();
    EXPECT_EQ(gui.Labels().size(), 2u) << "a new record each frame, not an accumulation";

    overlay->draw = false;
    rt.Frame();
    EXPECT_TRUE(gui.Labels().empty());
    EXPECT_EQ(gui.Frame(), 3);
}

TEST_F(GuiPassTest, LabelsOutsideTheGuiPassAreRefused) {
    auto* overlay = SceneObject::Create("overlay")->Add<Overlay>();
    // With the regular labels off, any recorded label would be a misplaced one.
    overlay->draw = false;
    overlay->misplaced = true;
    rt.Frame();
    GuiPass::Label({0, 0, 1, 1}, "between frames");
    EXPECT_TRUE(gui.Labels().empty());
    // One from OnUpdate in the single frame, one from the call after it.
    EXPECT_EQ(logs.Count(LogLevel::Error), 2u);
}
