/*
 * Checks the components that fit UI to the screen: the canvas match, rotated widgets, wide-screen
 * markers and the placement of a popup beside its target. The first two react when a frame runs,
 * so their tests change a size, run a frame and read the result. The markers and the popup are
 * driven by direct calls. The popup's geometry depends on the canvas scaler above it, from which
 * the visible rectangle in canvas units is derived.
 */
#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "shell/DebugLog.h"
#include "support/UiFixture.h"
#include "ui/screen/ScreenFitting.h"
#include "ui/screen/UIScreenAdapter.h"

using namespace engine;

namespace {

class ScreenFittingTest : public testing_support::UiFixture {};

TEST_F(ScreenFittingTest, TheMatchFollowsTheTighterScreenDimension) {
    struct Case {
        int width, height;
        float match;
    } cases[] = {{2400, 1080, 1}, {1024, 768, 0}, {1334, 750, 1}, {750, 1334, 0}};
    RectTransform& root = MakeRect("Root");
    auto* scaler = root.Owner().Add<CanvasScaler>();
    scaler->referenceResolution = {1334, 750};
    auto* matcher = root.Owner().Add<UpdateMatchWidthOrHeight>();
    // The smaller of the two scales decides. For 750x1334 they are 0.56 and 1.78, so width is
    // tighter and the match is 0; equal scales, as at 1334x750, give 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SetScreen(c.width, c.height);
        // 0.5 is neither possible result, so the check fails if the frame writes nothing.
        scaler->matchWidthOrHeight = 0.5f;
        rt.Frame();
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
    }
    // A screen dimension of 0 is logged every frame and compared as a scale of 1.
    SetScreen(0, 750);
    DebugLog::SetEnableState(true, false);
    LogCapture log;
    rt.Frame();
    rt.Frame();
    DebugLog::SetEnableState(false, false);
    EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                            [](const LogCapture::Entry& e) {
                                return e.text.find("m_ScreenWidthScale = 0!!") != std::string::npos;
                            }),
              2);
    // The zero width counts as scale 1 and the height is 750 / 750 = 1, so the tie gives 1.
    EXPECT_EQ(scaler->matchWidthOrHeight, 1);
    // A reference size of 0 leaves the match alone; so does an object without a scaler.
    scaler->referenceResolution = {0, 750};
    scaler->matchWidthOrHeight = 0.25f;
    matcher->ApplyMatch();
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.25f);
    RectTransform& bare = MakeRect("Bare");
    // There is nothing to compare here; the test passes if the call returns without a scaler to
    // write to.
    bare.Owner().Add<UpdateMatchWidthOrHeight>()->ApplyMatch();
}

TEST_F(ScreenFittingTest, QuarterTurnedWidgetsFollowTheirContainer) {
    RectTransform& container = MakeRect("Container");
    container.SetSizeDelta({1334, 750});
    RectTransform& hor = MakeRect("Hor", &container);
    hor.SetSizeDelta({750, 200});
    RectTransform& ver = MakeRect("Ver", &container);
    ver.SetSizeDelta({300, 100});
    auto* adjust = container.Owner().Add<AdjustRotateUIObj>();
    // Each entry pairs a widget with its initial size, which stays the base for later scaling
    // while the widget's current size is overwritten.
    adjust->horObjs = std::vector<AdjustRotateUIObj::UIRotateObj>{{Handle<RectTransform>(&hor), {750, 200}}};
    adjust->verObjs = std::vector<AdjustRotateUIObj::UIRotateObj>{{Handle<RectTransform>(&ver), {300, 100}}};
    rt.Frame();
    EXPECT_EQ(hor.SizeDelta(), Vector2(750, 200)) << "no change, nothing written";

    container.SetSizeDelta({1600, 750});
    rt.Frame();
    // A widget in horObjs takes its height from the container's width: 1600 / 1334 * 200 is about
    // 239.9.
    EXPECT_FLOAT_EQ(hor.SizeDelta().y, 1600.0f / 1334.0f * 200.0f);
    EXPECT_EQ(adjust->lastSize.x, 1600);
    // The ratio is to the last recorded width, applied to the initial height.
    container.SetSizeDelta({1800, 750});
    rt.Frame();
    // 1800 / 1600 * 200 = 225. Scaling the current height of 239.9, or measuring from the first
    // width of 1334, would give about 269.9 instead.
    EXPECT_FLOAT_EQ(hor.SizeDelta().y, 225.0f);

    container.SetSizeDelta({1800, 900});
    rt.Frame();
    // A widget in verObjs takes its width from the container's height: 900 / 750 * 300 = 360. Its
    // own height stays at 100.
    EXPECT_FLOAT_EQ(ver.SizeDelta().x, 360.0f);
    EXPECT_FLOAT_EQ(ver.SizeDelta().y, 100.0f);
}

