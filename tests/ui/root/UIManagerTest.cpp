/*
 * Finds or builds the UI root with its canvas, cameras and event system, and checks the scales,
 * coordinates and shader values that come from it. GetInst does the search and keeps its result in
 * class-wide state, while the screen scales are filled in only once a frame has run. Tests
 * therefore clear that state, set the screen, call GetInst and then run a frame, in that order.
 * The later tests cover a root supplied by the scene, a canvas without a root, a reset, and table
 * loading through the configuration source.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "config/tables/ConfigSource.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectUtility.h"
#include "engine/world/Runtime.h"
#include "shell/DebugLog.h"
#include "shell/Port.h"
#include "support/TempFolder.h"
#include "support/UiFixture.h"
#include "ui/UiPorts.h"
#include "ui/root/UIManager.h"

using namespace engine;

namespace {

// Counts the requests to show the bubble service's 3D UI root.
struct BubbleCanvas : BubbleCanvasPort {
    // Only requests to show are counted; a request to hide leaves the number alone.
    void SetUICanvas3DObjShow(bool show) override { shown += show ? 1 : 0; }
    int shown = 0;
};

class UIManagerTest : public testing_support::UiFixture {
  protected:
    // Class state outlives a single test, so it is cleared before the port is installed. Otherwise
    // GetInst could return a manager from an earlier test and skip the search that calls the port.
    void SetUp() override {
        UiFixture::SetUp();
        UIManager::ResetClassState();
        shell::Port<BubbleCanvasPort>::Set(bubble);
    }
    // Undoes SetUp in reverse: the port, the class state and the configuration source go first,
    // and the base fixture comes last.
    void TearDown() override {
        shell::Port<BubbleCanvasPort>::Set(nullptr);
        UIManager::ResetClassState();
        SetConfigSource(nullptr);
        UiFixture::TearDown();
    }
    // Gives null when the path has no match, so a caller that uses the result directly relies on
    // the child being there.
    static SceneObject* Child(SceneObject& parent, const std::string& name) {
        Transform* t = parent.GetTransform().FindChildPath(name);
        return t ? &t->Owner() : nullptr;
    }
    std::shared_ptr<BubbleCanvas> bubble = std::make_shared<BubbleCanvas>();
};

TEST_F(UIManagerTest, BuildsTheRootOnceWithItsCamerasAndEventSystem) {
    // The drag threshold comes from this density: 420.5 * 5 / 210 is about 10.01, which is stored
    // as the whole number 10.
    Application::Get().device.dpi = 420.5f;
    UIManager* manager = UIManager::GetInst();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(UIManager::GetInst(), manager) << "the second call changes nothing";
    EXPECT_EQ(bubble->shown, 1);
    EXPECT_EQ(UIManager::ScreenWidthScale(), 0.0f) << "not started yet";
    EXPECT_EQ(UIManager::ScreenHeightScale(), 0.0f);

    SceneObject* canvasObj = UIManager::UICanvasObj();
    ASSERT_NE(canvasObj, nullptr);
    EXPECT_EQ(canvasObj->GetName(), "UICanvas");
    EXPECT_EQ(canvasObj->Layer(), 5);
    EXPECT_EQ(canvasObj->GetTransform().Parent(), nullptr);
    ASSERT_EQ(canvasObj->GetTransform().ChildCount(), 4);
    const char* order[] = {"UICamera", "SafeCamera", "GUIRoot", "EventSystem"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(canvasObj->GetTransform().Child(i)->Owner().GetName(), order[i]);

    auto* canvas = canvasObj->Get<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->planeDistance, 10.0f);
    auto* scaler = canvasObj->Get<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->referenceResolution, Vector2(1334, 750));
    EXPECT_EQ(scaler->uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);

    Camera* ui = manager->UICamera();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(canvas->worldCamera.Get(), ui);
    EXPECT_EQ(ui->Owner().Tag(), "GuiCamera");
    EXPECT_EQ(ui->Owner().Layer(), 5);
    EXPECT_EQ(ui->GetTransform().LocalPosition(), Vector3(0, 0, -1000));
    EXPECT_EQ(ui->clearFlags, CameraClearFlags::Depth);
    // 0x120 has bits 5 and 8 set (32 + 256), so the camera sees layer 5, where the canvas lives,
    // and layer 8.
    EXPECT_EQ(ui->cullingMask, 0x120u);
    EXPECT_TRUE(ui->orthographic);
    EXPECT_FLOAT_EQ(ui->orthographicSize, 3.75f);
    EXPECT_EQ(ui->depth, 10.0f);
    EXPECT_FALSE(ui->allowHDR);
    EXPECT_FALSE(ui->allowMSAA);

    Camera* safe = Child(*canvasObj, "SafeCamera")->Get<Camera>();
    ASSERT_NE(safe, nullptr);
    // A mask of 0 selects no layer, so this camera draws no objects and only clears to opaque
    // black. Its depth of -50 puts it before the UI camera at 10, which clears depth alone and
    // keeps the colour below.
    EXPECT_EQ(safe->cullingMask, 0u);
    EXPECT_EQ(safe->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(safe->backgroundColor, Color(0, 0, 0, 1));
    EXPECT_EQ(safe->depth, -50.0f);

    SceneObject& root = manager->Owner();
    EXPECT_EQ(root.GetName(), "GUIRoot");
    EXPECT_EQ(root.Tag(), "GUIRoot");
    auto* rect = root.Get<RectTransform>();
    ASSERT_NE(rect, nullptr);
    // Anchors from 0 to 1 with zero offsets make the root fill the canvas at any size.
    EXPECT_EQ(rect->AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(rect->AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect->OffsetMin(), Vector2(0, 0));
    EXPECT_EQ(rect->OffsetMax(), Vector2(0, 0));

    EventSystem* events = UIManager::UIEventSystem();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->pixelDragThreshold, 10) << "420 x 5 / 210";
    EXPECT_EQ(Runtime::Current().FindAll<EventSystem>().size(), 1u);
}

TEST_F(UIManagerTest, ScalesAndMatchFollowTheScreenShape) {
    struct Case {
        int width, height;
        float widthScale, heightScale, match;
    } cases[] = {
        {2400, 1080, 1.7991f, 1.44f, 1.0f},
        {1024, 768, 0.7676f, 1.024f, 0.0f},
        {1334, 750, 1.0f, 1.0f, 1.0f},  // exactly the reference shape matches height
    };
    // Each scale is the screen size over the reference size. For 2400x1080 that is 2400 / 1334 =
    // 1.7991 and 1080 / 750 = 1.44; height is the smaller, so the match is 1. For 1024x768 the
    // width scale of 0.7676 is smaller, so the match is 0.
    for (const Case& c : cases) {
        // Each case needs its own runtime and cleared class state, or GetInst would hand back the
        // manager built for the previous screen.
        testing_support::TestRuntime run;
        UIManager::ResetClassState();
        SetScreen(c.width, c.height);
        UIManager::GetInst();
        // The scales stay 0 until the manager has started, which takes a frame.
        run.Frame();
        EXPECT_NEAR(UIManager::ScreenWidthScale(), c.widthScale, 1e-4f) << c.width;
        EXPECT_NEAR(UIManager::ScreenHeightScale(), c.heightScale, 1e-4f) << c.width;
        EXPECT_EQ(UIManager::UICanvasObj()->Get<CanvasScaler>()->matchWidthOrHeight, c.match) << c.width;
    }
}

TEST_F(UIManagerTest, ScreenPointsReachThePanelRootThroughTheUiCamera) {
    struct Case {
        int width, height;
        Vector2 screen, local;
    } cases[] = {
        {1334, 750, {667, 375}, {0, 0}},
        {1334, 750, {0, 0}, {-667, -375}},
        {1334, 750, {1334, 750}, {667, 375}},
        // Matched on height: 750 units tall, 2400 / 1.44 wide.
        {2400, 1080, {1200, 540}, {0, 0}},
        {2400, 1080, {0, 0}, {-2400 / 1.44f / 2, -375}},
        {2400, 1080, {2400, 1080 / 2}, {2400 / 1.44f / 2, 0}},
    };
    // Screen points count pixels from the bottom left, local points count canvas units from the
    // centre. At 2400x1080 the scale is 1.44, so the canvas is 2400 / 1.44 = 1666.7 wide and pixel
    // (0, 0) becomes (-833.3, -375).
    for (const Case& c : cases) {
        testing_support::TestRuntime run;
        UIManager::ResetClassState();
        SetScreen(c.width, c.height);
        UIManager* manager = UIManager::GetInst();
        run.Frame();
        auto* root = manager->Owner().Get<RectTransform>();
        // Every case here matches on height, so the root is 750 units tall whatever the pixel
        // size.
        EXPECT_NEAR(root->Size().y, 750, 1e-3f);
        Vector2 local;
        ASSERT_TRUE(
            RectUtility::ScreenPointToLocalPointInRectangle(*root, c.screen, manager->UICamera(), local));
        EXPECT_NEAR(local.x, c.local.x, 2e-2f) << c.width << " " << c.screen.x;
        EXPECT_NEAR(local.y, c.local.y, 2e-2f) << c.width << " " << c.screen.y;
    }
}

TEST_F(UIManagerTest, FindsTheRootASceneSupplies) {
    SceneObject* canvasObj = SceneObject::Create("UICanvas");
    canvasObj->Add<Canvas>();
    SceneObject* root = SceneObject::Create("Panels");
    // The object is named Panels, so it is the tag that marks it as the root.
    root->SetTag("GUIRoot");
    root->GetTransform().SetParent(&canvasObj->GetTransform(), false);
    // An offset away from zero lets the test see that adopting the root moves it back to the
    // origin.
    root->GetTransform().SetLocalPosition(Vector3(5, 5, 5));
    SceneObject* cameraObj = SceneObject::Create("UICamera");
    Camera* camera = cameraObj->Add<Camera>();
    // With an event system already present, the manager adds none and its own accessor stays null.
    SceneObject::Create("OwnEvents")->Add<EventSystem>();

    UIManager* manager = UIManager::GetInst();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(&manager->Owner(), root);
    EXPECT_EQ(root->GetTransform().LocalPosition(), Vector3::zero);
    EXPECT_EQ(manager->UICamera(), camera);
    EXPECT_EQ(cameraObj->Tag(), "GuiCamera");
    EXPECT_EQ(UIManager::UIEventSystem(), nullptr) << "the scene's event system stays the only one";
    EXPECT_EQ(canvasObj->GetTransform().ChildCount(), 1) << "nothing is built";
    EXPECT_EQ(Runtime::Current().FindAll<EventSystem>().size(), 1u);
}

TEST_F(UIManagerTest, ACanvasWithoutPanelRootGivesNoManagerOnEveryCall) {
    // This object has neither a Canvas component nor a camera, which brings out the two further
    // errors checked at the end.
    SceneObject::Create("UICanvas");
    // Turns the debug log's output on so that the errors reach the capture; the Reset at the end
    // restores it for later tests.
    DebugLog::SetEnableState(true, false);
    LogCapture log;
    EXPECT_EQ(UIManager::GetInst(), nullptr);
    EXPECT_EQ(UIManager::GetInst(), nullptr);
    size_t found = 0;
    // Counts the entries because Contains would already pass with one. Two show that a failed
    // search is not remembered and the second call searches again.
    for (const auto& e : log.Entries())
        found += e.level == LogLevel::Error && e.text.find("Can't find GUIRoot!!!") != std::string::npos;
    EXPECT_EQ(found, 2u);
    EXPECT_EQ(bubble->shown, 2) << "every search shows the bubble root again";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find UICamera"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UICanvas <Canvas> is not exist!!!"));
    DebugLog::Reset();
}

TEST_F(UIManagerTest, ResetFindsTheRootAgainAndPublishesTheShaderValues) {
    UIManager* manager = UIManager::GetInst();
    rt.Frame();
    Camera* camera = manager->UICamera();
    // A size other than the default shows two things: that the reset restores 3.75, and that the
    // matrix is taken before it does.
    UIManager::SetUICameraOrthographicSize(7.5f);
    EXPECT_EQ(camera->orthographicSize, 7.5f);

    manager->Reset();
    EXPECT_EQ(UIManager::GetInst(), manager) << "the same component, found again";
    EXPECT_EQ(manager->UICamera(), camera);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.75f);
    // The matrix describes the camera as it was: size 7.5 seen from 10 units away.
    const float fov = 2.0f * std::atan2(7.5f, 10.0f) * 180.0f / 3.14159265f;
    // Size 7.5 at distance 10 gives 2 * atan(0.75), about 73.7 degrees. Taken after the size went
    // back to 3.75, the angle would be about 41.1 and the comparison would fail.
    const Matrix4x4 expected =
        Matrix4x4::Perspective(fov, camera->Aspect(), camera->nearClipPlane, camera->farClipPlane);
    const Matrix4x4 published = Shader::GetGlobalMatrix("_PerspCamProj");
    // Walks the 4x4 matrix with one index: i / 4 is the row and i % 4 the column.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(published(i / 4, i % 4), expected(i / 4, i % 4), 1e-4f) << i;
    const std::vector<float> light = Shader::GetGlobalFloatArray("_GlobalCharLight");
    ASSERT_EQ(light.size(), 3u);
    // The three values form a vector of length 1: 0.0395 + 0.2963 + 0.6642 is 1 within rounding.
    EXPECT_NEAR(light[0], -0.1987f, 1e-3f);
    EXPECT_NEAR(light[1], 0.5443f, 1e-3f);
    EXPECT_NEAR(light[2], -0.8150f, 1e-3f);
}

TEST_F(UIManagerTest, LoadsTheAssetTablesThroughTheConfigurationSource) {
    TempFolder folder;
    folder.Write("client/ABFileConfigHead.json", R"([["id","ab_name","asset_name"],[1,"head","h1"]])");
    folder.Write("client/ABFileConfigUI.json", R"([["id","ab_name","asset_name"],[4,"ui","u4"]])");
    // The source must be in place before LoadUIConfig, which reads its tables from there.
    SetConfigSource(std::make_shared<FolderConfigSource>(folder.Path()));
    UIManager* manager = UIManager::GetInst();
    LogCapture log;
    // Icon, Skill and Review have no file here. A missing table is logged but does not fail the
    // load, unlike a table with a bad row.
    EXPECT_TRUE(manager->LoadUIConfig());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "LoadUIConfigByName error,[client/ABFileConfigIcon] Can't find !"));
    ASSERT_TRUE(manager->GetUIConfig(UIConfigType::UI, 4)) << "the UI table keeps its own slot";
    EXPECT_EQ(manager->GetUIConfigName(0, 1), "h1");
    EXPECT_EQ(manager->GetUIConfig("u4")->id(), 4);
    manager->Clear();
    EXPECT_EQ(manager->GetUIConfigName(0, 1), "");
}

}  // namespace
