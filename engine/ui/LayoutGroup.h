#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// Inner margins of a group, in whole units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// The base of the layout groups: it places its children (those that take part, see
// Layout::TakesPart) and reports the sizes they need. The block of children sits in the free space
// by the child alignment: StartOffset(axis, required) = (own size - margins - required) x
// (column or row of the alignment x 0.5) + the left (or top) margin. A child is placed by its inset
// from the parent's left (or top) edge with a size, which anchors it to that edge.
//
// It asks for a new layout pass when enabled or disabled, when a child comes or goes, when a setting
// changes and, for a root group (its parent carries no active group), when its own size changes.
class LayoutGroup : public UiBehaviour, public LayoutInput, public LayoutGroupController {
  public:
    const RectOffset& Padding() const { return padding_; }
    void SetPadding(const RectOffset& p) { Change(padding_, p); }
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a) { Change(alignment_, a); }

    // The input pass collects the children.
    void CalculateLayoutInputHorizontal() override;

    float MinWidth() const override { return totalMin_.x; }
    float PreferredWidth() const override { return totalPreferred_.x; }
    float FlexibleWidth() const override { return totalFlexible_.x; }
    float MinHeight() const override { return totalMin_.y; }
    float PreferredHeight() const override { return totalPreferred_.y; }
    float FlexibleHeight() const override { return totalFlexible_.y; }
    int LayoutPriority() const override { return 0; }

    const std::vector<RectTransform*>& RectChildren() const { return children_; }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectSizeChanged() override;
    void OnChildrenChanged() override { SetDirty(); }
    void OnParentChanged() override { SetDirty(); }

  protected:
    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty();
    bool IsRootGroup() const;
    float StartOffset(int axis, float requiredSpace) const;
    float AlignmentOnAxis(int axis) const;
    void SetAxisTotals(int axis, float min, float preferred, float flexible);
    float TotalMin(int axis) const { return axis == 0 ? totalMin_.x : totalMin_.y; }
    float TotalPreferred(int axis) const { return axis == 0 ? totalPreferred_.x : totalPreferred_.y; }
    float TotalFlexible(int axis) const { return axis == 0 ? totalFlexible_.x : totalFlexible_.y; }
    // Places a child along an axis at an inset from the left (axis 0) or top (axis 1) edge.
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    // The same keeping the child's size.
    void SetChildAlongAxis(RectTransform& child, int axis, float position);
    Vector2 OwnSize() const;

    std::vector<RectTransform*> children_;
    DrivenRects driven_;

  private:
    RectOffset padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    Vector2 totalMin_, totalPreferred_, totalFlexible_;
};

// Children in a grid of equal cells.
//   input, width: fixed column count c: min = preferred columns = c; fixed row count r:
//     ceil(n / r - 0.001); flexible: min 1, preferred ceil(sqrt(n)); size = margins + (cell +
//     spacing) x columns - spacing; flexible -1.
//   input, height: rows = ceil(n / c - 0.001), r, or (flexible) ceil(n / max(1, floor((width -
//     margins + spacing + 0.001) / (cell + spacing)))); min = preferred = margins + (cell + spacing)
//     x rows - spacing.
//   placement: cells counted as above from the own size (the largest int when cell + spacing is not
//     positive), clamped to the children; children fill lines along the start axis from the start
//     corner; the block is aligned by StartOffset; each child gets the cell size.
class GridLayout : public LayoutGroup {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner StartCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { Change(startCorner_, c); }
    Axis StartAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) { Change(startAxis_, a); }
    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 v) { Change(cellSize_, v); }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 v) { Change(spacing_, v); }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint c) { Change(constraint_, c); }
    int ConstraintCount() const { return constraintCount_; }
    // At least 1.
    void SetConstraintCount(int n) { Change(constraintCount_, n < 1 ? 1 : n); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { PlaceCells(0); }
    void SetLayoutVertical() override { PlaceCells(1); }

  private:
    void PlaceCells(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

// Children in a row (horizontal) or a column (vertical) with spacing. Along the layout axis each
// child gets its minimum, then towards its preferred size as the room allows, then a share of the
// room left by its flexible size; across it, the room clamped to its sizes. A child's sizes are the
// layout system's when the group controls that size, else its own size (min = preferred, flexible
// 0); force expand makes every flexible size at least 1.
class LinearLayout : public LayoutGroup {
  public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float s) { Change(spacing_, s); }
    bool ChildForceExpandWidth() const { return expandWidth_; }
    void SetChildForceExpandWidth(bool on) { Change(expandWidth_, on); }
    bool ChildForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpandHeight(bool on) { Change(expandHeight_, on); }
    bool ChildControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool on) { Change(controlWidth_, on); }
    bool ChildControlHeight() const { return controlHeight_; }
    void SetChildControlHeight(bool on) { Change(controlHeight_, on); }
    bool ReverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool on) { Change(reverse_, on); }

  protected:
    explicit LinearLayout(bool vertical) : vertical_(vertical) {}
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

  private:
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;

    bool vertical_;
    float spacing_ = 0;
    bool expandWidth_ = true, expandHeight_ = true;
    bool controlWidth_ = true, controlHeight_ = true;
    bool reverse_ = false;
};

class HorizontalLayout : public LinearLayout {
  public:
    HorizontalLayout() : LinearLayout(false) {}
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

class VerticalLayout : public LinearLayout {
  public:
    VerticalLayout() : LinearLayout(true) {}
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

}  // namespace engine
