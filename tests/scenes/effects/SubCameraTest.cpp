/*
 * Checks a second camera that takes a set of layers over from the main camera while it is shown
 * and gives them back when it is hidden. The fixture installs the scene services first, because
 * creating and showing go through the SubCameraPort slot rather than through SubCamera directly.
 * The main camera's culling mask is the state both cameras share, so the checks read the two masks
 * side by side after a Show call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/CameraPorts.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "engine/world/TagsAndLayers.h"
#include "engine/world/Transform.h"
#include "scenes/ScenesServices.h"
#include "scenes/effects/SubCamera.h"
#include "shell/Port.h"
#include "support/TestRuntime.h"

namespace {

using engine::Layers;
using engine::SceneObject;

// Serves both as a scene path and as a name: if the four nested objects exist the last one is
// used, otherwise one object is made whose name is the whole string, slashes included.
constexpr const char* kPath = "BattleCamera/CameraNode/Camera/BlackCamera";

class SubCameraTest : public ::testing::Test {
  protected:
    // The main camera gets a position away from the origin, so a local position of zero later
    // shows that the sub camera sits on it and not at the world's origin. Depth 2 and field of
    // view 40 are the values the sub camera's settings are compared with.
    void SetUp() override {
        InstallScenesServices();
        auto* o = SceneObject::Create("Main Camera");
        o->SetTag("MainCamera");
        o->GetTransform().SetPosition({1, 2, 3});
        main = o->Add<engine::Camera>();
        main->depth = 2.0f;
        main->fieldOfView = 40.0f;
    }
    // The port is reached through static calls and outlives the fixture, so it is emptied here to
    // keep one test's services out of the next.
    void TearDown() override { shell::Port<SubCameraPort>::Set(nullptr); }
    // The sub camera through the camera library's slot, as the camera module makes its black camera.
    SubCamera* Create(const std::vector<std::string>* layers = nullptr) {
        return dynamic_cast<SubCamera*>(shell::Port<SubCameraPort>::Get().CreateSubCamera(kPath, layers));
    }
    void Show(SubCamera* sub, bool show) { shell::Port<SubCameraPort>::Get().ShowSubCamera(*sub, show); }
    // The layers expected when no list, or an empty one, is given to Create.
    static uint32_t Defaults() {
        return Layers::MaskOf({"Character", "EffectSkill", "Bubble3DUI", "ShadowCaster"});
    }

    testing_support::TestRuntime runtime;
    engine::Camera* main = nullptr;
};

}  // namespace

// With the rig's object and without it: hidden below the main camera, drawing after it over depth.
TEST_F(SubCameraTest, TheBlackCameraHangsHiddenBelowTheMainCamera) {
    // The pass with the rig has to leave no BlackCamera behind, or the second pass would find it
    // by the path. DestroyNow at the end of the loop body sees to that; the three outer rig
    // objects may stay, as the path no longer leads to its last piece.
    for (bool rig : {true, false}) {
        SCOPED_TRACE(rig);
        SceneObject* node = nullptr;
        if (rig) {
            // Starts as null, so BattleCamera becomes a root and each later piece hangs below the
            // one before it.
            engine::Transform* parent = nullptr;
            for (const char* piece : {"BattleCamera", "CameraNode", "Camera", "BlackCamera"}) {
                node = SceneObject::Create(piece);
                node->GetTransform().SetParent(parent, false);
                parent = &node->GetTransform();
            }
        }
        SubCamera* sub = Create();
        ASSERT_TRUE(sub);
        SceneObject& o = sub->Owner();
        if (rig) {
            EXPECT_EQ(&o, node);
        }
        EXPECT_EQ(o.GetName(), rig ? "BlackCamera" : kPath);
        // Also holds with the rig: the object is taken out of its Camera node and hung below the
        // main camera.
        EXPECT_EQ(o.GetTransform().Parent(), &main->GetTransform());
        const engine::Vector3 local = o.GetTransform().LocalPosition();
        EXPECT_EQ(local, engine::Vector3(0, 0, 0));
        EXPECT_FALSE(o.ActiveSelf());
        engine::Camera* camera = sub->Sub_Camera();
        ASSERT_TRUE(camera);
        // One above the main camera's depth of 2, so it draws later.
        EXPECT_EQ(camera->depth, 3.0f);
        EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::Depth);
        // Until it is shown it draws no layer, though its other settings come from the main
        // camera.
        EXPECT_EQ(camera->cullingMask, 0u);
        EXPECT_EQ(camera->fieldOfView, 40.0f) << "the main camera's settings are copied";
        EXPECT_EQ(sub->CullLayers().size(), 4u);
        runtime.DestroyNow(&o);
    }
}

// Shown, the listed layers move from the main camera to the sub camera; hidden, they go back, also
// when they were never there. An undefined name is skipped and logged, and layer 31 stays.
TEST_F(SubCameraTest, ShowingMovesTheListedLayersAndHidingGivesThemBack) {
    const uint32_t all = 0xFFFFFFFFu;
    SubCamera* sub = Create();
    // Shown twice on purpose: the second call must leave both masks as the first one set them,
    // which a toggling of the bits would not.
    Show(sub, true);
    Show(sub, true);
    EXPECT_EQ(main->cullingMask, all & ~Defaults());
    EXPECT_EQ(sub->Sub_Camera()->cullingMask, Defaults());
    EXPECT_TRUE(sub->Owner().ActiveSelf());
    Show(sub, false);
    EXPECT_EQ(main->cullingMask, all);
    EXPECT_EQ(sub->Sub_Camera()->cullingMask, 0u);
    EXPECT_FALSE(sub->Owner().ActiveSelf());
    // The main camera now lacks the four layers and the sub camera is already hidden. Hiding again
    // still adds them, so the mask ends as Default plus the four: hiding sets the bits and does
    // not restore a remembered mask.
    main->cullingMask = Layers::MaskOf({"Default"});
    Show(sub, false);
    EXPECT_EQ(main->cullingMask, Layers::MaskOf({"Default"}) | Defaults());

    const std::vector<std::string> none;
    EXPECT_EQ(Create(&none)->CullLayers().size(), 4u) << "an empty list keeps the defaults";
    const std::vector<std::string> uiAndUnknown{"UI", "NoSuchLayer"};
    // Replaces the default layers instead of adding to them, so showing takes UI alone from the
    // main camera.
    sub = Create(&uiAndUnknown);
    // Capturing begins after Create, so the warning about the unknown name has to come from the
    // Show call below.
    engine::LogCapture logs;
    main->cullingMask = all;
    Show(sub, true);
    EXPECT_EQ(main->cullingMask, all & ~Layers::MaskOf({"UI"})) << "layer 31 is not moved";
    EXPECT_EQ(sub->Sub_Camera()->cullingMask, Layers::MaskOf({"UI"}));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "NoSuchLayer"));

    // A component that was never set up does nothing.
    auto* bare = SceneObject::Create("Bare")->Add<SubCamera>();
    // Any mask that the default layers would change will do; it has to come back as it was.
    main->cullingMask = 5;
    Show(bare, true);
    EXPECT_EQ(main->cullingMask, 5u);
}
