#include "engine/ui/LayoutElement.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::SetDirty() {
    // Also while going inactive: the groups above lay out again without it.
    Layout::MarkForRebuild(*this);
}

void SizeFitter::SetHorizontalFit(FitMode m) {
    if (m == horizontal_) return;
    horizontal_ = m;
    SetDirty();
}

void SizeFitter::SetVerticalFit(FitMode m) {
    if (m == vertical_) return;
    vertical_ = m;
    SetDirty();
}

void SizeFitter::SetDirty() {
    if (!IsActive()) return;
    Layout::MarkForRebuild(*this);
}

void SizeFitter::OnDisable() {
    driven_.Clear();
    Layout::MarkForRebuild(*this);
}

void SizeFitter::FitAxis(int axis) {
    RectTransform* r = GetRectTransform();
    if (!r) return;
    if (axis == 0) driven_.Clear();
    const FitMode mode = axis == 0 ? horizontal_ : vertical_;
    if (mode == FitMode::Unconstrained) return;
    driven_.Add(this, *r, axis == 0 ? kDrivenSizeDeltaX : kDrivenSizeDeltaY);
    const float size = mode == FitMode::MinSize ? Layout::MinSize(*r, axis) : Layout::PreferredSize(*r, axis);
    r->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                 size);
}

}  // namespace engine
