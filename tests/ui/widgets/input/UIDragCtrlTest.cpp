#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "support/RecordingScriptFunction.h"
#include "support/UiEventFixture.h"
#include "ui/widgets/input/UIDragCtrl.h"

using namespace engine;
using testing_support::RecordingScriptFunction;

namespace {

// A draggable element on the overlay canvas over a scene: the main camera at (0, 0, -10) looking
// along +z, and two boxes on layer 8 to the left and right of the screen's centre, with a third
// box on layer 9 in the middle that the sweep must not see.
class UIDragCtrlTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        SceneObject* eye = SceneObject::Create("MainCamera");
        eye->SetTag("MainCamera");
        camera = eye->Add<Camera>();
        eye->GetTransform().SetPosition({0, 0, -10});
        left = Box("Left", {-3, 0, 0}, 8);
        right = Box("Right", {3, 0, 0}, 8);
        Box("Other", {0, 0, 0}, 9);

        Image& image = MakeTarget("Handle", {kCenterX, kCenterY}, {80, 80});
        drag = image.Owner().Add<UIDragCtrl>();
        drag->Viewport.Reset(dynamic_cast<RectTransform*>(&canvas->GetTransform()));
        drag->SweepLayer = 1u << 8;
        drag->FstParam = 5.0;
        drag->OnDragBegin = RecordingScriptFunction::Make("begin", log);
        drag->OnDragEnd = RecordingScriptFunction::Make("end", log);
        drag->OnSweepObject = RecordingScriptFunction::Make("sweep", log);
        CanvasPass();
        rt.Frame();
    }
    Transform* Box(const std::string& name, Vector3 at, int layer) {
        SceneObject* o = SceneObject::Create(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(at);
        o->Add<BoxCollider>()->SetSize({2, 2, 2});
        return &o->GetTransform();
    }
    // The screen point of a world point.
    Vector2 Screen(Vector3 world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    const RecordingScriptFunction& Sweeps() const {
        return static_cast<const RecordingScriptFunction&>(*drag->OnSweepObject);
    }

    Camera* camera = nullptr;
    Transform* left = nullptr;
    Transform* right = nullptr;
    UIDragCtrl* drag = nullptr;
    std::vector<std::string> log;
};

}  // namespace

// The element follows the pointer in the viewport's units from where the drag began; each change of the
// object beneath is told once (the same box again is not, another layer is not seen, leaving every box is
// told as nil), and the end tells no sweep.
TEST_F(UIDragCtrlTest, ADragMovesTheElementAndTellsEachChangeOfTheSweptObject) {
    const Vector2 start{kCenterX, kCenterY};
    const Vector2 overLeft = Screen({-3, 0, 0}), overRight = Screen({3, 0, 0});
    ASSERT_LT(overLeft.x + 40, start.x);
    input.TouchDown(0, start);
    rt.Frame();
    const std::vector<Vector2> path = {{start.x + 30, start.y},  // past the threshold, over the hidden box
                                       overLeft,
                                       {overLeft.x + 5, overLeft.y},  // still the left box
                                       {start.x, start.y + 300},      // over nothing
                                       overRight};
    for (Vector2 at : path) {
        input.TouchMove(0, at);
        rt.Frame();
    }
    EXPECT_EQ(drag->SweptObject(), right);
    const Vector2 moved = dynamic_cast<RectTransform&>(drag->GetTransform()).AnchoredPosition();
    // Measured from where the drag began: the first movement past the threshold.
    EXPECT_NEAR(moved.x, overRight.x - (start.x + 30), 0.5f);
    EXPECT_NEAR(moved.y, overRight.y - start.y, 0.5f);
    input.TouchUp(0);
    rt.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"begin(5)", "sweep(5,obj)", "sweep(5,nil)", "sweep(5,obj)",
                                             "end(5)"}));
    ASSERT_EQ(Sweeps().calls.size(), 3u);
    EXPECT_EQ(std::get<Handle<Object>>(Sweeps().calls[0][1]).Get(), left);
    EXPECT_EQ(std::get<Handle<Object>>(Sweeps().calls[2][1]).Get(), right);
    EXPECT_EQ(drag->SweptObject(), nullptr) << "the end forgets the swept object";
    EXPECT_EQ(drag->BeginPosition, Vector2(0, 0)) << "the start is kept for the script";

    // A second drag starts from where the element was left.
    const Vector2 now = {start.x + moved.x, start.y + moved.y};
    input.TouchDown(0, now);
    rt.Frame();
    input.TouchMove(0, {now.x - 40, now.y});
    rt.Frame();
    input.TouchUp(0);
    rt.Frame();
    EXPECT_NEAR(drag->BeginPosition.x, moved.x, 0.5f);
}

// The sweep's camera is kept while it lives; a destroyed one is looked up again.
TEST_F(UIDragCtrlTest, TheSweepCameraIsKeptWhileItLivesAndFoundAgainAfter) {
    EXPECT_EQ(drag->SceneCamera(), camera);
    SceneObject* other = SceneObject::Create("Other camera");
    other->SetTag("MainCamera");
    Camera* second = other->Add<Camera>();
    EXPECT_EQ(drag->SceneCamera(), camera) << "kept while it lives";
    rt.DestroyNow(&camera->Owner());
    EXPECT_EQ(drag->SceneCamera(), second);
}
