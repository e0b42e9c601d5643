#include <gtest/gtest.h>

#include "demo/scenes/TestBattle.h"
#include "demo/scenes/Water.h"
#include "demo/voronoi/VoronoiTestScenes.h"
#include "engine/assets/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "engine/world/Runtime.h"
#include "support/BootedScriptFixture.h"
#include "support/TempFolder.h"
#include "tools/packer/BundlePacker.h"

namespace {

// The demo scenes as the build packs them into the package, loaded by name as the client's
// --scene loads them, on a client that has run its start-up.
class DemoSceneContentTest : public BootedScriptFixture {
  protected:
    void SetUp() override {
        BootedScriptFixture::SetUp();
        engine::PackResult packed =
            engine::BundlePacker::Pack({std::string(CLIENT_SOURCE_DIR) + "/content", out / "out"});
        ASSERT_TRUE(packed.ok) << packed.error;
        scenes.AddSource(std::make_shared<engine::FolderSceneSource>(out / "out/package/scenes"));
    }
    // Pixels of the screen in the colour (within a step of rounding).
    int CountColour(const engine::Texture& screen, int r, int g, int b) {
        int n = 0;
        const auto& p = screen.Pixels();
        for (size_t i = 0; i + 3 < p.size(); i += 4)
            if (std::abs(p[i] - r) <= 1 && std::abs(p[i + 1] - g) <= 1 && std::abs(p[i + 2] - b) <= 1) ++n;
        return n;
    }
    TempFolder out;
    engine::SceneManager scenes{runtime};
};

TEST_F(DemoSceneContentTest, TheVoronoiScenesShowTheirCellsOnTheScreen) {
    for (const char* name : {"Demo_Voronoi", "Demo_VoronoiMoving"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(scenes.CanLoad(name));
        ASSERT_TRUE(scenes.LoadScene(name, engine::SceneLoadMode::Additive));
        runtime.Frames(3);
        auto screen = engine::RenderSystem::Current().ScreenPixels();
        ASSERT_TRUE(screen);
        EXPECT_GT(CountColour(*screen, 0, 255, 255), 500) << "the cyan cell edges";
        scenes.UnloadScene(name);
    }
    // The fixed scene: 40 sites, two of them fixed.
    ASSERT_TRUE(scenes.LoadScene("Demo_Voronoi", engine::SceneLoadMode::Additive));
    runtime.Frame();
    auto* script = runtime.FindFirst<TestScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->Sites()->size(), 40u);
}

TEST_F(DemoSceneContentTest, EveryDemoSceneLoadsAndRuns) {
    for (const char* name :
         {"Demo_Sphere", "Demo_Water", "Demo_Physics", "Demo_TestBattle", "Demo_Dialogue"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(scenes.LoadScene(name, engine::SceneLoadMode::Additive));
        runtime.Frames(10);
    }
    auto* water = runtime.FindFirst<Water>();
    ASSERT_NE(water, nullptr);
    ASSERT_TRUE(water->WaveMesh());
    EXPECT_EQ(water->WaveMesh()->vertices.size(), 100u * 100u * 6u);
    auto* battle = runtime.FindFirst<TestBattle>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->EnemyCritterId2, 102);
    EXPECT_NE(battle->Canvas.Get(), nullptr);
}

// The water scene's surface shows the red buoy floating over it reflected: where the buoy's mirror
// image (across the surface's plane, y = 0) falls on the screen the water is red over its own
// blue, and beside it, where it reflects only the dark sky, it stays blue.
TEST_F(DemoSceneContentTest, TheWaterSceneShowsTheBuoyReflected) {
    ASSERT_TRUE(scenes.LoadScene("Demo_Water", engine::SceneLoadMode::Additive));
    runtime.Frames(3);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto screen = engine::RenderSystem::Current().ScreenPixels();
    auto at = [&](engine::Vector3 world) {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return screen->GetPixel(int(s.x), screen->Height() - 1 - int(s.y));
    };
    // The water's own colour has more green than red; the red buoy's reflection turns that over.
    const engine::Color32 mirrored = at({0, -1.6f, 0}), beside = at({3, -1.6f, 0});
    EXPECT_GT(mirrored.r, mirrored.g + 30) << "the buoy's reflection";
    EXPECT_LT(beside.r, beside.g) << "the water beside it, reflecting the sky";
}

}  // namespace
