#pragma once
#include <type_traits>
#include "engine/base/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {
class Transform;
}

// Bounds as fractions of the parent's size.
struct Limit {
    float Min = 0;
    float Max = 0;
};

// The layout-controller plumbing both fitters share: their own rect, the parent rect (kept once
// found, while it exists), the driven record and the rebuild requests of their hooks.
class ParentFitter : public engine::UiBehaviour, public engine::LayoutSelfController {
  public:
    void OnEnable() override { RequestLayout(); }
    void OnDisable() override;
    void OnRectSizeChanged() override { RequestLayout(); }
    void OnParentChanged() override { RequestLayout(); }

  protected:
    void RequestLayout();
    engine::RectTransform* OwnRect();
    engine::RectTransform* ParentRect();

    engine::DrivenRects _driven;

  private:
    engine::Handle<engine::RectTransform> _rectTransform;
    engine::Handle<engine::RectTransform> _parentRect;
};

// Sets its own width and/or height to the content's preferred size, clamped between fractions of
// the parent's size, and optionally turns the result into anchors along that axis.
class ContentRatioFitter : public ParentFitter {
  public:
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override { FitAlongAxis(1); }

    // The rectangle of child's world corners in root's local space (none: the empty rectangle).
    static engine::Rect CalculateRelativeRect(const engine::Transform& root,
                                              const engine::RectTransform* child);

    bool _useAnchors = false;
    Limit _horLimit;
    bool _horFit = false;
    Limit _verLimit;
    bool _verFit = false;

  private:
    void FitAlongAxis(int axis);
};

// Sets its local scale along the chosen axes to the parent's size over a base size, capped.
class ContentScaleFitter : public ParentFitter {
  public:
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    engine::Vector2 _baseSize;
    engine::Vector2 _maxScale;
    bool _horFit = false;
    bool _verFit = false;

  private:
    void FitAlongAxis(int axis);
};

// The layout-group base of the system's own groups. The engine's base is the same field for field
// (padding, child alignment, the reported sizes, the children taking part) and already issues its
// requests for a new layout pass at once, so it is that base under the system's name.
using MyLayoutGroup = engine::LayoutGroup;
// The grid's settings under the names the screens use: the corner of the first cell, the axis
// that consecutive children fill and which count is fixed.
using GridCorner = engine::GridLayout::Corner;
using GridAxis = engine::GridLayout::Axis;
using GridConstraint = engine::GridLayout::Constraint;

// The grid of equal cells, on MyLayoutGroup. The engine's grid is the same field for field, with
// the same defaults and arithmetic; its requests for a new pass already go out at once (one made
// during a rebuild is kept for the next canvas pass), which is the one behaviour this grid asks for.
class MyGridLayoutGroup : public engine::GridLayout {};
static_assert(std::is_base_of_v<MyLayoutGroup, MyGridLayoutGroup>);

// The size fitter whose preferred-size axes are capped at a maximum.
class ContentSizeFitterWithMax : public engine::SizeFitter {
  public:
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    int32_t m_HorizontalSizeMax = 100;
    int32_t m_VerticalSizeMax = 100;

  private:
    void CapAxis(int axis);
};
