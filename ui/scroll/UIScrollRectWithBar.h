#pragma once
#include "engine/base/Object.h"
#include "ui/scroll/UIScrollRect.h"

namespace engine {
class Scrollbar;
}

// A recycling scroll rect that shows its place on a horizontal and a vertical bar and can hide
// them. Only a window of cells is alive, so the bars are worked out from that window and the item
// count. The bars only show: moving one does not scroll the list.
class UIScrollRectWithBar : public UIScrollRect {
  public:
    enum class ScrollbarVisibility { AlwaysShown = 0, ShownWhenScrollable = 1, ShownWhileMoving = 2 };

    engine::Handle<engine::Scrollbar> _horizontalScrollbar;
    engine::Handle<engine::Scrollbar> _verticalScrollbar;
    ScrollbarVisibility _scrollbarVisibility = ScrollbarVisibility::AlwaysShown;

    // Not clamped.
    float HorizontalNormalizedPosition() const;
    float VerticalNormalizedPosition() const;

    void OnLateUpdate() override;

  protected:
    void UpdateScrollbars(engine::Vector2 overflow);
    void UpdateBar(engine::Scrollbar* bar, engine::Vector2 overflow, int axis);
    void UpdateBarVisibility();
    bool ShouldShowBar(int axis) const;

    engine::Bounds _prevContentBounds;
};
