/*
 * Turns the base list's live window of cells into a size, a value and a visibility for two bars,
 * once per late update. The average extent of the live items stands for every item, so with uneven
 * cells the results are estimates. Axis 0 means x and 1 means y throughout.
 */
#include "ui/scroll/UIScrollRectWithBar.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/world/SceneObject.h"
#include "shell/display/DisplayHelpers.h"

using engine::Vector2;

namespace ui_scroll_rect_with_bar {
float At(const engine::Vector3& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace ui_scroll_rect_with_bar

float UIScrollRectWithBar::VerticalNormalizedPosition() const {
    // An unbounded (negative) or zero count gives 0, and so does an empty window, which would
    // otherwise divide by zero.
    if (DataCount < 1 || _endIndex <= _firstIndex) return 0.0f;
    const float e = _contentBounds.size().y / static_cast<float>(_endIndex - _firstIndex);
    const float total = e * static_cast<float>(DataCount);
    const float view = _viewBounds.size().y;
    // The list's top edge is found by stacking _firstIndex average items above the live content.
    // With first 20, end 30 and 500 units of content, e is 50 and 100 items make 5000; a live top
    // 100 above a 400 view gives (100 + 1000) / 4600, about 0.24.
    if (total > view)
        return (_contentBounds.max().y + e * static_cast<float>(_firstIndex) - _viewBounds.max().y) /
               (total - view);
    return _contentBounds.max().y > _viewBounds.max().y ? 1.0f : 0.0f;
}

float UIScrollRectWithBar::HorizontalNormalizedPosition() const {
    if (DataCount < 1 || _endIndex <= _firstIndex) return 0.0f;
    const float e = _contentBounds.size().x / static_cast<float>(_endIndex - _firstIndex);
    const float total = e * static_cast<float>(DataCount);
    const float view = _viewBounds.size().x;
    // Mirrors the vertical case from the left edge, so 0 is the start of the list.
    if (total > view)
        return (_viewBounds.min().x - (_contentBounds.min().x - e * static_cast<float>(_firstIndex))) /
               (total - view);
    return _contentBounds.min().x < _viewBounds.min().x ? 1.0f : 0.0f;
}

void UIScrollRectWithBar::OnLateUpdate() {
    UIScrollRect::OnLateUpdate();
    const Vector2 o = ComputeOverflow(Vector2::zero);
    UpdateScrollbars(o);
    UpdateBarVisibility();
}

void UIScrollRectWithBar::UpdateScrollbars(Vector2 overflow) {
    engine::RectTransform* content = _content.Get();
    // The transform flag catches a content move that leaves the bounds equal; it is cleared below
    // so that the next frame can skip.
    const bool moved = content && content->GetTransform().hasChanged;
    if (_contentBounds == _prevContentBounds && !moved) return;
    if (content) content->GetTransform().hasChanged = false;
    _prevContentBounds = _contentBounds;
    UpdateBar(_horizontalScrollbar.Get(), overflow, 0);
    UpdateBar(_verticalScrollbar.Get(), overflow, 1);
}

void UIScrollRectWithBar::UpdateBar(engine::Scrollbar* bar, Vector2 overflow, int axis) {
    if (!bar) return;
    const float contentSize = ui_scroll_rect_with_bar::At(_contentBounds.size(), axis);
    float size = 1.0f;
    // View 400, content 500 and 10 of 100 items live give 0.8 * 10 / 100 = 0.08; an overflow of
    // 100 shrinks that to 0.06.
    if (contentSize > 0.0f && DataCount >= 1)
        size = engine::Mathf::Clamp01((ui_scroll_rect_with_bar::At(_viewBounds.size(), axis) -
                                       std::fabs(ui_scroll_rect_with_bar::At(overflow, axis))) /
                                      contentSize * static_cast<float>(_endIndex - _firstIndex) /
                                      static_cast<float>(DataCount));
    bar->SetSize(size);
    bar->SetValue(axis == 0 ? HorizontalNormalizedPosition() : VerticalNormalizedPosition());
}

void UIScrollRectWithBar::UpdateBarVisibility() {
    if (_scrollbarVisibility == ScrollbarVisibility::AlwaysShown) return;
    auto apply = [this](engine::Scrollbar* bar, int axis) {
        if (!bar) return;
        const bool shown = ShouldShowBar(axis);
        if (bar->Owner().ActiveSelf() != shown) bar->Owner().SetActive(shown);
    };
    apply(_verticalScrollbar.Get(), 1);
    apply(_horizontalScrollbar.Get(), 0);
}

bool UIScrollRectWithBar::ShouldShowBar(int axis) const {
    // Motion is judged for the whole view, so both bars get the same answer in this mode.
    if (_scrollbarVisibility == ScrollbarVisibility::ShownWhileMoving)
        return _dragging || !FloatCompareUtil::IsNearlyEqual(_velocity, Vector2::zero, 0.5f);
    // The client always runs in play mode, so there is no editor preview to show bars for.
    return ui_scroll_rect_with_bar::At(_contentBounds.size(), axis) >
           ui_scroll_rect_with_bar::At(_viewBounds.size(), axis) + 0.01f;
}
