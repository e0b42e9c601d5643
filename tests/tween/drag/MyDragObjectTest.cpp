/*
 * Drives a MyDragObject by hand through begin, drag, end and pointer-up events and checks where
 * the card is placed, what currPos holds and which script functions were called. The callback
 * field that is set decides how a step moves currPos: with DragUpFunc it follows the pointer, with
 * DistanceFunc it rises by one, and with neither only the card's height is pinned. The card starts
 * at (5, 10, 0), and pointer deltas are halved by the scales of the installed port.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "shell/Port.h"
#include "support/TestRuntime.h"
#include "tween/TweenPorts.h"
#include "tween/drag/MyDragObject.h"

using namespace engine;
using Brenlow::MyDragObject;

namespace {

class Scales : public Brenlow::TweenUiPort {
  public:
    float ScreenWidthScale() override { return 2; }
    float ScreenHeightScale() override { return 2; }
};

// A script function stand-in that records its calls.
class Recorder : public shell::ScriptFunction {
  public:
    explicit Recorder(std::function<void(const shell::ScriptValues&)> f = {}) : f_(std::move(f)) {}
    bool IsAlive() const override { return true; }
    void Dispose() override {}
    void Call(const shell::ScriptValues& args) override {
        // Recorded before f_ runs, so the call counts even when f_ changes the drag object.
        calls.push_back(args);
        if (f_) f_(args);
    }
    std::vector<shell::ScriptValues> calls;

  private:
    std::function<void(const shell::ScriptValues&)> f_;
};

// An argument of the wrong type ends in an exception from std::get or from the dynamic_cast to a
// reference, which fails the test.
Vector3 VectorArg(const shell::ScriptValue& v) {
    auto held = std::get<std::shared_ptr<const shell::ScriptHeld>>(v);
    return dynamic_cast<const shell::ScriptVector3&>(*held).value;
}

class MyDragObjectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        shell::Port<Brenlow::TweenUiPort>::Set(std::make_shared<Scales>());
        SceneObject* go = SceneObject::Create("card");
        go->Add<RectTransform>()->SetLocalPosition({5, 10, 0});
        drag = go->Add<MyDragObject>();
    }
    void TearDown() override { shell::Port<Brenlow::TweenUiPort>::Set(nullptr); }
    void Step(float dx, float dy) {
        data.delta = {dx, dy};
        drag->OnDrag(data);
    }
    Vector3 Placed() const { return drag->Owner().GetTransform().LocalPosition(); }
    testing_support::TestRuntime rt;
    MyDragObject* drag = nullptr;
    PointerEventData data;
};

}  // namespace

TEST_F(MyDragObjectTest, WithoutCallbacksAStepOnlyPinsTheHeight) {
    drag->OnBeginDrag(data);
    Step(100, 100);
    EXPECT_EQ(Placed(), Vector3(5, 60, 0));
    drag->OnEndDrag(data);
    EXPECT_EQ(drag->currPos, Vector3(0, 0, 0));
}

TEST_F(MyDragObjectTest, DragUpFollowsSidewaysAndTheDropReturnsToTheStart) {
    auto up = std::make_shared<Recorder>();
    drag->DragUpFunc = up;
    drag->OnBeginDrag(data);
    Step(20, 8);  // canvas units: (10, 4)
    EXPECT_EQ(drag->currPos, Vector3(15, 14, 0));
    EXPECT_EQ(Placed(), Vector3(15, 60, 0));
    Step(20, 8);
    // The second step adds (10, 4) to where the card was placed, not to the old currPos: (15, 60)
    // becomes (25, 64), while (15, 14) would have given (25, 18).
    EXPECT_EQ(drag->currPos, Vector3(25, 64, 0));
    drag->OnEndDrag(data);
    ASSERT_EQ(up->calls.size(), 1u);
    EXPECT_EQ(VectorArg(up->calls[0][0]), Vector3(25, 64, 0));
    EXPECT_EQ(Placed(), Vector3(5, 10, 0));
}

TEST_F(MyDragObjectTest, DistanceRaisesByOneAndACallbackThatEmptiesItsFieldKeepsTheDrop) {
    // The field is already empty when the call returns, and the card stays at height 60 instead of
    // going back to 10. The local pointer keeps the recorder alive, so its calls can still be read
    // afterwards.
    auto distance =
        std::make_shared<Recorder>([this](const shell::ScriptValues&) { drag->DistanceFunc = nullptr; });
    drag->DistanceFunc = distance;
    drag->DistanceFuncParam1 = std::string("slot");
    drag->OnBeginDrag(data);
    Step(50, 50);
    // The sideways part of the step is ignored. The height is the placed one plus 1: 10 + 1 here,
    // then 60 + 1 once the first step has pinned the card at 60.
    EXPECT_EQ(drag->currPos, Vector3(5, 11, 0));
    Step(50, 50);
    EXPECT_EQ(drag->currPos, Vector3(5, 61, 0));
    drag->OnEndDrag(data);
    ASSERT_EQ(distance->calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(distance->calls[0][1]), "slot");
    EXPECT_EQ(Placed(), Vector3(5, 60, 0));  // kept where it was dropped
}

TEST_F(MyDragObjectTest, OnlyTheFirstOfReleaseAndDestroyFiresInAnEnabledPeriod) {
    auto up = std::make_shared<Recorder>();
    auto destroy = std::make_shared<Recorder>();
    auto start = std::make_shared<Recorder>();
    drag->MouseUpFunc = up;
    drag->DestroyFunc = destroy;
    drag->StartDragFunc = start;
    drag->OnBeginDrag(data);
    // The pointer-up uses the one shot of this enabled period, so the end of the drag does not
    // call DestroyFunc. Disabling and enabling clears isTrigger, and the next end of a drag calls
    // it.
    drag->OnPointerUp(data);
    drag->OnEndDrag(data);
    drag->OnBeginDrag(data);  // the start fires whatever the trigger
    EXPECT_EQ(up->calls.size(), 1u);
    EXPECT_EQ(destroy->calls.size(), 0u);
    EXPECT_EQ(start->calls.size(), 2u);
    drag->SetEnabled(false);
    drag->SetEnabled(true);
    EXPECT_FALSE(drag->isTrigger);
    drag->OnEndDrag(data);
    EXPECT_EQ(destroy->calls.size(), 1u);
}

TEST_F(MyDragObjectTest, AnElementWithoutARectFailsOnlyTheMovingSteps) {
    MyDragObject* plain = SceneObject::Create("plain")->Add<MyDragObject>();
    data.delta = {1, 1};
    plain->OnDrag(data);  // no callback: only the pin
    // With this callback set, a step has to work out a new position, which needs the rect this
    // object lacks.
    plain->DragUpFunc = std::make_shared<Recorder>();
    EXPECT_THROW(plain->OnDrag(data), engine::Error);
}
