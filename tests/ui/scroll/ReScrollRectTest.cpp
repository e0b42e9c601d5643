/*
 * Checks the order and timing of the callbacks a ReScrollRect raises around a drag. The fixture
 * builds a view with tall content, and Record hooks each callback to append to one shared list,
 * which the tests then compare. One test calls the handlers directly for exact positions, while
 * the other sends a tap and a drag through the fixture's input helpers.
 */
#include "ui/scroll/ReScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/world/SceneObject.h"
#include "support/UiEventFixture.h"

using namespace engine;

namespace {

// A vertical view 200 x 400 centred at (300, 375) over a content 1000 high.
class ReScrollRectTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        Log::SetConsoleEnabled(false);
        Image& view = MakeTarget("View", {300, 375}, {200, 400});
        scroll = view.Owner().Add<ReScrollRect>();
        scroll->horizontal = false;
        content = &MakeRect("Content", &view.GetTransform());
        // Stretched across the view's width and pinned to its top edge, so the anchored y starts
        // at 0 and grows as the content scrolls up, with 1000 - 400 = 600 to go.
        content->SetPlacement({0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1});
        scroll->content.Reset(content);
    }
    // Each callback records its name and where the content stood when it ran.
    void Record() {
        // Reads the content when a callback runs, not when it is assigned. The callbacks hold
        // their own copy of this lambda, so they still work after Record returns.
        auto at = [this](const std::string& name) {
            return name + "@" + std::to_string(static_cast<int>(content->AnchoredPosition().y));
        };
        scroll->OnPointerDown = [=, this] { got.push_back(at("down")); };
        scroll->OnPointerDownWithParam = [=, this](PointerEventData&) { got.push_back(at("down+")); };
        scroll->OnPointerDrag = [=, this] { got.push_back(at("drag")); };
        scroll->OnPointerDragWithParam = [=, this](PointerEventData&) { got.push_back(at("drag+")); };
        scroll->OnPointerUp = [=, this] { got.push_back(at("up")); };
        scroll->OnPointerUpWithParam = [=, this](PointerEventData&) { got.push_back(at("up+")); };
        scroll->OnExit = [=, this] { got.push_back("exit"); };
        scroll->OnExitWithParam = [=, this](PointerEventData&) { got.push_back("exit+"); };
    }

    ReScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<std::string> got;
};

}  // namespace

TEST_F(ReScrollRectTest, TheViewMovesFirstThenThePlainCallbackThenTheOneWithTheEvent) {
    Record();
    PointerEventData d = Pointer({300, 375});
    scroll->OnInitializePotentialDrag(d);
    scroll->OnBeginDrag(d);
    // Up by 50 from y = 375, well inside the scroll range, so the content stands at exactly 50
    // when the drag callbacks run.
    d.position = {300, 425};
    scroll->OnDrag(d);
    scroll->OnEndDrag(d);
    scroll->OnPointerExit(d);
    EXPECT_EQ(got, (std::vector<std::string>{"down@0", "down+@0", "drag@50", "drag+@50", "up@50", "up+@50",
                                             "exit", "exit+"}));
    EXPECT_FALSE(scroll->Dragging());
}

TEST_F(ReScrollRectTest, APressWithoutADragTellsNothingAndALaterAssignmentReplaces) {
    Record();
    // The touch's release leaves the control (exit); only a drag begins, moves and ends.
    auto dragCalls = [this] {
        std::vector<std::string> out;
        // Drops the position as well, so "down+@0" becomes "down+".
        for (const std::string& g : got)
            if (g.rfind("exit", 0) != 0) out.push_back(g.substr(0, g.find('@')));
        return out;
    };
    Tap({300, 375});
    EXPECT_TRUE(dragCalls().empty()) << "a tap is no drag";
    Drag({300, 375}, {{0, 30}});
    const std::vector<std::string> calls = dragCalls();
    // Stops the test here if calls are missing, since the lines below index into the list.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front(), "down");
    EXPECT_EQ(calls[1], "down+");
    EXPECT_EQ(calls.back(), "up+");
    int first = 0, second = 0;
    scroll->OnPointerDown = [&] { ++first; };
    scroll->OnPointerDown = [&] { ++second; };
    PointerEventData d = Pointer({300, 375});
    scroll->OnBeginDrag(d);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}
