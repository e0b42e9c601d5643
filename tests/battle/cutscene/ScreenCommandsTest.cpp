/*
 * Checks the commands that change the whole picture: a black plane in front of the camera, the
 * hiding of the scene's set, and the skybox. The plane's darkness is the alpha of _TintColor in
 * its property block, which Alpha() reads back. Tests advance game time with Run() or rendered
 * frames and compare that alpha and the active flags at points inside each phase. They also check
 * that stopping undoes the change, and pausing too for the hidden set.
 */
#include <gtest/gtest.h>

#include "battle/cutscene/CmtScreenCommands.h"
#include "battle/cutscene/CutsceneFixture.h"
#include "engine/assets/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace {

// A main camera carrying the black camera's plane, and a scene with its transition set.
class ScreenCommandsTest : public CutsceneFixture {
  protected:
    void SetUp() override {
        CutsceneFixture::SetUp();
        engine::SceneObject* cam = engine::SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->Add<engine::Camera>();
        engine::Transform* parent = &cam->GetTransform();
        // Each node is parented to the one before, so the loop leaves parent at Plane001, which
        // gets the renderer.
        for (const char* name : {"BlackCamera", "Screen_Black", "Plane001"}) {
            engine::SceneObject* o = engine::SceneObject::Create(name);
            o->GetTransform().SetParent(parent, false);
            parent = &o->GetTransform();
        }
        plane = parent->Owner().Add<engine::MeshRenderer>();
        engine::MaterialPropertyBlock block;
        // Three different colour values make a lost or swapped channel visible, and the alpha of
        // 0.9 shows that the command sets its own at the start.
        block.SetColor("_TintColor", {0.1f, 0.2f, 0.3f, 0.9f});
        plane->SetPropertyBlock(block);
        timeline->Length = 300;
    }
    float Alpha() const {
        engine::MaterialPropertyBlock block;
        plane->GetPropertyBlock(block);
        return block.GetColor("_TintColor").a;
    }
    // Runs frames of dt until `seconds` of game time have passed since now.
    void Run(float seconds, float dt = 0.05f) {
        // Compares with a small margin so that rounding in the sum doesn't add a frame.
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            runtime.Frame(dt);
    }
    engine::MeshRenderer* plane = nullptr;
};

TEST_F(ScreenCommandsTest, FadePlaneDarkensHoldsAndLightensBeforeItsEnd) {
    auto* fade = AddCommand<CmtFadeCameraPlane>("Fade", 0, 4);
    // Over 4 s this gives a fade in from 0 to 1 s, a hold until 3 s and a fade out until 4 s. At
    // 0.5 s the alpha is half of 0.8, so 0.4.
    fade->FadeTime = 1;
    fade->MinAlpha = 0.8f;
    Start();
    EXPECT_TRUE(fade->BlackPlane().Shown());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    Run(0.5f);
    EXPECT_NEAR(Alpha(), 0.4f, 0.05f);
    Run(1.5f);
    EXPECT_NEAR(Alpha(), 0.8f, 0.05f);  // the hold keeps the last fade-in value
    Run(1.5f);
    EXPECT_NEAR(Alpha(), 0.4f, 0.05f);  // half-way out at 3.5 s
    engine::MaterialPropertyBlock block;
    plane->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetColor("_TintColor").r, 0.1f);  // the colour itself is kept
    Run(1.0f);
    EXPECT_FALSE(fade->BlackPlane().Shown());
}

TEST_F(ScreenCommandsTest, FadePlaneWithoutAFadeIsShownClearAndAMissingPlaneIsLogged) {
    auto* fade = AddCommand<CmtFadeCameraPlane>("Fade", 0, 1);
    Start();
    Run(0.5f);
    EXPECT_TRUE(fade->BlackPlane().Shown());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // Proves that the message is absent while the plane exists, so finding it below can be put
    // down to the missing plane.
    EXPECT_FALSE(logs.Contains("can't find Plane001"));

    timeline->Stop();
    runtime.DestroyNow(&plane->Owner());
    instance->SetActive(true);
    Start();
    EXPECT_TRUE(logs.Contains("CmtHideScene can't find Plane001."));
}

