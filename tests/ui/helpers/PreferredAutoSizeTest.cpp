#include "ui/helpers/PreferredAutoSize.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "support/UiFixture.h"

namespace {

class PreferredAutoSizeTest : public testing_support::UiFixture {
  protected:
    // A box with two images below it (100 x 20 and 50 x 30) and one on itself; the component is
    // configured after it is added and gathers again with ForceUpdate.
    void SetUp() override {
        UiFixture::SetUp();
        box = &MakeRect("Box");
        box->Owner().Add<engine::Image>();
        box->SetSizeDelta({500, 500});
        first = &MakeRect("First", box);
        first->SetSizeDelta({100, 20});
        first->Owner().Add<engine::Image>();
        second = &MakeRect("Second", box);
        second->SetSizeDelta({50, 30});
        second->Owner().Add<engine::Image>();
    }
    PreferredAutoSize* Add(bool findImage, bool width, bool height, bool delay = false) {
        auto* a = box->Owner().Add<PreferredAutoSize>();
        a->FindImage = findImage;
        a->ApplyWidth = width;
        a->ApplyHeight = height;
        a->DefaultSize = {0, 60};
        a->Offset = {20, 0};
        a->DelayUpdate = delay;
        a->ForceUpdate();
        return a;
    }

    engine::RectTransform *box = nullptr, *first = nullptr, *second = nullptr;
};

}  // namespace

// The sums of what is gathered on the applied axes (the box's own image never counts), the default
// size on the others; a hidden element stops counting.
TEST_F(PreferredAutoSizeTest, SumsOfTheGatheredElements) {
    PreferredAutoSize* a = Add(true, true, false);
    EXPECT_EQ(box->SizeDelta(), engine::Vector2(170, 60));
    second->Owner().SetActive(false);
    a->UpdateSize();
    EXPECT_EQ(box->SizeDelta(), engine::Vector2(120, 60));
    second->Owner().SetActive(true);
    a->ApplyHeight = true;
    a->UpdateSize();
    EXPECT_EQ(box->SizeDelta(), engine::Vector2(170, 50));
    a->ApplyWidth = a->ApplyHeight = false;
    a->UpdateSize();
    EXPECT_EQ(box->SizeDelta(), engine::Vector2(20, 60));
}

// Gathering nothing, the first child's size counts; with no children the sums stay 0.
TEST_F(PreferredAutoSizeTest, WithoutGatheringTheFirstChildsSize) {
    PreferredAutoSize* a = Add(false, true, true);
    a->Offset = {10, 10};
    a->UpdateSize();
    EXPECT_EQ(box->SizeDelta(), engine::Vector2(110, 30));

    engine::RectTransform& empty = MakeRect("Empty");
    auto* b = empty.Owner().Add<PreferredAutoSize>();
    b->ApplyWidth = b->ApplyHeight = true;
    b->Offset = {10, 10};
    b->UpdateSize();
    EXPECT_EQ(empty.SizeDelta(), engine::Vector2(10, 10));
}

// Enabling sets the size at once and, with DelayUpdate, once more a moment later.
TEST_F(PreferredAutoSizeTest, TheDelayedRecomputation) {
    Add(true, true, true, true);
    EXPECT_EQ(box->SizeDelta(), engine::Vector2(170, 50));
    second->SetSizeDelta({80, 30});
    rt.Frames(2);
    EXPECT_EQ(box->SizeDelta(), engine::Vector2(200, 50));
    second->SetSizeDelta({90, 30});
    rt.Frames(2);
    EXPECT_EQ(box->SizeDelta(), engine::Vector2(200, 50));  // no update every frame without NeedUpdate
}
