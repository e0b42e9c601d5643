/*
 * Tests how a camera maps between world, viewport and screen space, which camera counts as the
 * main one, and in what order cameras are listed. Screen and viewport points carry the depth along
 * the camera's forward axis in z, which is what lets the conversions be reversed. The pixel area
 * comes from the device screen or a target texture, cut down by the camera's rect, and it also
 * sets the aspect unless one is given explicitly. The last test compares the matrices with freshly
 * computed ones after a series of changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Texture.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/MathExpect.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Gives each test a 1920 x 1080 screen and a running engine. The screen size lives in the global
// Application, so TearDown resets it to keep one test's size from reaching the next.
class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Get().device.screenWidth = 1920;
        Application::Get().device.screenHeight = 1080;
    }
    void TearDown() override { Application::Get().Reset(); }

    // The camera belongs to its new scene object, so the returned reference is good only until
    // that object is destroyed.
    Camera& Make(const char* name, const char* tag = "Untagged") {
        SceneObject* o = SceneObject::Create(name);
        o->SetTag(tag);
        return *o->Add<Camera>();
    }

    testing_support::TestRuntime rt;
};

}  // namespace

TEST_F(CameraTest, PerspectiveProjectionOfKnownPoints) {
    Application::Get().device.screenWidth = 1000;
    Application::Get().device.screenHeight = 1000;
    Camera& cam = Make("cam");
    cam.fieldOfView = 90;
    // At depth 2 a 90° view spans 2 either way: x = 1 is three quarters across.
    ExpectNear(cam.WorldToScreenPoint({1, 0, 2}), {750, 500, 2}, 1e-3f);
    // At depth 2 the lower edge of the view is at y = -2, which is viewport y = 0.
    ExpectNear(cam.WorldToViewportPoint({0, -2, 2}), {0.5f, 0, 2}, 1e-6f);
    // The camera turned to look along +x sees the same point straight ahead.
    cam.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    // The turn by 90° about y carries the forward axis from +z to +x, so x = 2 becomes the depth.
    ExpectNear(cam.WorldToScreenPoint({2, 0, 0}), {500, 500, 2}, 1e-3f);
    // Behind the camera: converted all the same, with a negative depth.
    EXPECT_NEAR(cam.WorldToViewportPoint({-3, 0, 0}).z, -3, 1e-5f);
}

TEST_F(CameraTest, OrthographicProjectionUsesSizeAndAspect) {
    Camera& cam = Make("cam");
    cam.orthographic = true;
    cam.orthographicSize = 3.75f;
    cam.GetTransform().SetPosition({10, 20, -5});
    EXPECT_FLOAT_EQ(cam.Aspect(), 1920.0f / 1080.0f);
    const float halfWidth = 3.75f * 1920.0f / 1080.0f;
    // orthographicSize is half the view's height, so the half width is 3.75 * 16 / 9 = 6.667. The
    // point is the lower right corner, and its depth is 7 - (-5) = 12.
    ExpectNear(cam.WorldToViewportPoint({10 + halfWidth, 20 - 3.75f, 7}), {1, 0, 12}, 1e-5f);
    ExpectNear(cam.WorldToScreenPoint({10, 20, 0}), {960, 540, 5}, 1e-3f);
    // An explicit aspect wins over the screen's until it is reset: the half width shrinks from
    // 6.667 to 3.75 while the height stays.
    cam.SetAspect(1);
    ExpectNear(cam.WorldToViewportPoint({10 + 3.75f, 20, 0}), {1, 0.5f, 5}, 1e-5f);
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.Aspect(), 1920.0f / 1080.0f);
}

TEST_F(CameraTest, ConversionsRoundTripWithAViewportRectAndATurnedCamera) {
    for (bool ortho : {false, true}) {
        Camera& cam = Make(ortho ? "ortho" : "persp");
        cam.orthographic = ortho;
        cam.fieldOfView = 47;
        cam.orthographicSize = 6;
        cam.rect = Rect(0.25f, 0.1f, 0.5f, 0.8f);
        cam.GetTransform().SetPosition({3, -2, 8});
        cam.GetTransform().SetRotation(Quaternion::Euler(20, -130, 10));
        const Rect pixels = cam.PixelRect();
        // The rect's fractions applied to 1920 x 1080: x 0.25 * 1920 = 480, y 0.1 * 1080 = 108,
        // width 960 and height 864.
        EXPECT_EQ(pixels, Rect(480, 108, 960, 864));
        EXPECT_EQ(cam.PixelWidth(), 960);
        EXPECT_EQ(cam.PixelHeight(), 864);
        EXPECT_FLOAT_EQ(cam.Aspect(), 960.0f / 864.0f);
        const Vector3 forward = cam.GetTransform().Forward();
        for (Vector3 p : {Vector3(0, 0, 0), Vector3(-5, 1, 2), Vector3(-10, 4, -3)}) {
            Vector3 screen = cam.WorldToScreenPoint(p);
            // The depth is measured along the forward axis; it is not the straight distance from
            // the camera to the point.
            EXPECT_NEAR(screen.z, Vector3::Dot(p - cam.GetTransform().Position(), forward), 1e-4f);
            ExpectNear(cam.ScreenToWorldPoint(screen), p, 2e-3f);
            ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p, 2e-3f);
            // Viewport and screen differ only in x and y, so the depth of 4 must come back
            // unchanged.
            ExpectNear(cam.ScreenToViewportPoint(cam.ViewportToScreenPoint({0.3f, 0.9f, 4})), {0.3f, 0.9f, 4},
                       1e-6f);
        }
        // The screen ray through a point's projection passes through the point.
        const Vector3 p(-5, 1, 2);
        // The screen point passed in carries its depth in z, yet the ray must still start on the
        // near plane, as the next check shows.
        Ray ray = cam.ScreenPointToRay(cam.WorldToScreenPoint(p));
        EXPECT_NEAR(Vector3::Dot(ray.origin() - cam.GetTransform().Position(), forward), cam.nearClipPlane,
                    1e-4f);
        // The distance along the ray to the spot nearest p. GetPoint gives back p itself only if
        // the ray really passes through it.
        const float along = Vector3::Dot(p - ray.origin(), ray.direction());
        ExpectNear(ray.GetPoint(along), p, 2e-3f);
        // Perspective rays fan out from the camera, so only the orthographic ones must run
        // parallel to its forward axis.
        if (ortho) ExpectNear(ray.direction(), forward, 1e-5f);
    }
}

TEST_F(CameraTest, AScreenRayOfAnOrthographicUiCameraRunsAlongItsForward) {
    Camera& ui = Make("UICamera");
    ui.orthographic = true;
    ui.orthographicSize = 3.75f;
    ui.nearClipPlane = -100;
    ui.farClipPlane = 100;
    ui.GetTransform().SetPosition({0, 0, -10});
    // Pixel (1920, 0) is the lower right corner. The near plane is at -100, so the ray starts
    // behind the camera, at z = -10 - 100 = -110.
    Ray ray = ui.ScreenPointToRay({1920, 0, 0});
    const float halfWidth = 3.75f * 1920.0f / 1080.0f;
    ExpectNear(ray.origin(), {halfWidth, -3.75f, -110}, 1e-3f);
    ExpectNear(ray.direction(), {0, 0, 1}, 1e-6f);
    // Depth 0 on the UI camera is its own plane.
    ExpectNear(ui.ScreenToWorldPoint({960, 540, 0}), {0, 0, -10}, 1e-4f);
}

TEST_F(CameraTest, ATargetTextureSetsThePixelRect) {
    Camera& cam = Make("rt");
    // The pixel buffer holds four bytes for each of the 256 x 128 pixels. The target's size
    // replaces the screen's in the pixel rect and the aspect.
    cam.targetTexture = std::make_shared<Texture>("target", 256, 128, TextureFormat::RGBA32,
                                                  std::vector<uint8_t>(256 * 128 * 4));
    EXPECT_EQ(cam.PixelRect(), Rect(0, 0, 256, 128));
    EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);
    // The rect covers x -0.5 to 0.5 and y 0.5 to 1.5. Clamping cuts it to 0..0.5 and 0.5..1 rather
    // than shifting it, which leaves 128 x 64 pixels.
    cam.rect = Rect(-0.5f, 0.5f, 1.0f, 1.0f);  // clamped to the target
    EXPECT_EQ(cam.PixelRect(), Rect(0, 64, 128, 64));
}

TEST_F(CameraTest, ExplicitMatricesReplaceTheComputedOnes) {
    Camera& cam = Make("cam");
    cam.SetProjectionMatrix(Matrix4x4::Ortho(-1, 1, -1, 1, 0, 10));
    cam.SetWorldToCameraMatrix(Matrix4x4::identity);  // looks down world -z
    // The volume is 2 wide, so x = 0.5 lands at (0.5 + 1) / 2 = 0.75. Camera space looks down -z,
    // so z = -3 is a depth of 3.
    ExpectNear(cam.WorldToViewportPoint({0.5f, 0, -3}), {0.75f, 0.5f, 3}, 1e-6f);
    cam.ResetProjectionMatrix();
    cam.ResetWorldToCameraMatrix();
    // The same depth of 3 now lies at positive z, which holds only once the identity view matrix
    // is gone.
    ExpectNear(cam.WorldToViewportPoint({0, 0, 3}), {0.5f, 0.5f, 3}, 1e-6f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledTaggedOneOnAnActiveObject) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Make("plain");
    EXPECT_EQ(Camera::Main(), nullptr) << "untagged cameras do not count";
    Camera& off = Make("off", "MainCamera");
    off.SetEnabled(false);
    Camera& hidden = Make("hidden", "MainCamera");
    hidden.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = Make("first", "MainCamera");
    Camera& second = Make("second", "MainCamera");
    EXPECT_EQ(Camera::Main(), &first);
    // This object was made before "first", so activating it takes the main camera over at once.
    hidden.Owner().SetActive(true);
    EXPECT_EQ(Camera::Main(), &hidden) << "creation order decides";
    rt.DestroyNow(&hidden.Owner());
    rt.DestroyNow(&first.Owner());
    // The camera "off" was created earlier and is still there, but being disabled it is passed
    // over.
    EXPECT_EQ(Camera::Main(), &second);
}

TEST_F(CameraTest, AllCamerasComeByDepthThenCreationOrder) {
    Camera& a = Make("a");
    a.depth = 10;
    Camera& b = Make("b");
    b.depth = -50;
    Camera& c = Make("c");
    c.depth = 10;
    Camera& d = Make("d");
    d.SetEnabled(false);
    // The lowest depth comes first, a tie at 10 keeps the creation order of a before c, and the
    // disabled d is left out.
    EXPECT_EQ(Camera::AllByDepth(), (std::vector<Camera*>{&b, &a, &c}));
}

// A camera keeps its matrices between changes: after each change of its placement (its own or a
// holder's), projection fields or screen, they are what the camera's fields make now.
TEST_F(CameraTest, KeptMatricesFollowEveryChange) {
    SceneObject* holder = SceneObject::Create("holder");
    Camera& cam = Make("cam");
    cam.GetTransform().SetParent(&holder->GetTransform(), false);
    // Builds both matrices from the camera's current placement, fields and screen without asking
    // the camera for any, so a stale kept matrix shows up as a difference. The change's name
    // labels a failure.
    auto expectFresh = [&](const char* change) {
        const Transform& t = cam.GetTransform();
        Matrix4x4 flip = Matrix4x4::identity;
        // Transforms look along +z but camera space looks down -z, so the view matrix negates z.
        flip(2, 2) = -1.0f;
        // The scale is fixed at one: only position and rotation enter the view matrix.
        const Matrix4x4 view = flip * Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::one).inverse();
        const float aspect = static_cast<float>(Application::Get().device.screenWidth) /
                             static_cast<float>(Application::Get().device.screenHeight);
        const float h = cam.orthographicSize, w = h * aspect;
        const Matrix4x4 projection =
            cam.orthographic
                ? Matrix4x4::Ortho(-w, w, -h, h, cam.nearClipPlane, cam.farClipPlane)
                : Matrix4x4::Perspective(cam.fieldOfView, aspect, cam.nearClipPlane, cam.farClipPlane);
        EXPECT_EQ(cam.WorldToCameraMatrix(), view) << change;
        EXPECT_EQ(cam.ProjectionMatrix(), projection) << change;
    };
    // Makes the camera compute its matrices once, so the first change already has kept ones to
    // outdate.
    expectFresh("the first ask");
    // The changes add up and their order matters: the orthographic size is changed while the
    // camera is orthographic, so it affects the projection. The final step must bring back a
    // perspective matrix with the earlier field of view of 40, planes 1 and 50, and the 800-wide
    // screen.
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"moved",
         [&] {
             cam.GetTransform().SetPosition({1, 2, 3});
         }},
        {"turned", [&] { cam.GetTransform().SetRotation(Quaternion::Euler(10, 20, 0)); }},
        {"holder moved",
         [&] {
             holder->GetTransform().SetPosition({-4, 0, 2});
         }},
        {"holder turned", [&] { holder->GetTransform().SetRotation(Quaternion::Euler(0, 45, 0)); }},
        {"field of view", [&] { cam.fieldOfView = 40; }},
        {"near plane", [&] { cam.nearClipPlane = 1; }},
        {"far plane", [&] { cam.farClipPlane = 50; }},
        {"screen", [&] { Application::Get().device.screenWidth = 800; }},
        {"orthographic", [&] { cam.orthographic = true; }},
        {"orthographic size", [&] { cam.orthographicSize = 2; }},
        {"perspective again", [&] { cam.orthographic = false; }},
    };
    // Checking after each step also has the camera give out its matrices again, so the next change
    // is tested alone against up-to-date ones.
    for (const auto& c : changes) {
        c.apply();
        expectFresh(c.change);
    }
}
