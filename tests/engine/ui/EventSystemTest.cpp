#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/world/SceneObject.h"
#include "support/UiEventFixture.h"

using namespace engine;

namespace {

using Log_ = std::vector<std::string>;

// Records the press, click and hover events its object gets.
struct PressRecorder : Component,
                       PointerEnterHandler,
                       PointerExitHandler,
                       PointerDownHandler,
                       PointerUpHandler,
                       PointerClickHandler {
    Log_* log = nullptr;
    void Note(const char* what) { log->push_back(Owner().GetName() + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData& d) override { Note(d.clickCount > 1 ? "click2" : "click"); }
};

// Records the drag events its object gets.
struct DragRecorder : Component,
                      InitializePotentialDragHandler,
                      BeginDragHandler,
                      DragHandler,
                      EndDragHandler,
                      DropHandler {
    Log_* log = nullptr;
    void Note(const char* what) { log->push_back(Owner().GetName() + ":" + what); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("init"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
};

class EventSystemTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        Log::SetConsoleEnabled(false);
    }
    template <class R>
    R* Record(Component& on) {
        R* r = on.Owner().Add<R>();
        r->log = &log;
        return r;
    }
    Log_ log;
};

}  // namespace

// An item (press and click) inside a list (drag and drop): a press and release below the drag
// threshold is a click with no drag event; from the threshold on the list takes the drag, the
// press ends without a click and the drop goes to the object under the pointer. A touch enters
// what it presses and leaves it when lifted.
TEST_F(EventSystemTest, PointerFlowByMovementFromThePress) {
    Image& list = MakeTarget("List", {kCenterX, kCenterY}, {400, 400});
    Image& item = MakeTarget("Item", {kCenterX, kCenterY}, {100, 100}, &list.GetTransform());
    Record<DragRecorder>(list);
    Record<PressRecorder>(item);
    const Log_ click = {"Item:enter", "Item:down", "List:init", "Item:up", "Item:click", "Item:exit"};
    const Log_ drag = {"Item:enter", "Item:down", "List:init", "List:begin", "Item:up",
                       "List:drag",  "List:drop", "List:end",  "Item:exit"};
    struct Case {
        const char* name;
        std::vector<Vector2> steps;
        Log_ expected;
    } cases[] = {
        {"no movement", {}, click},
        {"threshold - 1 in x", {{9, 0}}, click},
        {"threshold - 1 in steps", {{3, 0}, {3, 0}, {3, 0}}, click},
        {"just under the threshold diagonally", {{7, 7}}, click},
        {"the threshold", {{6, 0}, {4, 0}}, drag},
        {"the threshold upward", {{0, 10}}, drag},
        {"past it and back",
         {{12, 0}, {-12, 0}},
         {"Item:enter", "Item:down", "List:init", "List:begin", "Item:up", "List:drag", "List:drag",
          "List:drop", "List:end", "Item:exit"}},
    };
    for (const Case& c : cases) {
        rt.Frames(20);  // apart by more than the multi-click time
        log.clear();
        Drag({kCenterX, kCenterY}, c.steps);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

// Released over another object, the press object gets its up and nobody a click; hovering follows
// the pointer (exit from what it left, enter to what it reached).
TEST_F(EventSystemTest, TheClickGoesOnlyToThePressTargetReleasedOverIt) {
    Image& a = MakeTarget("A", {300, 300}, {100, 100});
    Image& b = MakeTarget("B", {600, 300}, {100, 100});
    Record<PressRecorder>(a);
    Record<PressRecorder>(b);
    Drag({300, 300}, {{300, 0}});
    EXPECT_EQ(log, (Log_{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}));

    rt.Frames(20);
    log.clear();
    Drag({300, 300}, {{300, 0}, {-300, 0}});
    EXPECT_EQ(log, (Log_{"A:enter", "A:down", "A:exit", "B:enter", "B:exit", "A:enter", "A:up", "A:click",
                         "A:exit"}));
}

TEST_F(EventSystemTest, PressesOnTheSameTargetWithinTheMultiClickTimeCountUp) {
    Image& a = MakeTarget("A", {300, 300}, {100, 100});
    Record<PressRecorder>(a);
    Tap({300, 300});
    Tap({300, 300});
    rt.Frames(20);  // 0.4 s: longer than the multi-click time
    Tap({300, 300});
    EXPECT_EQ(log, (Log_{"A:enter", "A:down", "A:up", "A:click", "A:exit", "A:enter", "A:down", "A:up",
                         "A:click2", "A:exit", "A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

// Hover with the mouse: enter and exit go to every object from the hit up to the common ancestor.
TEST_F(EventSystemTest, TheMouseEntersAndExitsUpToTheCommonAncestor) {
    Image& panel = MakeTarget("Panel", {400, 300}, {600, 200});
    Image& left = MakeTarget("Left", {200, 300}, {100, 100}, &panel.GetTransform());
    Image& right = MakeTarget("Right", {600, 300}, {100, 100}, &panel.GetTransform());
    for (Image* i : {&panel, &left, &right})
        Record<PressRecorder>(*i);
    input.MouseMove({200, 300});
    rt.Frame();
    EXPECT_EQ(log, (Log_{"Left:enter", "Panel:enter"}));
    EXPECT_TRUE(system->IsPointerOverGameObject());
    log.clear();
    input.MouseMove({600, 300});
    rt.Frame();
    EXPECT_EQ(log, (Log_{"Left:exit", "Right:enter"}));
    log.clear();
    input.MouseMove({1200, 700});
    rt.Frame();
    EXPECT_EQ(log, (Log_{"Right:exit", "Panel:exit"}));
    EXPECT_FALSE(system->IsPointerOverGameObject());
}

// Front first: a canvas sorted higher before a lower one, a later sibling before an earlier one;
// graphics that are no raycast target or below a group that does not block raycasts are skipped
// (and let the press through to what lies behind).
TEST_F(EventSystemTest, RaycastAllListsFrontFirstAndHonoursTargetsAndGroups) {
    Canvas& top = MakeCanvas("Top");
    top.sortingOrder = 5;
    top.Owner().Add<GraphicRaycaster>();
    CanvasPass();
    Image& back = MakeTarget("Back", {300, 300}, {100, 100});
    Image& front = MakeTarget("Front", {300, 300}, {100, 100});
    Image& popup = MakeTarget("Popup", {300, 300}, {100, 100}, &top.GetTransform());
    Image& label = MakeTarget("Label", {300, 300}, {50, 50}, &popup.GetTransform());
    label.raycastTarget = false;
    CanvasPass();

    auto names = [&] {
        std::vector<RaycastResult> hits;
        system->RaycastAll(Pointer({300, 300}), hits);
        std::vector<std::string> out;
        for (auto& h : hits)
            out.push_back(h.Object()->GetName());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Popup", "Front", "Back"}));

    CanvasGroup* group = popup.Owner().Add<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Front", "Back"}));
    Record<PressRecorder>(back);
    Record<PressRecorder>(front);
    Tap({300, 300});
    EXPECT_EQ(log, (Log_{"Front:enter", "Front:down", "Front:up", "Front:click", "Front:exit"}));

    group->SetBlocksRaycasts(true);
    front.raycastTarget = false;
    EXPECT_EQ(names(), (std::vector<std::string>{"Popup", "Back"}));
    top.Owner().SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Back"}));
    back.Owner().SetActive(false);
    EXPECT_TRUE(names().empty());
}

TEST_F(EventSystemTest, DeliverUpRunsTheFirstObjectUpwardWithHandlersOfTheKind) {
    Image& grand = MakeTarget("Grand", {300, 300}, {100, 100});
    Image& parent = MakeTarget("Parent", {300, 300}, {100, 100}, &grand.GetTransform());
    Image& child = MakeTarget("Child", {300, 300}, {100, 100}, &parent.GetTransform());
    Record<PressRecorder>(grand);
    Record<DragRecorder>(parent);
    PointerEventData data(system);
    EXPECT_EQ(ExecuteEvents::Receiver(&child.Owner(), EventKind::PointerClick), &grand.Owner());
    EXPECT_EQ(ExecuteEvents::DeliverUp(&child.Owner(), data, EventKind::PointerClick), &grand.Owner());
    EXPECT_FALSE(ExecuteEvents::Deliver(&child.Owner(), data, EventKind::PointerClick));
    EXPECT_EQ(ExecuteEvents::DeliverUp(&child.Owner(), data, EventKind::Drop), &parent.Owner());
    EXPECT_EQ(log, (Log_{"Grand:click", "Parent:drop"}));
    grand.Owner().Get<PressRecorder>()->SetEnabled(false);
    EXPECT_EQ(ExecuteEvents::DeliverUp(&child.Owner(), data, EventKind::PointerClick), nullptr);
}

// A disabled event system sends nothing; a handler that throws is logged and the others still run.
TEST_F(EventSystemTest, ADisabledEventSystemSendsNothingAndAThrowingHandlerStopsOnlyItself) {
    Image& a = MakeTarget("A", {300, 300}, {100, 100});
    Record<PressRecorder>(a);
    system->SetEnabled(false);
    Tap({300, 300});
    EXPECT_TRUE(log.empty());
    system->SetEnabled(true);

    struct Thrower : Component, PointerDownHandler {
        void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    a.Owner().Add<Thrower>();
    LogCapture logs;
    Tap({300, 300});
    EXPECT_EQ(log, (Log_{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
    EXPECT_TRUE(logs.Contains("boom"));
}

TEST_F(EventSystemTest, SelectionSendsDeselectThenSelectAndAPressElsewhereClears) {
    struct Selectee : Component, SelectHandler, DeselectHandler, PointerDownHandler {
        Log_* log = nullptr;
        void OnSelect(BaseEventData&) override { log->push_back(Owner().GetName() + ":select"); }
        void OnDeselect(BaseEventData&) override { log->push_back(Owner().GetName() + ":deselect"); }
        void OnPointerDown(PointerEventData&) override {}
    };
    Image& a = MakeTarget("A", {300, 300}, {100, 100});
    Image& b = MakeTarget("B", {600, 300}, {100, 100});
    for (Image* i : {&a, &b})
        i->Owner().Add<Selectee>()->log = &log;
    system->SetSelectedGameObject(&a.Owner());
    system->SetSelectedGameObject(&b.Owner());
    EXPECT_EQ(system->CurrentSelectedGameObject(), &b.Owner());
    Tap({1000, 600});  // nothing there
    EXPECT_EQ(system->CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(log, (Log_{"A:select", "A:deselect", "B:select", "B:deselect"}));
}

// Across raycasters: overlay canvases first, then camera canvases by their camera's depth (higher
// first) whatever their sorting order.
TEST_F(EventSystemTest, RaycastAllPutsOverlaysFirstThenTheDeeperCamera) {
    auto cameraCanvas = [&](const char* name, float depth, int order) {
        SceneObject* camObject = SceneObject::Create(std::string(name) + "Camera");
        Camera* cam = camObject->Add<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 375;
        cam->depth = depth;
        Canvas& c = MakeCanvas(name, RenderMode::ScreenSpaceCamera);
        c.worldCamera.Reset(cam);
        c.planeDistance = 10;
        c.sortingOrder = order;
        c.Owner().Add<GraphicRaycaster>();
        return &c;
    };
    Canvas* low = cameraCanvas("Low", 1, 50);
    Canvas* high = cameraCanvas("High", 5, 0);
    CanvasPass();
    for (Canvas* c : {low, high}) {
        RectTransform& r = MakeRect(c->Owner().GetName() + "Image", &c->GetTransform());
        r.SetSizeDelta({100, 100});
        r.Owner().Add<Image>();
    }
    MakeTarget("OverlayImage", {kCenterX, kCenterY}, {100, 100});
    CanvasPass();
    std::vector<RaycastResult> hits;
    system->RaycastAll(Pointer({kCenterX, kCenterY}), hits);
    std::vector<std::string> names;
    for (auto& h : hits)
        names.push_back(h.Object()->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"OverlayImage", "HighImage", "LowImage"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].EventCamera(), nullptr);
    EXPECT_NEAR(hits[1].distance, 10, 1e-3f);
}
