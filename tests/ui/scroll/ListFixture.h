#pragma once
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/PooledUiFixture.h"

// A UI runtime with a running game manager, whose pool registry gives the recycling lists their
// pools.
class ListFixture : public testing_support::PooledUiFixture {
  protected:
    // A vertical scroll view of that size on a canvas, its content anchored at the top left; the
    // content stays wherever a test puts it (no elasticity, no inertia).
    engine::ScrollRect* MakeScrollView(const char* name, engine::Vector2 size) {
        engine::Canvas& canvas = MakeCanvas("Canvas");
        engine::RectTransform& view = MakeRect(name, canvas.GetRectTransform());
        view.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size, {0, 1});
        auto* scroll = view.Owner().Add<engine::ScrollRect>();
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
};