TEST_F(ScreenFittingTest, AContainerRecordedWithNoSizeGivesNoInfiniteRatio) {
    RectTransform& container = MakeRect("Container");
    container.SetSizeDelta({0, 0});
    RectTransform& hor = MakeRect("Hor", &container);
    hor.SetSizeDelta({750, 200});
    auto* adjust = container.Owner().Add<AdjustRotateUIObj>();
    adjust->horObjs = std::vector<AdjustRotateUIObj::UIRotateObj>{{Handle<RectTransform>(&hor), {750, 200}}};
    // Growing from a width of 0 would mean dividing by 0, so this step leaves the widget alone and
    // only records the new size.
    container.SetSizeDelta({1334, 750});
    rt.Frame();
    EXPECT_EQ(hor.SizeDelta(), Vector2(750, 200));
    EXPECT_EQ(adjust->lastSize, Vector2(1334, 750));
    container.SetSizeDelta({2668, 750});
    rt.Frame();
    // The recorded size is now usable: 2668 / 1334 * 200 = 400.
    EXPECT_FLOAT_EQ(hor.SizeDelta().y, 400.0f);
}

TEST_F(ScreenFittingTest, WideScreenMarkersMoveOrWidenTheirElement) {
    struct Case {
        AutoAdjustAllScreen::AlignType align;
        float minX, maxX;
    } cases[] = {{AutoAdjustAllScreen::AlignType::None, -50, 50},
                 {AutoAdjustAllScreen::AlignType::Left, -60, 40},
                 {AutoAdjustAllScreen::AlignType::Right, -40, 60},
                 {AutoAdjustAllScreen::AlignType::Stretch, -60, 60}};
    // The element is 100 wide and centred, so it starts at -50 to 50. With a margin of 10, Left
    // and Right move both edges by 10, while Stretch moves each edge outward by 10 and makes it
    // 120 wide.
    for (const Case& c : cases) {
        RectTransform& parent = MakeRect("Panel");
        parent.SetSizeDelta({400, 400});
        RectTransform& r = MakeRect("Marked", &parent);
        r.SetSizeDelta({100, 40});
        auto* marker = r.Owner().Add<AutoAdjustAllScreen>();
        marker->Align = c.align;
        marker->Apply(r, 10);
        EXPECT_FLOAT_EQ(r.OffsetMin().x, c.minX);
        EXPECT_FLOAT_EQ(r.OffsetMax().x, c.maxX);
        EXPECT_FLOAT_EQ(r.OffsetMin().y, -20) << "vertical offsets never change";
    }
}

// A canvas root with a scaler, a target and a popup under it, everything centred.
class PopupTest : public testing_support::UiFixture {
  protected:
    // The screen equals the reference size, so one pixel is one canvas unit and expected positions
    // can be worked out directly. The adapter is added last, when the popup already sits below the
    // scaler it needs.
    void SetUp() override {
        UiFixture::SetUp();
        SetScreen(1334, 750);
        root = &MakeRect("Canvas");
        scaler = root->Owner().Add<CanvasScaler>();
        scaler->referenceResolution = {1334, 750};
        scaler->matchWidthOrHeight = 1;
        target = &MakeRect("Target", root);
        target->SetSizeDelta({100, 100});
        popup = &MakeRect("Popup", root);
        popup->SetSizeDelta({200, 300});
        adapter = popup->Owner().Add<UIScreenAdapter>();
    }
    RectTransform* root = nullptr;
    CanvasScaler* scaler = nullptr;
    RectTransform* target = nullptr;
    RectTransform* popup = nullptr;
    UIScreenAdapter* adapter = nullptr;
};

