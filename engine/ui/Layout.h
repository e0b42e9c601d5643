#pragma once
#include "engine/ui/RectTransform.h"

namespace engine {

class Component;
class UiBehaviour;

// The roles a component plays in the layout system; the concrete components (LayoutElement,
// SizeFitter, the layout groups, Text, Image) take one or more.

// Reports sizes: minimum, preferred and flexible per axis (a negative value means "not set"), with
// a priority deciding between the reporters of one rect. The input passes run bottom-up just before
// the sizes are read.
class LayoutInput {
  public:
    virtual ~LayoutInput() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    virtual int LayoutPriority() const = 0;
};

// The input of a graphic sized by its content: no minimum, the content's preferred size, not
// flexible, priority 0.
class ContentLayoutInput : public LayoutInput {
  public:
    float MinWidth() const override { return 0; }
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }
};

// Sets sizes and places rects, per axis, top-down.
class LayoutController {
  public:
    virtual ~LayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// A controller of its own rect (a size fitter); it runs before the groups of the same rect.
class LayoutSelfController : public LayoutController {};
// A controller of its children's rects (a layout group).
class LayoutGroupController : public LayoutController {};

// Asks the groups above to leave its rect out.
class LayoutIgnorer {
  public:
    virtual ~LayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

// The layout system: size queries and the rebuild queue.
//
// MarkForRebuild(rect) walks up from the rect through the parents that carry an active and
// enabled layout group and queues the topmost (the rect itself only when it carries an active
// controller). The canvas pass (or RebuildNow) then rebuilds each queued root, shallowest first:
// horizontal input bottom-up, horizontal controllers top-down, vertical input bottom-up, vertical
// controllers top-down. Top-down, a rect's self-controllers run before its groups, and the passes
// go down into the children of rects that carry a group. A request made while a rebuild runs is
// kept for the next canvas pass.
class Layout {
  public:
    static void MarkForRebuild(RectTransform& rect);
    // The same for a component's own rect (none: nothing).
    static void MarkForRebuild(const UiBehaviour& component);
    // The topmost rect the walk reaches (what a request for rect queues).
    static RectTransform& RootOf(RectTransform& rect);
    // Rebuilds the layout root of rect now (what MarkForRebuild would queue).
    static void RebuildNow(RectTransform& rect);
    // The four passes over a subtree.
    static void Rebuild(RectTransform& root);

    // Sizes of a rect along an axis (0 horizontal, 1 vertical) from the active reporters of the
    // highest priority that set a value, the largest such value winning; unset means 0. The
    // preferred size is at least the minimum.
    static float MinSize(const RectTransform& rect, int axis);
    static float PreferredSize(const RectTransform& rect, int axis);
    static float FlexibleSize(const RectTransform& rect, int axis);

    // Whether a child takes part in its parent's group: active, and either no ignorer or at least
    // one ignorer that does not ask to be ignored.
    static bool TakesPart(const RectTransform& child);
    // An active and enabled group, or controller, on the rect.
    static bool HasActiveGroup(const RectTransform& rect);
    static bool HasActiveController(const RectTransform& rect);
};

// Records what a layout component drives of the rects it sets (a record only).
class DrivenRects {
  public:
    void Add(Object* driver, RectTransform& rect, uint32_t properties);
    void Clear();
    size_t Count() const { return rects_.size(); }

  private:
    std::vector<Handle<RectTransform>> rects_;
};

}  // namespace engine
