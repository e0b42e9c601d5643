#pragma once
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/PooledUiFixture.h"
#include "ui/scroll/UIGroupWarpContent.h"
#include "ui/scroll/UIWarpContent.h"

// A UI runtime with a running game manager, whose pool registry gives the recycling lists their
// pools.
class ListFixture : public testing_support::PooledUiFixture {
  protected:
    // A vertical scroll view of that size on a canvas, its top left at the screen's centre, its
    // content anchored at the top left; the content stays wherever a test puts it (no elasticity,
    // no inertia).
    template <class View = engine::ScrollRect>
    View* MakeScrollView(const char* name, engine::Vector2 size) {
        engine::Canvas& canvas = MakeCanvas("Canvas");
        engine::RectTransform& view = MakeRect(name, canvas.GetRectTransform());
        view.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size, {0, 1});
        auto* scroll = view.Owner().Add<View>();
        scroll->horizontal = false;
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        engine::RectTransform& c = MakeRect("Content", &view.GetTransform());
        c.SetPlacement({0, 1}, {0, 1}, {0, 0}, {size.x, 0}, {0, 1});
        scroll->content.Reset(&c);
        return scroll;
    }
    // A switched-off row template of that height under the parent.
    engine::SceneObject& MakeTemplate(const char* name, engine::Vector2 size, engine::Transform& parent) {
        engine::RectTransform& r = MakeRect(name, &parent);
        r.SetPlacement({0, 1}, {0, 1}, {0, 0}, size, {0, 1});
        r.Owner().SetActive(false);
        return r.Owner();
    }
    // An equal-cell list on the scroll view: vertical, cells 200 x 50 from the template "Cell"
    // with gaps of 10 (a line every 60), a window of seven lines.
    UIWarpContent* MakeWarpList(engine::ScrollRect& scroll) {
        auto* list = scroll.Owner().Add<UIWarpContent>();
        list->arrangement = UIWarpContent::Arrangement::Vertical;
        list->cellWidth = 200;
        list->cellHeight = 50;
        list->cellHeightSpace = 10;
        list->viewCount = 7;
        list->scrollRect.Reset(&scroll);
        list->content.Reset(scroll.content.Get());
        list->goItemPrefab.Reset(&MakeTemplate("Cell", {200, 50}, scroll.Owner().GetTransform()));
        return list;
    }
    // A grouped list on the scroll view: 40-high headers over 30-high items, no gaps, the
    // templates "Item" and "Header" under the content.
    UIGroupWarpContent* MakeGroupList(engine::ScrollRect& scroll, float viewPixel) {
        engine::RectTransform* content = scroll.content.Get();
        auto* list = scroll.Owner().Add<UIGroupWarpContent>();
        list->headerHeight = 40;
        list->cellHeight = 30;
        list->viewPixel = viewPixel;
        list->scrollRect.Reset(&scroll);
        list->content.Reset(content);
        list->goItemPrefab.Reset(&MakeTemplate("Item", {200, 30}, content->GetTransform()));
        list->goHeaderPrefab.Reset(&MakeTemplate("Header", {200, 40}, content->GetTransform()));
        return list;
    }
};
