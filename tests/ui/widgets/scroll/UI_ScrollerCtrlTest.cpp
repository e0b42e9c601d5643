#include "ui/widgets/scroll/UI_ScrollerCtrl.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/world/SceneObject.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// A 400 x 200 view on a canvas over a content of 1000 x 500 anchored at its top left, with a
// scroll bar for each axis and the four arrow buttons, set up before the control starts.
class ScrollerCtrlTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        Log::SetConsoleEnabled(false);
        Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& view = MakeRect("View", canvas.GetRectTransform());
        view.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, {0, 1});
        host = &view.Owner();
        host->SetActive(false);
        scroll = host->Add<ScrollRect>();
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        content = &MakeRect("Content", &view.GetTransform());
        content->SetPlacement({0, 1}, {0, 1}, {0, 0}, {1000, 500}, {0, 1});
        scroll->content.Reset(content);
        horizontal = Bar("Horizontal", Scrollbar::Direction::LeftToRight);
        vertical = Bar("Vertical", Scrollbar::Direction::BottomToTop);
        scroll->SetHorizontalScrollbar(horizontal);
        scroll->SetVerticalScrollbar(vertical);
        ctrl = host->Add<UI_ScrollerCtrl>();
        ctrl->obj_Content.Reset(&content->Owner());
        for (auto [field, name] : {std::pair{&ctrl->button_L, "L"}, std::pair{&ctrl->button_R, "R"},
                                   std::pair{&ctrl->button_U, "U"}, std::pair{&ctrl->button_D, "D"}})
            field->Reset(
                MakeRect(std::string("Button_") + name, &canvas.GetTransform()).Owner().Add<Button>());
    }
    static Scrollbar* Bar(const std::string& name, Scrollbar::Direction direction) {
        auto* bar = MakeRect(name).Owner().Add<Scrollbar>();
        bar->SetDirection(direction);
        bar->SetSize(0.4f);  // as the layout stores it
        return bar;
    }
    static bool Shown(const Handle<Button>& b) { return b->Owner().ActiveSelf(); }
    float X() const { return content->LocalPosition().x; }
    float Y() const { return content->LocalPosition().y; }

    SceneObject* host = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Scrollbar* horizontal = nullptr;
    Scrollbar* vertical = nullptr;
    UI_ScrollerCtrl* ctrl = nullptr;
};

}  // namespace

// Each arrow moves the content by move_offset over half a second; a click during a move starts a
// full move from where the content is, replacing the one before.
TEST_F(ScrollerCtrlTest, EachArrowMovesTheContentByItsOffsetWithAShortTween) {
    host->SetActive(true);
    rt.Frame();
    const float x0 = X(), y0 = Y();
    struct Case {
        Handle<Button> UI_ScrollerCtrl::*button;
        float dx, dy;
    };
    const Case cases[] = {{&UI_ScrollerCtrl::button_R, -200, 0},
                          {&UI_ScrollerCtrl::button_L, 200, 0},
                          {&UI_ScrollerCtrl::button_D, 0, 200},
                          {&UI_ScrollerCtrl::button_U, 0, -200}};
    for (const Case& c : cases) {
        const float fromX = X(), fromY = Y();
        (ctrl->*c.button)->onClick.Invoke();
        rt.Frame(0.1f);
        EXPECT_FALSE(X() == fromX && Y() == fromY) << "the move is under way";
        rt.Frames(6, 0.1f);
        EXPECT_NEAR(X(), fromX + c.dx, 1e-3f);
        EXPECT_NEAR(Y(), fromY + c.dy, 1e-3f);
    }
    EXPECT_NEAR(X(), x0, 1e-3f);
    EXPECT_NEAR(Y(), y0, 1e-3f);

    ctrl->move_offset = 100;
    ctrl->button_R->onClick.Invoke();
    rt.Frames(2, 0.1f);
    const float midway = X();
    EXPECT_LT(midway, x0);
    EXPECT_GT(midway, x0 - 100);
    ctrl->button_R->onClick.Invoke();
    rt.Frames(6, 0.1f);
    EXPECT_NEAR(X(), midway - 100, 1e-3f) << "a full offset from where the content was";
    ctrl->MoveContent(5);  // no such direction
    rt.Frames(6, 0.1f);
    EXPECT_NEAR(X(), midway - 100, 1e-3f);
}

