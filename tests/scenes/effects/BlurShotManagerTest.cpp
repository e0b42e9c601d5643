/*
 * Checks the blurred screen capture that is shown behind a panel, from its pixels to its use by
 * scripts. The blur is compared with a plain computation on the CPU, and the other tests follow
 * the order of use: Snapshot takes and blurs a capture, Mount puts it behind a target's children,
 * and Remove lets go of both. Except in the pixel test, the work goes through one shared instance,
 * so its class state is reset around each test. Screen sizes are set on the application's device,
 * which decides the size of a capture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "boot/ClientBoot.h"
#include "engine/app/Application.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Material.h"
#include "engine/io/Files.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "scenes/effects/BlurShotManager.h"
#include "support/ScriptFixture.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

namespace {

using Pixels = std::vector<engine::Color32>;

// The blur as its passes are meant, written out plainly: a copy, then per iteration a vertical and
// a horizontal pass of weights 1/4, 1/2, 1/4 at 1 + round(spread / 2^downSample + i) texels,
// edges clamped.
Pixels ReferenceBlur(Pixels in, int w, int h, const BlurShotManager::BlurSetting& s) {
    // One pass along one axis. It reads from src and writes to a new image, so pixels already
    // blurred do not feed into their neighbours.
    auto pass = [&](const Pixels& src, int reach, bool vertical) {
        Pixels out(src.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum[4] = {0, 0, 0, 0};
                for (auto [d, weight] : {std::pair{-reach, 1}, std::pair{0, 2}, std::pair{reach, 1}}) {
                    // Clamping repeats the edge pixel: at x = 8 of a width of 9, a reach of 5 asks
                    // for 13 and reads 8.
                    const int px = vertical ? x : std::min(std::max(x + d, 0), w - 1);
                    const int py = vertical ? std::min(std::max(y + d, 0), h - 1) : y;
                    const engine::Color32 c = src[py * w + px];
                    sum[0] += weight * c.r, sum[1] += weight * c.g, sum[2] += weight * c.b,
                        sum[3] += weight * c.a;
                }
                // Adding 2 before dividing by 4 rounds to the nearest value. For the white pixel
                // of the test image, a vertical pass of reach 1 gives red 80 + 2 * 255 + 80 = 670,
                // and 672 / 4 = 168.
                out[y * w + x] = engine::Color32(uint8_t((sum[0] + 2) / 4), uint8_t((sum[1] + 2) / 4),
                                                 uint8_t((sum[2] + 2) / 4), uint8_t((sum[3] + 2) / 4));
            }
        return out;
    };
    // The down-sample only scales the spread here; the image keeps its size.
    const float scale = 1.0f / float(1 << s.DownSample);
    for (int i = 0; i < s.Iterations; ++i) {
        // The reach grows with each iteration. Down-sample 1 and spread 2.5 give 1.25, 2.25 and
        // 3.25 for i = 0, 1 and 2, which round to 1, 2 and 3 and so reach 2, 3 and 4 texels.
        const int reach = 1 + int(std::lround(scale * s.BlurSpread + float(i)));
        in = pass(pass(in, reach, true), reach, false);
    }
    return in;
}

// Gives each test a fresh class state with the blur passes registered, on a runtime of its own.
class BlurShotManagerTest : public ::testing::Test {
  protected:
    // The passes are registered after the reset, so that they belong to the state the test starts
    // with.
    void SetUp() override {
        BlurShotManager::ResetClassState();
        BlurShotManager::RegisterBlurPasses();
    }
    // The application is reset as well, because tests change its screen size and data path. The
    // runtime is a member and is destroyed only after this, so it still exists while the class
    // state is dropped.
    void TearDown() override {
        BlurShotManager::ResetClassState();
        engine::Application::Get().Reset();
    }
    testing_support::TestRuntime runtime;
};

}  // namespace

// A known image blurred in place against the blur computed here; every temporary texture goes
// back to the pool.
TEST_F(BlurShotManagerTest, TheBlurredPixelsOfAKnownImage) {
    // Width and height differ, and red follows x while green follows y, so swapped axes would show
    // in the result. The single white pixel gives the blur a sharp edge to spread.
    const int w = 9, h = 7;
    Pixels image;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.push_back((x == 4 && y == 3) ? engine::Color32(255, 255, 255, 255)
                                               : engine::Color32(uint8_t(x * 20), uint8_t(y * 30), 7, 255));
    // The values are down-sample, spread and iterations. They cover a growing reach, a scaled
    // spread, a reach of 5 that runs past the edges of a 9 by 7 image, and no iteration at all.
    for (auto setting :
         {BlurShotManager::BlurSetting{0, 0.0f, 2}, BlurShotManager::BlurSetting{1, 2.5f, 3},
          BlurShotManager::BlurSetting{0, 4.0f, 1}, BlurShotManager::BlurSetting{2, 0.0f, 0}}) {
        SCOPED_TRACE(setting.Iterations);
        auto texture = std::make_shared<engine::RenderTexture>(w, h, 0, engine::RenderTextureFormat::ARGB32);
        texture->SetPixels32(image);
        BlurShotManager manager;
        manager.BlurTexture(texture, setting);
        const Pixels expected = ReferenceBlur(image, w, h, setting);
        EXPECT_EQ(texture->GetPixels32(), expected);
        EXPECT_EQ(engine::RenderSystem::Current().LeakCount(), 0);
        // With no iterations the image must come back unchanged, so only the other settings are
        // expected to differ from it.
        if (setting.Iterations > 0) {
            EXPECT_NE(texture->GetPixels32(), image);
        }
    }
}

// The capture is the screen shifted down by the down-sample; without a main camera it stays blank
// and the blur still runs. A new capture releases the one it replaces; removing twice is harmless.
TEST_F(BlurShotManagerTest, CapturesAreDownSampledAndAReplacedOneIsReleased) {
    engine::Application::Get().device.screenWidth = 1920;
    engine::Application::Get().device.screenHeight = 1080;
    BlurShotManager& m = BlurShotManager::Instance();
    m.Snapshot();
    auto first = m.Shot();
    ASSERT_TRUE(first);
    // 1920 >> 2 = 480 and 1080 >> 2 = 270, so a capture without arguments is down-sampled by 2.
    EXPECT_EQ(first->Width(), 480);
    EXPECT_EQ(first->Height(), 270);
    EXPECT_EQ(m.BlurMaterial()->GetFloat("_DownSampleValue"), 1.0f);  // the second iteration's
    // Down-sample 0 keeps the full width of 1920, and the single iteration leaves 4.0 / 1 + 0 = 4
    // in the material.
    m.Snapshot({0, 4.0f, 1});
    EXPECT_EQ(m.Shot()->Width(), 1920);
    // The test still holds the old texture, so its storage is gone because it was released
    // explicitly, not because the last reference went away.
    EXPECT_FALSE(first->IsCreated()) << "the replaced capture keeps no storage";
    EXPECT_EQ(m.BlurMaterial()->GetFloat("_DownSampleValue"), 4.0f);
    m.Remove();
    EXPECT_FALSE(m.Shot());
    m.Remove();
    m.Mount(engine::SceneObject::Create("Panel"), 0.0f);  // nothing held: nothing mounted
    EXPECT_EQ(m.Background(), nullptr);
}

// Wider than 2:1 the background reaches past both edges by half the excess width in UI units.
TEST_F(BlurShotManagerTest, WideScreensWidenTheBackground) {
    auto* bg = engine::SceneObject::Create("Bg");
    auto* rect = bg->Add<engine::RectTransform>();
    // The two horizontal offsets differ by the width in the size delta, so they cannot both be 0
    // while it is 10. The zeros expected below show that the call sets them even at exactly 2:1.
    rect->SetSizeDelta({10, 10});
    BlurShotManager::FitWideScreen(*bg, 2160, 1080);
    EXPECT_EQ(rect->OffsetMin().x, 0.0f);
    EXPECT_EQ(rect->OffsetMax().x, 0.0f);
    // At a height of 1080, 2:1 is 2160 wide, so 180 pixels are in excess and 90 fall on each side.
    // The expected 62.5 units match 750 UI units over the 1080 pixels: 90 * 750 / 1080.
    BlurShotManager::FitWideScreen(*bg, 2340, 1080);
    EXPECT_FLOAT_EQ(rect->OffsetMin().x, -62.5f);
    EXPECT_FLOAT_EQ(rect->OffsetMax().x, 62.5f);
    EXPECT_EQ(rect->OffsetMin().y, 0.0f);
}

// Mounted behind the target's children from the package's template (the content's own), once per
// target; a second target gets its own and only the last is removed.
TEST_F(BlurShotManagerTest, MountsBehindTheTargetsChildrenOncePerTarget) {
    TempFolder package;
    // The bundle gets the name the built-in resources look for, and the template is the one from
    // the content folder, so a change to that template is tested here too.
    engine::BundleWriter writer(engine::BuiltInResources::kFileName);
    writer.AddJson(engine::AssetKind::Template, BlurShotManager::kBgTemplatePath,
                   nlohmann::json::parse(*engine::files::ReadText(
                       std::string(CLIENT_SOURCE_DIR) +
                       "/content/Resources/UIPrefab/UI_BlurBackgroundShot.template.json")));
    package.Write(engine::BuiltInResources::kFileName, *writer.Build());
    engine::Application::Get().dataPath = package.Path();
    // Drops what was loaded before, so that the next load reads from the data path just set.
    engine::BuiltInResources::Reset();
    // The template names its components, so their types must be registered before Mount builds an
    // object from it.
    boot::RegisterComponentTypes();
    engine::Application::Get().device.screenWidth = 2340;
    engine::Application::Get().device.screenHeight = 1080;

    auto* panel = engine::SceneObject::Create("Panel");
    panel->Add<engine::RectTransform>();
    // Added before the mount, so that finding the background at index 0 proves it was put in front
    // of an existing child in the order, which draws it behind.
    auto* child = engine::SceneObject::Create("Content");
    child->GetTransform().SetParent(&panel->GetTransform(), false);
    BlurShotManager& m = BlurShotManager::Instance();
    m.Snapshot();
    m.Mount(panel, 5.0f);
    engine::SceneObject* bg = m.Background();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->GetName(), BlurShotManager::kBgName);
    EXPECT_EQ(&panel->GetTransform().Child(0)->Owner(), bg);
    EXPECT_EQ(bg->GetTransform().LocalPosition().z, 5.0f);
    EXPECT_EQ(bg->Get<engine::RawImage>()->GetTexture(), m.Shot());
    // The mounted background is widened as well: 2340 by 1080 gives the same 62.5 as in the test
    // above.
    EXPECT_FLOAT_EQ(dynamic_cast<engine::RectTransform&>(bg->GetTransform()).OffsetMax().x, 62.5f);
    // Still two children, the background and the content: mounting on the same target again adds
    // no second background.
    m.Mount(panel, 0.0f);
    EXPECT_EQ(panel->GetTransform().ChildCount(), 2);

    auto* other = engine::SceneObject::Create("Other");
    other->Add<engine::RectTransform>();
    // The manager now tracks the background of this target. The panel's one stays in its tree, but
    // Remove no longer reaches it.
    m.Mount(other, 0.0f);
    EXPECT_NE(m.Background(), bg);
    m.Remove();
    // Lets a frame pass before the children are counted, so that a removal put off to the frame's
    // end has taken effect.
    runtime.Frame();
    EXPECT_EQ(other->GetTransform().ChildCount(), 0);
    EXPECT_EQ(panel->GetTransform().ChildCount(), 2) << "an untracked background stays";
    // The package folder is deleted when the test returns and TearDown does not reset these
    // resources, so they are dropped here.
    engine::BuiltInResources::Reset();
}

namespace {
// Runs scripts against the shared manager. Main is empty, so only what a test calls itself can
// take a capture.
class BlurShotScriptTest : public ScriptFixture {
  protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        BlurShotManager::ResetClassState();
        WriteMain("function Main() end");
        manager->InitStart();
    }
    // The script side is shut down before the class state it can call into is reset.
    void TearDown() override {
        ScriptFixture::TearDown();
        BlurShotManager::ResetClassState();
    }
};
}  // namespace

TEST_F(BlurShotScriptTest, TheScriptsTakeAndRemoveCaptures) {
    // pcall returns false and the message, and select(2, ...) keeps the message. Two arguments
    // instead of three are rejected before anything is captured, as the next check shows.
    EXPECT_EQ(Eval("select(2, pcall(BlurShotManager.Lua_Snapshot, 1, 2))"),
              "invalid arguments to method: BlurShotManager.Lua_Snapshot");
    EXPECT_FALSE(BlurShotManager::Instance().Shot());
    // Scripts pass plain numbers: the down-sample and the iterations lose their fraction, 1.9
    // becoming 1 and 3.7 becoming 3, while the spread stays 2.5.
    manager->DoString("BlurShotManager.Lua_Snapshot(1.9, 2.5, 3.7)");
    const auto& s = BlurShotManager::Instance().Setting();
    EXPECT_EQ(s.DownSample, 1);
    EXPECT_EQ(s.BlurSpread, 2.5f);
    EXPECT_EQ(s.Iterations, 3);
    EXPECT_TRUE(BlurShotManager::Instance().Shot());
    manager->DoString("BlurShotManager.Lua_Mount(nil, 0)");  // no target: nothing
    manager->DoString("BlurShotManager.Lua_Remove()");
    EXPECT_FALSE(BlurShotManager::Instance().Shot());
}
