/*
 * Measures and places children for the grid and for rows and columns. Horizontal input has to run
 * first: it rebuilds children_, which the later steps read without collecting again. Each input
 * step stores totals for one axis, and LinearLayout reads them back when it shares out the room on
 * that axis. A flexible grid counts rows from the width its rect has at that moment, so the width
 * must be settled before vertical input. Placement goes through the shared StartOffset and
 * SetChildAlongAxis helpers, which also record in driven_ what the group controls.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"

namespace engine {
namespace {

float Of(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

int CeilCount(float v) {
    return static_cast<int>(std::ceil(v));
}

}  // namespace

// ---- base -----------------------------------------------------------------------------------

Vector2 LayoutGroup::OwnSize() const {
    const RectTransform* r = GetRectTransform();
    return r ? r->Size() : Vector2();
}

// Rebuilds the raw pointer list from scratch, so children that were destroyed or no longer take
// part drop out here. The driven record is emptied as well, and the placement steps fill it again.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    if (RectTransform* r = GetRectTransform())
        for (Transform* child : r->Children())
            if (auto* c = dynamic_cast<RectTransform*>(child);
                c && !c->IsDestroyed() && Layout::TakesPart(*c))
                children_.push_back(c);
    driven_.Clear();
}

void LayoutGroup::SetDirty() {
    if (!IsActive()) return;
    Layout::MarkForRebuild(*this);
}

// Marks the rebuild directly because SetDirty returns early for an inactive group, and the layout
// must still be redone without this one.
void LayoutGroup::OnDisable() {
    driven_.Clear();
    Layout::MarkForRebuild(*this);
}

// A group with no rect, or with no parent rect, counts as a root.
bool LayoutGroup::IsRootGroup() const {
    const RectTransform* r = GetRectTransform();
    const RectTransform* parent = r ? r->ParentRect() : nullptr;
    return !parent || !Layout::HasActiveGroup(*parent);
}

// A nested group is left out: the active group on its parent takes part in sizing it, so a size
// change there need not ask for another pass.
void LayoutGroup::OnRectSizeChanged() {
    if (IsRootGroup()) SetDirty();
}

// Reads the anchor as a 3 x 3 table in row order, so this depends on the order of the TextAnchor
// values. Value 5 is column 2, row 1, which gives 1.0 across and 0.5 down. The division by 3 must
// stay an integer division.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(alignment_);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// requiredSpace excludes the margins, which are added here. With size 200, margins of 10 on both
// sides, 100 required and centred alignment, 80 is free and the offset is 10 + 40 = 50. When the
// block is too large, free goes negative and a centred block sticks out equally at both ends.
float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    const float margins = float(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    const float free = Of(OwnSize(), axis) - (margins + requiredSpace);
    return float(axis == 0 ? padding_.left : padding_.top) + free * AlignmentOnAxis(axis);
}

void LayoutGroup::SetAxisTotals(int axis, float min, float preferred, float flexible) {
    (axis == 0 ? totalMin_.x : totalMin_.y) = min;
    (axis == 0 ? totalPreferred_.x : totalPreferred_.y) = preferred;
    (axis == 0 ? totalFlexible_.x : totalFlexible_.y) = flexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    driven_.Add(this, child,
                kDrivenAnchors | (axis == 0 ? kDrivenAnchoredPositionX | kDrivenSizeDeltaX
                                            : kDrivenAnchoredPositionY | kDrivenSizeDeltaY));
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, size);
}

// Leaves the size flag out of the driven set, since the child's own size delta is handed straight
// back as the size.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    driven_.Add(this, child,
                kDrivenAnchors | (axis == 0 ? kDrivenAnchoredPositionX : kDrivenAnchoredPositionY));
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, Of(child.SizeDelta(), axis));
}

// ---- grid -----------------------------------------------------------------------------------

void GridLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(children_.size());
    int minColumns = 0, preferredColumns = 0;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            minColumns = preferredColumns = constraintCount_;
            break;
        case Constraint::FixedRowCount:
            // The 0.001 absorbs float error so that an exact division does not round up to an
            // extra column: 6 children in 3 rows give 1.999 and so 2 columns, while 7 give 2.332
            // and so 3.
            minColumns = preferredColumns = CeilCount(float(n) / float(constraintCount_) - 0.001f);
            break;
        case Constraint::Flexible:
            minColumns = 1;
            // Aims at a roughly square block: 10 children give ceil(3.16) = 4 columns.
            preferredColumns = CeilCount(std::sqrt(float(n)));
            break;
    }
    const float margins = float(Padding().Horizontal());
    const float step = cellSize_.x + spacing_.x;
    // One spacing is taken off because each step includes one and the last column needs none:
    // margins 20, cells 100, spacing 10 and 3 columns give 20 + 330 - 10 = 340.
    SetAxisTotals(0, margins + step * float(minColumns) - spacing_.x,
                  margins + step * float(preferredColumns) - spacing_.x, -1);
}

void GridLayout::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(children_.size());
    int rows = 0;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            rows = CeilCount(float(n) / float(constraintCount_) - 0.001f);
            break;
        case Constraint::FixedRowCount:
            rows = constraintCount_;
            break;
        case Constraint::Flexible: {
            const float step = cellSize_.x + spacing_.x;
            const float width = OwnSize().x;
            // Adding one spacing to the room makes up for the last column having none, and 0.001
            // keeps an exact fit from rounding down. Width 340 with margins 20, cells 100 and
            // spacing 10 gives 330.001 / 110, so 3 columns. At least one column is kept even when
            // no cell fits.
            const int columns =
                step > 0
                    ? std::max(1, static_cast<int>(std::floor(
                                      (width - float(Padding().Horizontal()) + spacing_.x + 0.001f) / step)))
                    : INT_MAX;
            // With the INT_MAX column count this gives one row for any children and zero for none.
            rows = CeilCount(float(n) / float(columns));
            break;
        }
    }
    const float size = float(Padding().Vertical()) + (cellSize_.y + spacing_.y) * float(rows) - spacing_.y;
    SetAxisTotals(1, size, size, -1);
}

// The horizontal step only fixes anchors and cell size. Positions wait for the vertical step,
// because the cell counts and the wrapping of lines need both the width and the height.
void GridLayout::PlaceCells(int axis) {
    const int n = static_cast<int>(children_.size());
    if (axis == 0) {
        for (RectTransform* child : children_) {
            driven_.Add(this, *child, kDrivenAnchors | kDrivenAnchoredPosition | kDrivenSizeDelta);
            child->SetPlacement(Vector2(0, 1), Vector2(0, 1), child->AnchoredPosition(), cellSize_,
                                child->Pivot());
        }
        return;
    }
    // The clamps below use n as an upper bound with 1 as the lower, which std::clamp allows only
    // for n of at least 1.
    if (n == 0) return;
    const Vector2 size = OwnSize();
    auto fit = [&](float room, float margins, float cell, float spacing) {
        const float step = cell + spacing;
        if (step <= 0) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((room - margins + spacing + 0.001f) / step)));
    };
    int cx = 1, cy = 1;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            cx = constraintCount_;
            cy = CeilCount(float(n) / float(cx) - 0.001f);
            break;
        case Constraint::FixedRowCount:
            cy = constraintCount_;
            cx = CeilCount(float(n) / float(cy) - 0.001f);
            break;
        case Constraint::Flexible:
            cx = fit(size.x, float(Padding().Horizontal()), cellSize_.x, spacing_.x);
            cy = fit(size.y, float(Padding().Vertical()), cellSize_.y, spacing_.y);
            break;
    }
    // Relies on the order of the Corner values: odd ones are on the right, and the last two are at
    // the bottom.
    const int corner = static_cast<int>(startCorner_);
    const bool flipX = corner % 2 == 1, flipY = corner / 2 == 1;
    int perLine, actualX, actualY;
    // perLine is the unclamped count and decides where lines wrap. actualX and actualY are the
    // cells really occupied, so alignment ignores empty lines: 2 children with room for 5 columns
    // are aligned as a block 2 cells wide.
    if (startAxis_ == Axis::Horizontal) {
        perLine = cx;
        actualX = std::clamp(cx, 1, n);
        actualY = std::clamp(cy, 1, CeilCount(float(n) / float(cx)));
    } else {
        perLine = cy;
        actualY = std::clamp(cy, 1, n);
        actualX = std::clamp(cx, 1, CeilCount(float(n) / float(cy)));
    }
    const Vector2 required(float(actualX) * cellSize_.x + float(actualX - 1) * spacing_.x,
                           float(actualY) * cellSize_.y + float(actualY - 1) * spacing_.y);
    const Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int column, row;
        if (startAxis_ == Axis::Horizontal) {
            column = i % perLine;
            row = i / perLine;
        } else {
            column = i / perLine;
            row = i % perLine;
        }
        // Mirrors within the occupied block and not the whole room: with 3 columns in use, column
        // 0 becomes 2.
        if (flipX) column = actualX - 1 - column;
        if (flipY) row = actualY - 1 - row;
        RectTransform& child = *children_[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * float(column), cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * float(row), cellSize_.y);
    }
}

// ---- rows and columns -----------------------------------------------------------------------

void LinearLayout::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                              float& flexible) const {
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    if (control) {
        min = Layout::MinSize(child, axis);
        preferred = Layout::PreferredSize(child, axis);
        flexible = Layout::FlexibleSize(child, axis);
    } else {
        min = preferred = Of(child.SizeDelta(), axis);
        flexible = 0;
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

void LinearLayout::CalcAlongAxis(int axis) {
    const float margins = float(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    float totalMin = margins, totalPreferred = margins, totalFlexible = 0;
    // True when this axis is the one the children do not follow each other on: width for a column,
    // height for a row.
    const bool across = vertical_ != (axis == 1);
    for (RectTransform* child : children_) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (across) {
            // Across, the largest child decides the total. Along, sizes add up: margins 20,
            // spacing 5 and three children of 50 give 20 + 165 - 5 = 180.
            totalMin = std::max(min + margins, totalMin);
            totalPreferred = std::max(preferred + margins, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!across && !children_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred from falling below minimum, so the difference that placement divides by is
    // never negative.
    SetAxisTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void LinearLayout::SetChildrenAlongAxis(int axis) {
    const float size = Of(OwnSize(), axis);
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const float alignment = AlignmentOnAxis(axis);
    const bool across = vertical_ != (axis == 1);
    const float margins = float(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    // Reverses a copy, so children_ keeps its hierarchy order for the next step.
    std::vector<RectTransform*> order = children_;
    if (reverse_) std::reverse(order.begin(), order.end());
    if (across) {
        const float inner = size - margins;
        for (RectTransform* child : order) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            // With an inner room of 180, a minimum of 30 and a preferred size of 60, the child
            // gets 60, or the full 180 if it is flexible.
            const float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside the slot it would have filled.
                const float offset = (required - Of(child->SizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offset);
            }
        }
        return;
    }
    float pos = float(axis == 0 ? Padding().left : Padding().top);
    float flexibleShare = 0;
    // Needs the totals from CalcAlongAxis for this same axis. Surplus either moves the whole block
    // by the alignment, when nothing is flexible, or is split per unit of flexible size: a surplus
    // of 120 over a total of 3 gives 40 a unit, so a child with 2 grows by 80.
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        if (TotalFlexible(axis) == 0)
            pos = StartOffset(axis, TotalPreferred(axis) - margins);
        else if (TotalFlexible(axis) > 0)
            flexibleShare = surplus / TotalFlexible(axis);
    }
    float towardsPreferred = 0;
    // Equal totals would divide by zero, so the factor stays 0. Otherwise totals of 100 and 200 in
    // a size of 150 give 0.5, and a child with minimum 20 and preferred 60 gets 40. Below the
    // total minimum, children keep their minimum and overflow.
    if (TotalMin(axis) != TotalPreferred(axis))
        towardsPreferred = Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (RectTransform* child : order) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        const float childSize =
            Mathf::LerpUnclamped(min, preferred, towardsPreferred) + flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offset = (childSize - Of(child->SizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offset);
        }
        // Advances by the slot size, not by the child's own size, so uncontrolled children stay
        // evenly spaced.
        pos += childSize + spacing_;
    }
}

// The base call must come first, since CalcAlongAxis sums over the children it collects.
void HorizontalLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}

// Width is the cross axis here, so the total comes from the widest child, but the children still
// have to be collected first.
void VerticalLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}

}  // namespace engine