// The buttons of an axis follow its bar: the left one hides at the left end, the right one at the
// right end; up shows below the top, down above the bottom. Until the bar first changes they keep
// what the layout gave them.
TEST_F(ScrollerCtrlTest, TheButtonsOfAnAxisHideAtItsEnds) {
    ctrl->button_U->Owner().SetActive(false);
    host->SetActive(true);
    rt.Frame();
    EXPECT_TRUE(Shown(ctrl->button_L)) << "untouched before the first change";
    EXPECT_FALSE(Shown(ctrl->button_U));
    const struct {
        bool horizontalBar;
        float value;
        bool lOrU, rOrD;
    } cases[] = {{true, 1, true, false},  {true, 0, false, true},  {true, 0.5f, true, true},
                 {false, 0, true, false}, {false, 1, false, true}, {false, 0.5f, true, true}};
    for (const auto& c : cases) {
        (c.horizontalBar ? horizontal : vertical)->SetValue(c.value);
        const Handle<Button>& a = c.horizontalBar ? ctrl->button_L : ctrl->button_U;
        const Handle<Button>& b = c.horizontalBar ? ctrl->button_R : ctrl->button_D;
        EXPECT_EQ(Shown(a), c.lOrU) << (c.horizontalBar ? "L at " : "U at ") << c.value;
        EXPECT_EQ(Shown(b), c.rOrD) << (c.horizontalBar ? "R at " : "D at ") << c.value;
    }
}

// The arrows take the content to the end of its axis, and the bar that follows the content hides
// the arrow of that end.
TEST_F(ScrollerCtrlTest, MovingTheContentToAnEndHidesThatEndsArrow) {
    host->SetActive(true);
    rt.Frame();
    for (int i = 0; i < 3; ++i) {
        ctrl->button_R->onClick.Invoke();
        rt.Frames(8, 0.1f);
    }
    EXPECT_NEAR(horizontal->Value(), 1, 1e-4f);
    EXPECT_FALSE(Shown(ctrl->button_R)) << "at the right end";
    EXPECT_TRUE(Shown(ctrl->button_L));
    for (int i = 0; i < 3; ++i) {
        ctrl->button_L->onClick.Invoke();
        rt.Frames(8, 0.1f);
    }
    EXPECT_NEAR(horizontal->Value(), 0, 1e-4f);
    EXPECT_FALSE(Shown(ctrl->button_L));
    EXPECT_TRUE(Shown(ctrl->button_R));
}

// The axes have their own thresholds: a bar that shows 98.5 % of the content gets a listener
// vertically but not horizontally. Without a content or a scroll view nothing is attached.
TEST_F(ScrollerCtrlTest, AnAxisListensOnlyBelowItsThresholdAndNothingWithoutItsParts) {
    horizontal->SetSize(0.985f);
    vertical->SetSize(0.985f);
    for (const Handle<Button>* b : {&ctrl->button_L, &ctrl->button_R, &ctrl->button_U, &ctrl->button_D})
        (*b)->Owner().SetActive(false);
    host->SetActive(true);
    rt.Frame();
    horizontal->SetValue(0.5f);
    vertical->SetValue(0.5f);
    EXPECT_FALSE(Shown(ctrl->button_L) || Shown(ctrl->button_R)) << "no horizontal listener";
    EXPECT_TRUE(Shown(ctrl->button_U) && Shown(ctrl->button_D)) << "a vertical listener";

    LogCapture logs;
    SceneObject* lone = SceneObject::Create("Lone");
    lone->SetActive(false);
    auto* orphan = lone->Add<UI_ScrollerCtrl>();
    auto* button = MakeRect("Button").Owner().Add<Button>();
    orphan->button_R.Reset(button);
    orphan->obj_Content.Reset(&content->Owner());
    lone->SetActive(true);
    rt.Frame();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "needs a content and a scroll view"));
    const float x = X();
    button->onClick.Invoke();
    rt.Frames(8, 0.1f);
    EXPECT_FLOAT_EQ(X(), x) << "no listener on the button";
}
