/*
 * Plays long presses, drags, drops and taps on a model and a slot seen from above, and checks what
 * the drag component reports and where the model ends up. World points are projected to screen
 * points for the fake touches, and the component casts them back onto the layers given by its
 * three masks. Pick, sweep, drop and click each have their own recording callback. The reported
 * object is the second argument, or an empty value when there was nothing under the finger.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "camera/CameraFixture.h"
#include "camera/control/ModelDragCtrl.h"
#include "engine/input/GestureKit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/world/TagsAndLayers.h"
#include "support/MathExpect.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// A camera 10 units above the ground looking straight down, a model on layer "Character" at the
// origin and a slot on layer "ShadowCaster" at (3, 0, 0); the drag plane is the ground.
class ModelDragCtrlTest : public CameraFixture {
  protected:
    void SetUp() override {
        CameraFixture::SetUp();
        camera = MakeTopDownCamera();
        model = Box("Model", {0, 0, 0}, "Character");
        slot = Box("Slot", {3, 0, 0}, "ShadowCaster");
        engine::SceneObject* holder = engine::SceneObject::Create("Drag");
        // The component is added to an inactive object so that its masks, callbacks and plane are
        // in place before it is enabled. Recognisers are registered on enabling and depend on the
        // masks, so setting the masks afterwards would be too late.
        holder->SetActive(false);
        drag = holder->Add<ModelDragCtrl>();
        drag->PickTargetLayer = static_cast<int32_t>(engine::Layers::MaskOf({"Character"}));
        drag->SweepLayer = static_cast<int32_t>(engine::Layers::MaskOf({"ShadowCaster"}));
        drag->ClickLayer = static_cast<int32_t>(engine::Layers::MaskOf({"ShadowCaster"}));
        drag->FstParam = std::string("param");
        drag->OnPickTarget = picked;
        drag->OnDragEnd = dropped;
        drag->OnSweepObject = swept;
        drag->OnClickObject = clicked;
        drag->SetPlane({0, 0, 0});
        holder->SetActive(true);
        runtime.Frame();
    }
    engine::SceneObject* Box(const char* name, Vector3 at, const char* layer) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->SetLayer(engine::Layers::IndexOf(layer));
        o->GetTransform().SetPosition(at);
        o->Add<engine::BoxCollider>();
        return o;
    }
    Vector2 Screen(Vector3 world) const { return CameraFixture::Screen(*camera, world); }
    // Holds a finger on the model long enough to pick it.
    void Press() {
        input.TouchDown(1, Screen({0, 0.5f, 0}));
        // The finger rests for 4 × 0.05 = 0.2 s without moving, which counts as a long press. The
        // tap test lifts after a single 0.05 s frame instead.
        runtime.Frames(4, 0.05f);
    }
    void Lift() {
        input.TouchUp(1);
        runtime.Frames(2, 0.05f);
    }
    static engine::Object* ObjectArg(const shell::ScriptValues& args) {
        // Argument 0 is FstParam and argument 1 the object. std::get throws if the argument holds
        // another alternative, so calls that report nothing are checked for std::monostate instead
        // of going through here.
        return std::get<engine::Handle<engine::Object>>(args.at(1)).Get();
    }

    engine::Camera* camera = nullptr;
    engine::SceneObject* model = nullptr;
    engine::SceneObject* slot = nullptr;
    ModelDragCtrl* drag = nullptr;
    std::shared_ptr<RecordingFunction> picked = std::make_shared<RecordingFunction>();
    std::shared_ptr<RecordingFunction> dropped = std::make_shared<RecordingFunction>();
    std::shared_ptr<RecordingFunction> swept = std::make_shared<RecordingFunction>();
    std::shared_ptr<RecordingFunction> clicked = std::make_shared<RecordingFunction>();
};

TEST_F(ModelDragCtrlTest, ALongPressPicksTheDragReportsEachNewObjectUnderTheFingerAndTheDropLandsOnIt) {
    Press();
    ASSERT_EQ(picked->calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(picked->calls[0][0]), "param");
    EXPECT_EQ(ObjectArg(picked->calls[0]), &model->GetTransform());
    EXPECT_EQ(drag->Target.Get(), &model->GetTransform());
    // Once per change of the object under the finger: nothing at first (no change), then the
    // slot, nothing again, and the slot once more.
    for (Vector3 at : {Vector3{1.5f, 0, 0}, Vector3{3, 0, 0}, Vector3{3.05f, 0, 0}, Vector3{-2, 0, 0},
                       Vector3{3.1f, 0, 0}}) {
        input.TouchMove(1, Screen(at));
        runtime.Frame(0.05f);
    }
    // Five moves give three reports: 1.5 is still over nothing, 3 enters the slot, 3.05 stays on
    // it, -2 leaves it and 3.1 enters it again. The dragged model does not get in the way, since
    // its layer is not in the sweep mask.
    ASSERT_EQ(swept->calls.size(), 3u);
    EXPECT_EQ(ObjectArg(swept->calls[0]), &slot->GetTransform());
    EXPECT_EQ(std::get<std::monostate>(swept->calls[1][1]), std::monostate{});
    EXPECT_EQ(ObjectArg(swept->calls[2]), &slot->GetTransform());
    ExpectNear(model->GetTransform().Position(), {3.1f, 0, 0}, 1e-3f);
    Lift();
    ASSERT_EQ(dropped->calls.size(), 1u);
    EXPECT_EQ(ObjectArg(dropped->calls[0]), &slot->GetTransform());
    // The model stays where the finger left it, at 3.1, and is not snapped to the slot's centre at
    // 3.
    ExpectNear(model->GetTransform().Position(), {3.1f, 0, 0}, 1e-3f);
    EXPECT_EQ(drag->Target.Get(), nullptr);
}

TEST_F(ModelDragCtrlTest, ADropOverNothingPutsTheModelBackAndClearStopsTheDrag) {
    // The start height differs from the drag plane at 0, so the final check can tell a restored
    // position from one that was merely left on the plane.
    model->GetTransform().SetPosition({0, 0.2f, 0});
    Press();
    input.TouchMove(1, Screen({-2, 0.5f, 0}));
    runtime.Frame(0.05f);
    Lift();
    ASSERT_EQ(dropped->calls.size(), 1u);
    EXPECT_EQ(std::get<std::monostate>(dropped->calls[0][1]), std::monostate{});
    ExpectNear(model->GetTransform().Position(), {0, 0.2f, 0}, 1e-5f);
    // Clear during a drag: later pans and the lift do nothing.
    Press();
    drag->Clear();
    input.TouchMove(1, Screen({-2, 0.5f, 0}));
    runtime.Frame(0.05f);
    Lift();
    // The count is still the 1 from the first drop, so the cleared drag reported no end.
    EXPECT_EQ(dropped->calls.size(), 1u);
}

TEST_F(ModelDragCtrlTest, ATapOnTheClickLayerIsReportedAndAPressOverNothingPicksNothing) {
    input.TouchDown(2, Screen({3, 0.5f, 0}));
    runtime.Frame(0.05f);
    input.TouchUp(2);
    runtime.Frame(0.05f);
    ASSERT_EQ(clicked->calls.size(), 1u);
    EXPECT_EQ(ObjectArg(clicked->calls[0]), &slot->GetTransform());
    // This press lasts as long as the one in Press(), so only the lack of a model under the finger
    // prevents the pick.
    input.TouchDown(1, Screen({-4, 0, 0}));
    runtime.Frames(4, 0.05f);
    EXPECT_TRUE(picked->calls.empty());
    EXPECT_EQ(drag->Target.Get(), nullptr);
}

TEST_F(ModelDragCtrlTest, WithEveryMaskZeroNoRecogniserIsRegistered) {
    // The count already includes the recognisers of the fixture's own component, which was enabled
    // with all three masks set.
    const size_t before = input.Gestures().Count();
    engine::SceneObject* idle = engine::SceneObject::Create("Idle");
    idle->Add<ModelDragCtrl>();
    EXPECT_EQ(input.Gestures().Count(), before);
    drag->SetEnabled(false);
    // Disabling takes the component's recognisers out again, four of them for this set of masks.
    EXPECT_EQ(input.Gestures().Count(), before - 4);
}

}  // namespace