TEST_F(PopupTest, PlacementRulesInOrder) {
    struct Case {
        const char* what;
        Vector2 target;
        Vector2 popupSize;
        Vector2 expected;
    } cases[] = {
        // Right of the target, top edges level.
        {"fits right", {0, 0}, {200, 300}, {150, -100}},
        // Right, then moved up by exactly its overflow at the bottom (-375).
        {"right, shifted up", {0, -300}, {200, 300}, {150, -225}},
        // Near the right edge: to the left of the target.
        {"left", {550, 0}, {200, 300}, {400, -100}},
        // Too wide for either side: above the target, its horizontal overflow removed.
        {"above", {0, 0}, {700, 100}, {0, 100}},
        // Too wide and too tall above: below.
        {"below", {0, 250}, {700, 200}, {0, 100}},
    };
    // First case: the target's right edge is 50 and the popup's half width 100, so x is 150; its
    // top is 50 and the half height 150, so y is -100. Second: the popup would reach down to -550,
    // 175 past the edge, so y goes from -400 to -225. Third: 600 + 200 passes 667, so x becomes
    // 500 - 100. Last: 300 + 200 passes 375, so y becomes 200 - 100.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        target->SetAnchoredPosition(c.target);
        popup->SetSizeDelta(c.popupSize);
        popup->SetAnchoredPosition({0, 0});
        adapter->AdaptScreen(&target->Owner());
        EXPECT_FLOAT_EQ(popup->AnchoredPosition().x, c.expected.x);
        EXPECT_FLOAT_EQ(popup->AnchoredPosition().y, c.expected.y);
    }
}

TEST_F(PopupTest, ScreenRectangleAndItsEdges) {
    // Matching height: ry high, centred on the root's origin; computed once per instance.
    EXPECT_EQ(adapter->GetScreenRect(), Rect(-667, -375, 1334, 750));
    // At twice the pixels the scale is 2, and 2668 / 2 by 1500 / 2 is again 1334 by 750.
    SetScreen(2668, 1500);
    EXPECT_EQ(adapter->GetScreenRect(), Rect(-667, -375, 1334, 750));
    // The left overflow wins over the right one.
    EXPECT_EQ(UIScreenAdapter::GetShiftIntoScreen(Rect(-100, -100, 200, 200), Rect(-150, 0, 400, 10)),
              Vector2(50, 0));
    // An empty screen rectangle yields no shift, although the left edge lies 150 outside it.
    EXPECT_EQ(UIScreenAdapter::GetShiftIntoScreen(Rect(0, 0, 0, 0), Rect(-150, 0, 400, 10)), Vector2(0, 0));
}

TEST_F(PopupTest, AZeroReferenceGivesAZeroScreenAndTheFirstRule) {
    scaler->referenceResolution = {1334, 0};
    // The target's right edge is 650, so the popup would end at 850. A normal screen ending at 667
    // would send it to the left; with an empty screen it stays on the right at 650 + 100 = 750.
    target->SetAnchoredPosition({600, 0});
    adapter->AdaptScreen(&target->Owner());
    EXPECT_EQ(adapter->GetScreenRect(), Rect(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(popup->AnchoredPosition().x, 750);
}

TEST_F(PopupTest, CallerErrorsAndAMissingRoot) {
    EXPECT_THROW(adapter->AdaptScreen(nullptr), Error);
    RectTransform& lone = MakeRect("Lone");
    EXPECT_THROW(lone.Owner().Add<UIScreenAdapter>()->AdaptScreen(&target->Owner()), Error)
        << "no canvas scaler above the popup";
    RectTransform& orphan = MakeRect("Orphan");
    auto* placed = orphan.Owner().Add<UIScreenAdapter>();
    // Clears the root by hand so that PlaceBeside meets a null one. That case is logged, whereas
    // AdaptScreen throws for a null target or a missing scaler.
    placed->root.Reset();
    LogCapture log;
    placed->PlaceBeside(lone, Rect(-1, -1, 2, 2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "root is null"));
}

}  // namespace
