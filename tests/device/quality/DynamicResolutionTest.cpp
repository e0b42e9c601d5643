#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/quality/DeviceTool.h"
#include "device/quality/DynamicResolution.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

namespace {

class DynamicResolutionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DeviceTool::ResetClassState();
        DynamicResolution::ResetClassState();
        engine::Application::Get().device.screenWidth = 1625;
        engine::Application::Get().device.screenHeight = 750;
    }
    void TearDown() override {
        runtime.DestroyAllRoots();
        engine::Application::Get().Reset();
        DeviceTool::ResetClassState();
        DynamicResolution::ResetClassState();
    }
    static std::string Screen() {
        return std::to_string(DeviceTool::RealWidth()) + "x" + std::to_string(DeviceTool::RealHeight());
    }
    // Runs the seconds at the frame length and gives each new screen size in turn.
    std::vector<std::string> Run(float seconds, float frame) {
        std::vector<std::string> sizes;
        std::string last = Screen();
        for (int i = 0; i < static_cast<int>(seconds / frame); ++i) {
            runtime.Frame(frame);
            if (Screen() != last) sizes.push_back(last = Screen());
        }
        return sizes;
    }

    testing_support::TestRuntime runtime;
    engine::LogCapture logs;
};

}  // namespace

TEST_F(DynamicResolutionTest, TheMinimumIsAFractionOfTheMaximum) {
    DynamicResolution::SetMaxSize(1625, 750);
    EXPECT_EQ(DynamicResolution::minimalwidth, 1121);
    EXPECT_EQ(DynamicResolution::minimalheight, 517);
    DynamicResolution::SetMaxSize(1920, 1080);
    EXPECT_EQ(DynamicResolution::minimalwidth, 1324);
    EXPECT_EQ(DynamicResolution::minimalheight, 745);
}

// Evaluated every two seconds without end and applied at once: a poor frame rate steps the size
// down to the minimum (the first step deeper), a good one back up to the maximum.
TEST_F(DynamicResolutionTest, ThePoorRateStepsDownAndTheGoodRateStepsBackUp) {
    DynamicResolution::SetMaxSize(1625, 750);
    auto* dr = engine::SceneObject::Create("DynamicResolution")->Add<DynamicResolution>();
    dr->OnlyOnSceneChange = false;
    dr->BasedOnSceneAvg = false;
    dr->InvokeRecursively = -1;
    runtime.Frame(0.05f);  // starts: the first evaluation two seconds on
    EXPECT_EQ(Run(10.5f, 0.05f), (std::vector<std::string>{"1332x615", "1225x565", "1127x519", "1121x517"}));
    EXPECT_EQ(dr->CurrentFps(), 20);
    EXPECT_EQ(Run(10.5f, 1.0f / 60),
              (std::vector<std::string>{"1233x568", "1356x624", "1491x686", "1625x750"}));
    EXPECT_TRUE(logs.Contains("Resolution:1121,517"));
}

// By default an evaluation that changes the size stops the evaluations, and the size reaches the
// screen only at the next scene change.
TEST_F(DynamicResolutionTest, ByDefaultTheNewSizeWaitsForTheSceneChange) {
    DynamicResolution::SetMaxSize(1625, 750);
    auto* dr = engine::SceneObject::Create("DynamicResolution")->Add<DynamicResolution>();
    dr->BasedOnSceneAvg = false;
    runtime.Frame(0.05f);
    EXPECT_TRUE(Run(6.0f, 0.05f).empty());
    EXPECT_EQ(DynamicResolution::currentwidth, 1332);
    EXPECT_EQ(DynamicResolution::currentheight, 615);
    dr->SceneChange();
    EXPECT_EQ(Screen(), "1332x615");
}
