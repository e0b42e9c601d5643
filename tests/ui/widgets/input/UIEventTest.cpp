#include "ui/widgets/input/UIEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/ScrollRect.h"
#include "support/MathExpect.h"
#include "support/RecordingScriptFunction.h"
#include "support/UiEventFixture.h"

using namespace engine;
using testing_support::RecordingScriptFunction;

namespace {

// A listener's element in the middle of a scroll view's content.
class UIEventTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        Log::SetConsoleEnabled(false);
        Image& view = MakeTarget("View", kMiddle, {600, 600});
        scroll = view.Owner().Add<ScrollRect>();
        scroll->movementType = ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        content = &MakeRect("Content", &view.GetTransform());
        content->SetSizeDelta({600, 600});
        scroll->content.Reset(content);
        Image& element = MakeTarget("Element", kMiddle, {200, 200}, &content->GetTransform());
        listener = element.Owner().Add<UIEvent>();
        rt.Frame();
    }
    void Listen(UIListenType type) {
        listener->SetListenType(static_cast<int32_t>(type));
        listener->OnEvent = RecordingScriptFunction::Make("event", log);
    }

    const Vector2 kMiddle{kCenterX, kCenterY};
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    UIEvent* listener = nullptr;
    std::vector<std::string> log;
};

}  // namespace

// Clicks call the listener without arguments, once each; a drag movement calls nothing.
TEST_F(UIEventTest, AClickListenerHearsEachClick) {
    Listen(UIListenType::Click);
    Tap(kMiddle);
    Tap(kMiddle);
    EXPECT_EQ(log, (std::vector<std::string>{"event()", "event()"}));
    Drag(kMiddle, {{80, 0}, {80, 0}});  // let go off the element: no click
    EXPECT_EQ(log.size(), 2u);
    PointerEventData data = Pointer(kMiddle);
    listener->OnPointerClick(data);  // as scripts call it
    listener->OnDrag(data);
    EXPECT_EQ(log.size(), 3u);
}

// A drag listener hears every movement of the drag, not its begin or end, and no click.
TEST_F(UIEventTest, ADragListenerHearsEachMovement) {
    Listen(UIListenType::Drag);
    Drag(kMiddle, {{40, 0}, {40, 0}, {0, 40}});
    EXPECT_EQ(log.size(), 3u);
    Tap(kMiddle);
    EXPECT_EQ(log.size(), 3u);
    PointerEventData data = Pointer(kMiddle);
    listener->OnDrag(data);
    EXPECT_EQ(log.size(), 4u);
}

// The element takes the drags that start on it whatever it listens to, so the scroll view above it
// never moves; with nothing to listen to, or no listener, nothing runs.
TEST_F(UIEventTest, TheElementKeepsItsDragsFromTheScrollViewAndSilenceRunsNothing) {
    const Vector3 at = content->LocalPosition();
    Drag(kMiddle, {{60, 0}, {60, 0}});
    ExpectNear(content->LocalPosition(), at, 0);
    Listen(UIListenType::Click);
    listener->OnEvent = nullptr;
    Tap(kMiddle);
    Listen(UIListenType::None);
    Tap(kMiddle);
    Drag(kMiddle, {{60, 0}, {60, 0}});
    EXPECT_TRUE(log.empty());
    ExpectNear(content->LocalPosition(), at, 0);

    // Off the element the scroll view takes the drag.
    Drag({kCenterX + 250, kCenterY}, {{-60, 0}, {-60, 0}});
    EXPECT_LT(content->LocalPosition().x, at.x);
}