TEST_F(ScreenCommandsTest, HideSceneHidesTheLastTransitionSetWhileDarkAndBringsItBackAtStop) {
    engine::SceneObject* first = engine::SceneObject::Create("Scene_Transition");
    engine::SceneObject* last = engine::SceneObject::Create("Scene_Transition");
    auto* hide = AddCommand<CmtHideScene>("Hide", 0, 10);
    // The fade goes to black and back within its one second: alpha 0.5 at 0.25 s, black at 0.5 s,
    // clear again from 1 s.
    hide->FadeTime = 1;
    Start();
    Run(0.25f);
    // Alpha changes by 2 a second here, so a step of 0.05 s is worth 0.1; the tolerance allows the
    // value to be one step behind.
    EXPECT_NEAR(Alpha(), 0.5f, 0.11f);  // fading to black
    EXPECT_TRUE(last->ActiveSelf());
    Run(0.5f);
    EXPECT_FALSE(last->ActiveSelf());  // past the dark midpoint
    EXPECT_TRUE(first->ActiveSelf());
    Run(1.0f);
    // At 1.75 s the plane is clear again, and the set stays hidden until the stop.
    EXPECT_FLOAT_EQ(Alpha(), 0);

    ZarvoBattleEngine::Pause(true);  // pausing brings the set back and hides the plane
    EXPECT_TRUE(last->ActiveSelf());
    EXPECT_FALSE(hide->BlackPlane().Shown());
    ZarvoBattleEngine::Pause(false);
    Run(0.2f);
    EXPECT_FALSE(last->ActiveSelf());  // the next step past a midpoint hides it again

    timeline->Stop();
    EXPECT_TRUE(last->ActiveSelf());
    EXPECT_FALSE(hide->BlackPlane().Shown());
}

TEST_F(ScreenCommandsTest, HideSceneWithoutAFadeIsBlackAndHiddenForTheWholePlay) {
    engine::SceneObject* set = engine::SceneObject::Create("Scene_Transition");
    auto* hide = AddCommand<CmtHideScene>("Hide", 0, 1);
    (void)hide;
    Start();
    // Without a fade there is no dark midpoint to wait for, so the set goes and the plane turns
    // black at the start.
    EXPECT_FALSE(set->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // 60 rendered frames are 30 timeline frames, the command's end at 1 s.
    RenderFrames(2 * 30);
    EXPECT_TRUE(set->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(ScreenCommandsTest, SkyboxSwapsForTheSpanAndTheSameSkyChangesNothing) {
    auto day = std::make_shared<engine::Material>("day", "Skybox/6 Sided");
    auto night = std::make_shared<engine::Material>("night", "Skybox/6 Sided");
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.skybox = day;
    auto* sky = AddCommand<CmtSkybox>("Sky", 0, 0.5f);
    sky->Skybox = night;
    // The counter is compared relative to this value, since it may already have been raised before
    // the command runs.
    const int updates = settings.environmentUpdates;
    Start();
    EXPECT_EQ(settings.skybox, night);
    EXPECT_EQ(settings.environmentUpdates, updates + 1);
    RenderFrames(2 * 15);
    EXPECT_EQ(settings.skybox, day);
    // Putting the old sky back needs an environment update of its own, so the span costs two in
    // all.
    EXPECT_EQ(settings.environmentUpdates, updates + 2);

    timeline->Stop();
    instance->SetActive(true);
    // The sky is already this material, so the command has nothing to swap and the count stays
    // where it was.
    sky->Skybox = day;
    Start();
    EXPECT_EQ(settings.environmentUpdates, updates + 2);
}

}  // namespace
