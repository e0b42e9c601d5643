/*
 * Holds layout controllers that size or scale their own rectangle from its content or its parent.
 * The hooks in ParentFitter only request a rebuild; the work happens when the layout pass calls
 * SetLayoutHorizontal and SetLayoutVertical, which pass axis 0 or 1 to a shared routine. The ratio
 * and scale fitters record what they drive in _driven and measure against a cached parent rect.
 * The capped size fitter instead lets its engine base fit first and then sets the size again under
 * a maximum.
 */
#include "ui/layout/Fitters.h"

#include <algorithm>
#include <limits>

#include "engine/world/SceneObject.h"

using namespace engine;

namespace {
RectTransform::Axis AxisOf(int axis) {
    return axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
}
float On(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetOn(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
}  // namespace

// Gives up the driven properties first, then asks for a rebuild directly. RequestLayout tests
// IsActive, which could drop the request while the component is being disabled.
void ParentFitter::OnDisable() {
    _driven.Clear();
    Layout::MarkForRebuild(*this);
}

void ParentFitter::RequestLayout() {
    if (IsActive()) Layout::MarkForRebuild(*this);
}

RectTransform* ParentFitter::OwnRect() {
    if (!_rectTransform.Get()) _rectTransform.Reset(GetRectTransform());
    return _rectTransform.Get();
}

// Looked up once; a later change of parent does not refresh it.
RectTransform* ParentFitter::ParentRect() {
    if (!_parentRect.Get())
        if (RectTransform* own = OwnRect()) _parentRect.Reset(own->ParentRect());
    return _parentRect.Get();
}

// Only the horizontal pass clears the record. The vertical pass adds to it, and clearing there
// would lose the width entry made just before.
void ContentRatioFitter::SetLayoutHorizontal() {
    _driven.Clear();
    FitAlongAxis(0);
}

void ContentRatioFitter::FitAlongAxis(int axis) {
    if (!(axis == 0 ? _horFit : _verFit)) return;
    RectTransform* own = OwnRect();
    RectTransform* parent = ParentRect();
    if (!own || !parent) return;
    _driven.Add(this, *own, axis == 0 ? kDrivenSizeDeltaX : kDrivenSizeDeltaY);
    // Bounds are fractions of the parent's SizeDelta, which equals its real size only while its
    // anchors coincide on this axis.
    const float p = On(parent->SizeDelta(), axis);
    const Limit& limit = axis == 0 ? _horLimit : _verLimit;
    float size = Layout::PreferredSize(*own, axis);
    // With a parent of 400 and limits 0.25 and 0.5, a preferred 80 becomes 100, 300 becomes 200
    // and 150 stays. A Limit left at its defaults of 0 and 0 turns a positive preferred size into
    // 0, so a fitted axis needs its Max set.
    if (size < p * limit.Min)
        size = p * limit.Min;
    else if (size > p * limit.Max)
        size = p * limit.Max;
    own->SetSizeWithCurrentAnchors(AxisOf(axis), size);
    const Vector3 scale = own->LossyScale();
    // A zero scale flattens the world corners, so no usable fractions could be taken from them.
    if (!_useAnchors || scale.x == 0 || scale.y == 0) return;
    // Measured after the new size is set, so the corners already include it.
    const Rect r = CalculateRelativeRect(*parent, own);
    const Rect q = parent->LocalRect();
    Vector2 anchorMin = own->AnchorMin(), anchorMax = own->AnchorMax();
    Vector2 offsetMin = own->OffsetMin(), offsetMax = own->OffsetMax();
    // The edges become fractions of the parent's rectangle: a parent from -200 to 200 and a child
    // from -100 to 100 give anchors 0.25 and 0.75. With both offsets at 0 on this axis the child
    // keeps its place and then stretches with the parent. The other axis is written back as it was
    // read.
    SetOn(anchorMin, axis, (On(r.min(), axis) - On(q.min(), axis)) / On(q.size(), axis));
    SetOn(anchorMax, axis, (On(r.max(), axis) - On(q.min(), axis)) / On(q.size(), axis));
    SetOn(offsetMin, axis, 0);
    SetOn(offsetMax, axis, 0);
    own->SetAnchorMin(anchorMin);
    own->SetAnchorMax(anchorMax);
    own->SetOffsetMin(offsetMin);
    own->SetOffsetMax(offsetMax);
}

Rect ContentRatioFitter::CalculateRelativeRect(const Transform& root, const RectTransform* child) {
    if (!child) return Rect(0, 0, 0, 0);
    // Starting from the opposite extremes lets the first corner replace both. Taking the minimum
    // and maximum over the corners gives an upright box even for a rotated child.
    Vector2 min(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    Vector2 max(-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max());
    const Matrix4x4 toRoot = root.WorldToLocalMatrix();
    for (const Vector3& corner : child->WorldCorners()) {
        const Vector3 p = toRoot.MultiplyPoint3x4(corner);
        min = Vector2(std::min(min.x, p.x), std::min(min.y, p.y));
        max = Vector2(std::max(max.x, p.x), std::max(max.y, p.y));
    }
    return Rect(min.x, min.y, max.x - min.x, max.y - min.y);
}

void ContentScaleFitter::SetLayoutHorizontal() {
    _driven.Clear();
    FitAlongAxis(0);
}

void ContentScaleFitter::SetLayoutVertical() {
    _driven.Clear();
    FitAlongAxis(1);
}

void ContentScaleFitter::FitAlongAxis(int axis) {
    if (!(axis == 0 ? _horFit : _verFit)) return;
    RectTransform* own = OwnRect();
    if (!own) return;
    _driven.Add(this, *own, axis == 0 ? kDrivenScaleX : kDrivenScaleY);
    RectTransform* parent = ParentRect();
    if (!parent) return;
    const float p = On(parent->SizeDelta(), axis);
    const float b = On(_baseSize, axis);
    // Leaves the scale untouched for a zero, negative or NaN base size, which also avoids dividing
    // by zero.
    if (!(b > 0)) return;
    // Starts from the current scale so that only the chosen axis changes. With base 200 and cap
    // 1.2, a parent of 300 gives 1.5, cut to 1.2, and a parent of 100 gives 0.5.
    Vector3 scale = own->LocalScale();
    (axis == 0 ? scale.x : scale.y) = std::min(p / b, On(_maxScale, axis));
    own->SetLocalScale(scale);
}

void ContentSizeFitterWithMax::SetLayoutHorizontal() {
    FitAxis(0);
    CapAxis(0);
}

void ContentSizeFitterWithMax::SetLayoutVertical() {
    FitAxis(1);
    CapAxis(1);
}

void ContentSizeFitterWithMax::CapAxis(int axis) {
    // The cap concerns preferred-size axes alone; in other modes the result of FitAxis stands.
    // With a maximum of 100, a preferred 140 becomes 100 and 60 stays 60.
    if ((axis == 0 ? HorizontalFit() : VerticalFit()) != FitMode::PreferredSize) return;
    RectTransform* r = GetRectTransform();
    if (!r) return;
    const float p = Layout::PreferredSize(*r, axis);
    const float m = static_cast<float>(axis == 0 ? m_HorizontalSizeMax : m_VerticalSizeMax);
    r->SetSizeWithCurrentAnchors(AxisOf(axis), p > m ? m : p);
}
