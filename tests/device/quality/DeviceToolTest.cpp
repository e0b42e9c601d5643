#include <gtest/gtest.h>

#include "device/quality/DeviceTool.h"
#include "device/quality/DynamicResolution.h"
#include "engine/app/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "support/TestRuntime.h"

namespace {

class DeviceToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DeviceTool::ResetClassState();
        DynamicResolution::ResetClassState();
        Screen(2400, 1080);
    }
    void TearDown() override {
        engine::QualitySettings::antiAliasing = kept.antiAliasing;
        engine::QualitySettings::masterTextureLimit = kept.textureLimit;
        engine::QualitySettings::graphicsTier = kept.tier;
        engine::Shader::SetGlobalMaximumLOD(kept.lod);
        engine::Application::Get().Reset();
        DeviceTool::ResetClassState();
        DynamicResolution::ResetClassState();
    }
    static void Screen(int w, int h) {
        engine::Application::Get().device.screenWidth = w;
        engine::Application::Get().device.screenHeight = h;
    }
    testing_support::TestRuntime runtime;
    struct Kept {
        int antiAliasing = engine::QualitySettings::antiAliasing;
        int textureLimit = engine::QualitySettings::masterTextureLimit;
        int tier = engine::QualitySettings::graphicsTier;
        int lod = engine::Shader::GlobalMaximumLOD();
    } kept;
    engine::LogCapture logs;
};

}  // namespace

// Each quality level's reference size widened to the screen's aspect, never above the first
// resolution seen; the size becomes the dynamic resolution's maximum. Single precision, as on the
// device: 2400 / 1080 * 585 rounds up to 1301.
TEST_F(DeviceToolTest, ResolutionLevelsKeepTheAspectAndNeverExceedTheScreen) {
    struct Case {
        int level, width, height;
    };
    for (Case c : {Case{1, 1301, 585}, Case{2, 1667, 750}, Case{3, 2400, 1080}, Case{4, 2400, 1080}}) {
        SCOPED_TRACE(c.level);
        DeviceTool::ResolutionLevel(c.level);
        EXPECT_EQ(DeviceTool::TargetWidth(), c.width);
        EXPECT_EQ(DeviceTool::TargetHeight(), c.height);
        EXPECT_EQ(DynamicResolution::originalwidth, c.width);
        EXPECT_EQ(DeviceTool::RealWidth(), c.width);  // applied at once
    }
    EXPECT_TRUE(logs.Contains("RawResolution:(2400.0, 1080.0)"));
    EXPECT_TRUE(logs.Contains("ResolutionLevel:2"));
    EXPECT_TRUE(logs.Contains("Resolution:1667,750"));
    EXPECT_THROW(DeviceTool::ResolutionLevel(0), engine::Error);
    EXPECT_THROW(DeviceTool::ResolutionLevel(5), engine::Error);
}

// The stored target is applied again unless the screen matches it on both sides.
TEST_F(DeviceToolTest, KeepResolutionSkipsOnlyWhenBothSidesMatch) {
    DeviceTool::SetResolution(1600, 720);
    Screen(1600, 1080);  // the width matches, the height does not
    logs.Clear();
    DeviceTool::KeepResolution();
    EXPECT_EQ(DeviceTool::RealHeight(), 720);
    EXPECT_TRUE(logs.Contains("ResolutionScale:(1600.0, 720.0)"));
    logs.Clear();
    DeviceTool::KeepResolution();
    EXPECT_FALSE(logs.Contains("ResolutionScale"));
}

// A graphic level (1 best .. 4 lowest) sets the quality level's resolution, shader detail,
// anti-aliasing allowance, texture size and graphics tier; memory and the Android release classify
// the device.
TEST_F(DeviceToolTest, GraphicLevelsAndDeviceClasses) {
    engine::Application::Get().device.systemMemoryMB = 3000;
    DeviceTool::ApplyGraphicLevel(1);
    EXPECT_EQ(engine::Shader::GlobalMaximumLOD(), 300);
    EXPECT_EQ(DeviceTool::eAALevel(), AALevel::High);
    EXPECT_EQ(engine::QualitySettings::masterTextureLimit, 0);
    EXPECT_EQ(engine::QualitySettings::graphicsTier, 3);
    DeviceTool::EnableAntiAliasing(true);
    EXPECT_EQ(engine::QualitySettings::antiAliasing, 2);

    DeviceTool::ApplyGraphicLevel(4);
    EXPECT_EQ(engine::Shader::GlobalMaximumLOD(), 100);
    EXPECT_EQ(DeviceTool::eAALevel(), AALevel::Off);
    EXPECT_EQ(engine::QualitySettings::antiAliasing, 0);
    EXPECT_EQ(engine::QualitySettings::masterTextureLimit, 1);
    EXPECT_EQ(engine::QualitySettings::graphicsTier, 1);
    DeviceTool::EnableAntiAliasing(true);  // not allowed below the high level
    EXPECT_EQ(engine::QualitySettings::antiAliasing, 0);

    struct Case {
        int memory, sdk;
        DeviceLevel level;
    };
    for (Case c : {Case{3000, 0, DeviceLevel::High}, Case{2048, 0, DeviceLevel::Middle},
                   Case{1024, 0, DeviceLevel::Low}, Case{4096, 19, DeviceLevel::Low}}) {
        engine::Application::Get().device.systemMemoryMB = c.memory;
        DeviceTool::androidSdkLevel = c.sdk;
        EXPECT_EQ(DeviceTool::MemoryLevel(), c.level) << c.memory << " " << c.sdk;
    }
    for (auto [level, rate] : {std::pair{1, 60}, std::pair{2, 45}, std::pair{3, 30}}) {
        DeviceTool::ApplyFPSLevel(level);
        EXPECT_EQ(engine::Application::Get().targetFrameRate, rate);
    }
}
