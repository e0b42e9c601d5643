#include <gtest/gtest.h>

#include "camera/CameraFixture.h"
#include "camera/adapt/AdjustSplitCamera.h"
#include "camera/adapt/CameraFovAdapter.h"
#include "camera/adapt/GravityCameraTilt.h"
#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "support/MathExpect.h"

using engine::Camera;
using engine::Quaternion;

namespace {

class CameraAdaptTest : public CameraFixture {
  protected:
    void Screen(int width, int height) {
        engine::Application::Get().device.screenWidth = width;
        engine::Application::Get().device.screenHeight = height;
    }
    Camera* Plain(float fov) {
        auto* camera = engine::SceneObject::Create("Cam")->Add<Camera>();
        camera->fieldOfView = fov;
        return camera;
    }
};

TEST_F(CameraAdaptTest, ANarrowScreenWidensTheFieldOfViewOnceAndTheFactorCarriesOver) {
    Screen(1024, 768);
    CameraFovAdapter adapter;
    EXPECT_NEAR(adapter.GetFovScale(1334, 750), 1.3340f, 1e-4f);
    Camera* camera = Plain(30);
    camera->Owner().Add<AdjustCamFovCfg>();
    adapter.AdaptCamera(camera);
    EXPECT_NEAR(camera->fieldOfView, 39.33f, 0.01f);
    adapter.AdaptCamera(camera);  // adapted already
    EXPECT_NEAR(camera->fieldOfView, 39.33f, 0.01f);
    // A later camera whose design is not wider than the screen gets the earlier factor.
    Camera* square = Plain(30);
    auto* cfg = square->Owner().Add<AdjustCamFovCfg>();
    cfg->DefaultWidth = 1000;
    cfg->DefaultHeight = 1000;
    adapter.AdaptCamera(square);
    EXPECT_NEAR(square->fieldOfView, 39.33f, 0.01f);
    // A camera without configuration is left alone; none is an error.
    Camera* bare = Plain(30);
    adapter.AdaptCamera(bare);
    EXPECT_EQ(bare->fieldOfView, 30);
    adapter.AdaptCamera(nullptr);
    EXPECT_TRUE(logs.Contains("_kCamera == null"));
}

TEST_F(CameraAdaptTest, TheScreenAspectIsLongSideOverShortSide) {
    struct Case {
        int width, height;
        float scale;
    };
    for (const Case& c :
         {Case{1334, 750, 1.0f}, Case{750, 1334, 1.0f}, Case{2340, 1080, 1.0f}, Case{768, 1024, 1.3340f}}) {
        Screen(c.width, c.height);
        CameraFovAdapter adapter;
        EXPECT_NEAR(adapter.GetFovScale(1334, 750), c.scale, 1e-4f) << c.width << "x" << c.height;
    }
}

TEST_F(CameraAdaptTest, TheSplitCameraNarrowsAndCentresTheViewportOnAWideScreen) {
    Screen(2340, 1080);
    engine::SceneObject* object = engine::SceneObject::Create("Split");
    auto* camera = object->Add<Camera>();
    camera->fieldOfView = 40;
    auto* split = object->Add<AdjustSplitCamera>();
    EXPECT_TRUE(split->adjusted);
    EXPECT_NEAR(camera->rect.width, 0.8209f, 1e-4f);
    EXPECT_NEAR(camera->rect.x, 0.0895f, 1e-4f);
    EXPECT_EQ(camera->rect.height, 1);
    EXPECT_EQ(camera->fieldOfView, 40);

    // Same aspect as the design: the viewport stays; a narrower screen widens the view instead.
    Screen(1334, 750);
    auto* same = engine::SceneObject::Create("Same");
    auto* sameCamera = same->Add<Camera>();
    same->Add<AdjustSplitCamera>();
    EXPECT_NEAR(sameCamera->rect.width, 1, 1e-6f);
    EXPECT_NEAR(sameCamera->rect.x, 0, 1e-6f);
    Screen(1024, 768);
    auto* narrow = engine::SceneObject::Create("Narrow");
    auto* narrowCamera = narrow->Add<Camera>();
    narrowCamera->fieldOfView = 30;
    narrow->Add<AdjustSplitCamera>();
    EXPECT_NEAR(narrowCamera->fieldOfView, 39.33f, 0.01f);
    EXPECT_EQ(narrowCamera->rect.width, 1);
    // Without a camera nothing is adjusted.
    EXPECT_FALSE(engine::SceneObject::Create("None")->Add<AdjustSplitCamera>()->adjusted);
}

TEST_F(CameraAdaptTest, TheTiltFollowsAChangeOfTheReadingsAndFades) {
    Camera* camera = Plain(60);
    camera->Owner().Add<GravityCameraCfg>();
    GravityCameraTilt tilt;
    tilt.BindCamera(*camera);
    runtime.Frame(0.02f);
    tilt.Step();
    ExpectSameRotation(tilt.GetTilt(), Quaternion::identity);  // lying still
    input.SetAcceleration({0, 0.1f, 0});
    runtime.Frame(0.02f);
    tilt.Step();
    // The target is 0.5 degrees about x; the tilt eases a tenth of the way there.
    EXPECT_NEAR(Quaternion::Angle(tilt.GetTilt(), Quaternion::identity), 0.05f, 0.005f);
    EXPECT_GT(tilt.GetTilt().x, 0);
    // A long frame: the factor is clamped to 1 and the tilt is the target at once.
    GravityCameraTilt jump;
    input.SetAcceleration({0, 0, 0});
    runtime.Frame(0.02f);
    jump.BindCamera(*camera);
    input.SetAcceleration({0.1f, 0, 0});
    runtime.Frame(0.2f);
    jump.Step();
    ExpectSameRotation(jump.GetTilt(), Quaternion::Euler(0, -0.75f, 0), 1e-4f);
    // Without configuration the tilt is the identity.
    GravityCameraTilt none;
    none.BindCamera(*Plain(60));
    none.Step();
    ExpectSameRotation(none.GetTilt(), Quaternion::identity, 1e-6f);
}

}  // namespace
