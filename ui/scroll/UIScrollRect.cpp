/*
 * Scrolls a list of pooled cells, with rows added and removed at both ends as the content moves
 * over the viewport. Drags and the glide or spring in OnLateUpdate set the content's position
 * through MoveContentTo, and RefreshBounds then measures the content and lets UpdateCells change
 * the rows. The cells on show cover the indices from _firstIndex up to, but not including,
 * _endIndex. When a row change would make the visible cells jump, ShiftContent moves the content
 * and the remembered positions together. The refill methods stop the motion, return all cells and
 * build the rows anew.
 */
#include "ui/scroll/UIScrollRect.h"

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/GameObjectPool.h"
#include "shell/display/DisplayHelpers.h"

using engine::Bounds;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Scratch space shared by all instances; its values matter just within one MeasureContentBounds
// call.
std::array<Vector3, 4> UIScrollRect::s_corners;

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Below the shared tolerance an amount counts as none.
float Settle(float value) {
    return FloatCompareUtil::IsNearlyEqual(value, 0.0f) ? 0.0f : value;
}

}  // namespace

UIScrollRect::UIScrollRect() = default;
UIScrollRect::~UIScrollRect() = default;

const std::string& UIScrollRect::PrefabName() const {
    // Gives the returned reference something to refer to when there is no prefab.
    static const std::string none;
    return Prefab ? Prefab->GetName() : none;
}

// --- layout facts -------------------------------------------------------------------------------

engine::GridLayout* UIScrollRect::GetGridLayout() {
    if (!_gridLayout && _content) _gridLayout.Reset(_content->Owner().Get<engine::GridLayout>());
    return _gridLayout.Get();
}

int UIScrollRect::GetCellsPerRow() {
    // 0 stands for not yet known, and OnRectSizeChanged sets it back to that. Lists without a
    // grid, and flexible grids, count as one cell per row.
    if (_cellsPerRow == 0) {
        _cellsPerRow = 1;
        engine::GridLayout* grid = GetGridLayout();
        if (grid && grid->GetConstraint() != engine::GridLayout::Constraint::Flexible)
            _cellsPerRow = grid->ConstraintCount();
    }
    return _cellsPerRow;
}

float UIScrollRect::GetSpacing() {
    // A negative value stands for not yet measured. The result is cached, so later changes to the
    // layout's spacing are not picked up here.
    if (_spacing < 0.0f) {
        _spacing = 0.0f;
        // The enum value serves as the index for At, where 0 means x, so the horizontal axis has
        // to keep the value 0.
        const int axis = static_cast<int>(_axis);
        if (engine::GridLayout* grid = GetGridLayout()) {
            Vector2 spacing = grid->Spacing();
            _spacing = At(spacing, axis);
        } else if (_content) {
            if (auto* linear = _content->Owner().Get<engine::LinearLayout>()) _spacing = linear->Spacing();
        }
    }
    return _spacing;
}

// The room one cell takes along the scroll axis, including one spacing: a cell of 100 with spacing
// 10 counts as 110. A grid gives every cell the same size, while other layouts are asked for the
// cell's preferred size.
float UIScrollRect::GetCellExtent(RectTransform& cell) {
    const int axis = static_cast<int>(_axis);
    if (engine::GridLayout* grid = GetGridLayout()) {
        Vector2 size = grid->CellSize();
        return GetSpacing() + At(size, axis);
    }
    return GetSpacing() + engine::Layout::PreferredSize(cell, _axis == Axis::Vertical ? 1 : 0);
}

// --- cells --------------------------------------------------------------------------------------

GameBase::GameObjectPool& UIScrollRect::GetPool() {
    // Built on first use from the prefab and content set at that time; assigning another Prefab
    // later does not replace the pool.
    if (!_pool)
        _pool = std::make_shared<GameBase::GameObjectPool>(PrefabName(), Prefab.Get(), 4, nullptr, false,
                                                           _content ? &_content->Owner() : nullptr, false);
    return *_pool;
}

RectTransform* UIScrollRect::SpawnCell(int index) {
    engine::SceneObject* object = GetPool().Spawn(Vector3::zero, engine::Quaternion::identity);
    if (!object) return nullptr;
    auto* cell = object->Get<RectTransform>();
    if (!cell) return nullptr;
    cell->SetLocalScale(Vector3::one);
    object->SetActive(true);
    // Filled before the callers measure the cell, so its preferred size already reflects its data.
    FillCell(*cell, index);
    _cells[index] = engine::Handle<RectTransform>(cell);
    return cell;
}

void UIScrollRect::FillCell(RectTransform& cell, int index) {
    if (FillCellAction) FillCellAction(&cell.Owner(), index);
}

// Takes the cell out of _cells and returns it to the pool, giving the extent it occupied, or 0
// when the index has no live cell.
float UIScrollRect::ReleaseCell(int index) {
    auto it = _cells.find(index);
    if (it == _cells.end()) return 0.0f;
    RectTransform* cell = it->second.Get();
    _cells.erase(it);
    if (!cell) return 0.0f;
    // Measured while the cell is still in place, before the pool takes it.
    const float extent = GetCellExtent(*cell);
    // Rows name their cells after an index, so the plain prefab name is put back first.
    cell->Owner().SetName(PrefabName());
    GetPool().UnSpawn(&cell->Owner());
    return extent;
}

void UIScrollRect::ReturnAllCells() {
    if (RectTransform* content = _content.Get()) {
        // Goes through the content's children rather than _cells, and backwards, so that a child
        // leaving the content does not shift the indices still to visit.
        for (int i = content->ChildCount() - 1; i >= 0; --i) {
            engine::SceneObject& child = content->Child(i)->Owner();
            if (!child.ActiveSelf()) continue;
            child.SetName(PrefabName());
            GetPool().UnSpawn(&child);
        }
    }
    _cells.clear();
    ResetPos();
}

void UIScrollRect::ResetPos() {
    RectTransform* content = _content.Get();
    if (!content) return;
    Vector2 p = content->AnchoredPosition();
    // An axis the user cannot scroll keeps its position.
    if (_moveAxis == MoveAxis::Horizontal || _moveAxis == MoveAxis::Both) p.x = 0.0f;
    if (_moveAxis == MoveAxis::Vertical || _moveAxis == MoveAxis::Both) p.y = 0.0f;
    content->SetAnchoredPosition(p);
}

// --- rows ---------------------------------------------------------------------------------------

void UIScrollRect::ShiftContent(float d) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Vector2 shift = _axis == Axis::Horizontal ? Vector2(-d, 0.0f) : Vector2(0.0f, d);
    content->SetAnchoredPosition(content->AnchoredPosition() + shift);
    // The remembered positions move along, so the jump counts neither as drag speed nor as pointer
    // travel. If a removed row of 110 takes the content from 300 to 190, a previous position of
    // 290 becomes 180 and the distance moved stays 10.
    _prevPosition = _prevPosition + shift;
    _contentStartPosition = _contentStartPosition + shift;
}

float UIScrollRect::AddRowAtEnd() {
    // A negative DataCount means there is no upper limit. Otherwise _endIndex, the next index to
    // create, must lie below the count.
    if ((DataCount >= 0 && _endIndex >= DataCount) || _endIndex < 0) return 0.0f;
    const int n = GetCellsPerRow();
    float extent = 0.0f;
    for (int i = 0; i < n; ++i) {
        RectTransform* cell = SpawnCell(_endIndex);
        ++_endIndex;
        if (cell) {
            cell->SetAsLastSibling();
            cell->Owner().SetName(PrefabName() + std::to_string(_endIndex));
            extent = std::max(extent, GetCellExtent(*cell));
        }
        // The last row may be partial: 10 records at 3 per row leave a row holding just index 9.
        if (DataCount >= 0 && _endIndex >= DataCount) break;
    }
    // A bottom-aligned content grows upward when a row is added below, so it is moved down by the
    // row's extent to keep the visible cells still.
    if (_alignBottom) ShiftContent(-extent);
    return extent;
}

float UIScrollRect::AddRowAtStart() {
    const int n = GetCellsPerRow();
    // With a known count a whole row must fit in front: at 3 per row, _firstIndex 3 is enough and
    // 2 is not.
    if ((DataCount >= 0 && _firstIndex - n < 0) || _firstIndex < 0) return 0.0f;
    float extent = 0.0f;
    for (int i = 0; i < n; ++i) {
        // Indices go down while each cell becomes the first sibling, which leaves them in
        // ascending order: from 6 at 3 per row, cells 5, 4 and 3 end up as 3, 4, 5, 6.
        --_firstIndex;
        RectTransform* cell = SpawnCell(_firstIndex);
        if (!cell) continue;
        cell->SetAsFirstSibling();
        cell->Owner().SetName(PrefabName() + std::to_string(_firstIndex));
        extent = std::max(extent, GetCellExtent(*cell));
    }
    if (!_alignBottom) ShiftContent(extent);
    return extent;
}

float UIScrollRect::RemoveRowAtStart() {
    // While the list is moving and _endIndex is within one of the count, the first row stays. A
    // return of 0 tells UpdateCells that nothing changed.
    if (Moving() && DataCount >= 0 && _endIndex >= DataCount - 1) return 0.0f;
    if (_cells.empty()) return 0.0f;
    const int n = GetCellsPerRow();
    float extent = 0.0f;
    for (int i = 0; i < n; ++i) {
        extent = std::max(extent, ReleaseCell(_firstIndex));
        ++_firstIndex;
        if (_cells.empty()) break;
    }
    if (!_alignBottom) ShiftContent(-extent);
    return extent;
}

float UIScrollRect::RemoveRowAtEnd() {
    const int n = GetCellsPerRow();
    if (Moving() && DataCount >= 0 && _firstIndex < n) return 0.0f;
    if (_cells.empty()) return 0.0f;
    float extent = 0.0f;
    for (int i = 0; i < n; ++i) {
        --_endIndex;
        extent = std::max(extent, ReleaseCell(_endIndex));
        // Stops at a row boundary, so a partial last row goes alone: with 10 cells at 3 per row,
        // _endIndex drops to 9 and the loop ends after one cell. This relies on rows starting at
        // multiples of n.
        if (_endIndex % n == 0 || _cells.empty()) break;
    }
    if (_alignBottom) ShiftContent(extent);
    return extent;
}

// Changes at most one row at each end per call and reports whether a row with some extent came or
// went. An edge that merely touches the view already adds a row, so the next one is ready before a
// gap shows.
bool UIScrollRect::UpdateCells(const Bounds& view, const Bounds& content) {
    float start = 0.0f, end = 0.0f;
    // The threshold grows to the largest row removed so far. Were it smaller than a row, removing
    // one could pull the content's edge inside the view and the row would be added straight back.
    auto grow = [this](float extent) {
        if (extent > _threshold) _threshold = extent;
        return extent;
    };
    if (_axis == Axis::Vertical) {
        // The start of a vertical list is its top, the larger y; a horizontal list starts at its
        // left, the smaller x.
        if (content.max().y <= view.max().y)
            start = AddRowAtStart();
        else if (content.max().y > view.max().y + _threshold)
            start = grow(RemoveRowAtStart());
        if (content.min().y >= view.min().y)
            end = AddRowAtEnd();
        else if (content.min().y < view.min().y - _threshold)
            end = grow(RemoveRowAtEnd());
    } else if (_axis == Axis::Horizontal) {
        if (content.min().x >= view.min().x)
            start = AddRowAtStart();
        else if (content.min().x < view.min().x - _threshold)
            start = grow(RemoveRowAtStart());
        if (content.max().x <= view.max().x)
            end = AddRowAtEnd();
        else if (content.max().x > view.max().x + _threshold)
            end = grow(RemoveRowAtEnd());
    } else {
        return false;
    }
    return start > 0.0f || end > 0.0f;
}

// --- bounds -------------------------------------------------------------------------------------

void UIScrollRect::UpdateViewBounds() {
    if (RectTransform* viewport = _viewport.Get()) {
        const engine::Rect& r = viewport->LocalRect();
        _viewBounds = Bounds(Vector3(r.center().x, r.center().y, 0.0f), Vector3(r.width, r.height, 0.0f));
    }
}

// Gives the content's box in the viewport's local space, the space _viewBounds uses, so the two
// can be compared directly. Taking the minimum and maximum over all four corners also covers a
// content that is rotated or scaled against the viewport.
Bounds UIScrollRect::MeasureContentBounds() const {
    RectTransform* content = _content.Get();
    RectTransform* viewport = _viewport.Get();
    if (!content || !viewport) return Bounds();
    s_corners = content->WorldCorners();
    Vector3 min = viewport->GetTransform().InverseTransformPoint(s_corners[0]);
    Vector3 max = min;
    for (size_t i = 1; i < s_corners.size(); ++i) {
        const Vector3 p = viewport->GetTransform().InverseTransformPoint(s_corners[i]);
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
    }
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

void UIScrollRect::RefreshBounds(bool updateCells) {
    _contentBounds = MeasureContentBounds();
    RectTransform* content = _content.Get();
    if (!content) return;
    if (updateCells && UpdateCells(_viewBounds, _contentBounds)) {
        // New or removed rows change the content's size only after a layout pass, so that is
        // forced before measuring again.
        engine::Canvas::ForceUpdateCanvases();
        _contentBounds = MeasureContentBounds();
    }
    Vector3 size = _contentBounds.size();
    Vector3 center = _contentBounds.center;
    const Vector2 pivot = content->Pivot();
    const Vector3 viewSize = _viewBounds.size();
    // A content smaller than the view is treated as filling it, extended away from its pivot, so
    // ComputeOverflow does not see the empty room as overflow. With a view of 500, content from
    // -200 to 0 and pivot y 1, the centre goes from -100 to -250 and the box becomes -500 to 0.
    if (viewSize.x > size.x) {
        center.x -= (viewSize.x - size.x) * (pivot.x - 0.5f);
        size.x = viewSize.x;
    }
    if (viewSize.y > size.y) {
        center.y -= (viewSize.y - size.y) * (pivot.y - 0.5f);
        size.y = viewSize.y;
    }
    _contentBounds = Bounds(center, size);
}

// --- dragging -----------------------------------------------------------------------------------

Vector2 UIScrollRect::ComputeOverflow(Vector2 delta) const {
    Vector2 offset = Vector2::zero;
    Vector3 min = _contentBounds.min(), max = _contentBounds.max();
    const Vector3 viewMin = _viewBounds.min(), viewMax = _viewBounds.max();
    if (_moveAxis == MoveAxis::Horizontal || _moveAxis == MoveAxis::Both) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewMin.x)
            offset.x = viewMin.x - min.x;
        else if (max.x < viewMax.x)
            offset.x = viewMax.x - max.x;
        offset.x = Settle(offset.x);
    }
    if (_moveAxis == MoveAxis::Vertical || _moveAxis == MoveAxis::Both) {
        max.y += delta.y;
        min.y += delta.y;
        if (max.y < viewMax.y)
            offset.y = viewMax.y - max.y;
        else if (min.y > viewMin.y)
            offset.y = viewMin.y - min.y;
        offset.y = Settle(offset.y);
    }
    return offset;
}

float UIScrollRect::ElasticPull(float over, float viewSize) const {
    // A view of no size gives no pull (instead of a division by zero).
    if (viewSize <= 0.0f) return 0.0f;
    const float sign = over < 0.0f ? -1.0f : 1.0f;
    // Grows ever more slowly with the overshoot and stays below viewSize * _rubberScale. With a
    // view of 500 and an overshoot of 100, 1 - 1 / 1.11 is about 0.099, giving roughly 49.5 times
    // _rubberScale.
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * sign * _rubberScale;
}

void UIScrollRect::MoveContentTo(Vector2 p) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Vector2 current = content->AnchoredPosition();
    if (_moveAxis == MoveAxis::Horizontal) p.y = current.y;
    if (_moveAxis == MoveAxis::Vertical) p.x = current.x;
    // An unchanged position skips the refresh, which may force a canvas update.
    if (p.x != current.x || p.y != current.y) {
        content->SetAnchoredPosition(p);
        RefreshBounds(true);
    }
}

void UIScrollRect::OnBeginDrag(engine::PointerEventData& data) {
    if (!_viewport || !_content) return;
    engine::RectUtility::ScreenPointToLocalPointInRectangle(*_viewport, data.position,
                                                            data.PressEventCamera(), _pointerStartLocal);
    RefreshBounds(true);
    // Read after RefreshBounds, because adding or removing rows there can shift the content.
    _contentStartPosition = _content->AnchoredPosition();
    _dragging = true;
    _velocity = Vector2::zero;
}

void UIScrollRect::OnDrag(engine::PointerEventData& data) {
    if (!_viewport || !_content) return;
    Vector2 local;
    if (!engine::RectUtility::ScreenPointToLocalPointInRectangle(*_viewport, data.position,
                                                                 data.PressEventCamera(), local))
        return;
    // Comes before the new position is worked out, since row changes also shift
    // _contentStartPosition.
    RefreshBounds(true);
    Vector2 p = _contentStartPosition + (local - _pointerStartLocal);
    const Vector2 o = ComputeOverflow(p - _content->AnchoredPosition());
    // Adding the overflow puts the content exactly on the edge; the elastic mode then gives part
    // of it back. Dragged 100 too far in a view of 500 with _rubberScale 1, it rests about 49.5
    // past the edge.
    p = p + o;
    if (_movementType == MovementMode::Elastic) {
        p.x -= ElasticPull(o.x, _viewBounds.size().x);
        p.y -= ElasticPull(o.y, _viewBounds.size().y);
    }
    MoveContentTo(p);
}

void UIScrollRect::OnEndDrag(engine::PointerEventData&) {
    // The velocity is kept, and OnLateUpdate turns it into the glide.
    _dragging = false;
}

void UIScrollRect::TrackDragVelocity(float dt) {
    if (!_dragging || !(_decelerationRate > 0.0f) || !(dt > 0.0f) || !_content) return;
    const Vector2 moved = (_content->AnchoredPosition() - _prevPosition) / dt;
    // Blends toward the newest speed instead of taking it outright, so one uneven frame does not
    // decide the glide. With dt 0.02 the blend is 0.2: from rest, a speed of 500 gives 100.
    _velocity = Vector2::Lerp(_velocity, moved, dt * 10.0f);
}

void UIScrollRect::OnLateUpdate() {
    const float dt = engine::Clock::UnscaledDelta();
    TrackDragVelocity(dt);
    RefreshBounds(true);
    RectTransform* content = _content.Get();
    if (!content) return;
    const Vector2 o = ComputeOverflow(Vector2::zero);
    // While a drag is on, OnDrag places the content; the spring and the glide take over after it
    // ends.
    if (!_dragging && (o != Vector2::zero || _velocity != Vector2::zero)) {
        Vector2 p = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float v = axis == 0 ? _velocity.x : _velocity.y;
            const float over = axis == 0 ? o.x : o.y;
            if (_movementType == MovementMode::Elastic && std::fabs(over) >= 0.01f) {
                // The goal is the current position plus the correction, which is the edge itself.
                // SmoothDamp updates v, and that carries the spring's speed into the next frame.
                At(p, axis) = engine::Mathf::SmoothDamp(At(p, axis), At(p, axis) + over, v, _elasticity,
                                                        engine::Mathf::Infinity, engine::Clock::Delta());
            } else if (_decelerationRate > 0.0f && std::fabs(v) >= 0.01f) {
                // _decelerationRate is the share of speed left after one second, whatever the
                // frame rate: a rate of 0.25 halves the speed in half a second. Speeds under 1 are
                // cut to 0 so the glide ends.
                v *= std::pow(_decelerationRate, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
                At(p, axis) += v * dt;
            } else {
                v = 0.0f;
            }
            At(_velocity, axis) = v;
        }
        if (_velocity != Vector2::zero) MoveContentTo(p);
    }
    // Stored after all movement of this frame, as the starting point for the next drag speed.
    if (content->AnchoredPosition() != _prevPosition) _prevPosition = content->AnchoredPosition();
}

// --- rebuilding ---------------------------------------------------------------------------------

void UIScrollRect::StopMotion() {
    RefreshBounds(true);
    _velocity = Vector2::zero;
    if (_content) _prevPosition = _content->AnchoredPosition();
}

namespace {
void SetAlong(RectTransform* content, int axis, float value) {
    if (!content) return;
    Vector2 p = content->AnchoredPosition();
    At(p, axis) = value;
    content->SetAnchoredPosition(p);
}
float ViewportExtent(const RectTransform* viewport, int axis) {
    if (!viewport) return 0.0f;
    const Vector2 size = viewport->Size();
    return axis == 0 ? size.x : size.y;
}
}  // namespace

float UIScrollRect::FillRows(float need, bool atStart) {
    float filled = 0.0f;
    if (!(need > 0.0f)) return filled;
    for (;;) {
        // Ends when the rows cover the need or a row adds no extent, as when the data runs out.
        // For a need of 500 and rows of 110 it adds five rows and returns 550.
        const float extent = atStart ? AddRowAtStart() : AddRowAtEnd();
        if (!(extent > 0.0f)) break;
        filled += extent;
        if (filled >= need) break;
    }
    return filled;
}

void UIScrollRect::RefillCells(int count, int startIndex) {
    DataCount = count;
    StopMotion();
    const int first = _alignBottom ? DataCount - startIndex : startIndex;
    // Set after StopMotion, whose refresh may still add or remove rows and move both indices.
    // Bottom-aligned lists count from the end: 20 records with startIndex 3 begin at 17 and fill
    // toward the start.
    _firstIndex = _endIndex = first;
    ReturnAllCells();
    if (DataCount == 0) return;
    const int axis = static_cast<int>(_axis);
    FillRows(ViewportExtent(_viewport.Get(), axis) + _threshold, _alignBottom);
    // Adding rows may have shifted the content, so the position along the axis is put back to 0
    // last.
    SetAlong(_content.Get(), axis, 0.0f);
}

void UIScrollRect::RefillCellsFromEnd(int count, int offset) {
    DataCount = count;
    StopMotion();
    const int first = _alignBottom ? offset : DataCount - offset;
    _firstIndex = _endIndex = first;
    ReturnAllCells();
    if (DataCount == 0) return;
    const int axis = static_cast<int>(_axis);
    const float need = ViewportExtent(_viewport.Get(), axis);
    // Rows are added against the usual direction, from the last records backward, until the view
    // is covered.
    const float filled = FillRows(need, !_alignBottom);
    // The excess is scrolled away so that the last row meets the view's end: 550 filled for a need
    // of 500 gives 50. A list shorter than the view stays at 0.
    const float position = std::max(0.0f, filled - need);
    SetAlong(_content.Get(), axis, _alignBottom ? -position : position);
}

void UIScrollRect::RefreshCells() {
    if (!IsActive()) return;
    // Refills the cells on show without changing which ones exist. The fill action must not add or
    // release cells, because the loop is walking _cells.
    for (auto& [index, cell] : _cells)
        if (RectTransform* c = cell.Get()) FillCell(*c, index);
}

void UIScrollRect::ClearCells() {
    _firstIndex = _endIndex = 0;
    // A count of 0, unlike a negative one, stops both row-adding methods, so the list stays empty
    // in later frames.
    DataCount = 0;
    ReturnAllCells();
}

// --- lifecycle ----------------------------------------------------------------------------------

void UIScrollRect::OnCreate() {
    UpdateViewBounds();
}

void UIScrollRect::OnDisable() {
    // Without this an interrupted glide would resume when the component is enabled again.
    _velocity = Vector2::zero;
}

void UIScrollRect::OnRectSizeChanged() {
    UpdateViewBounds();
    _cellsPerRow = 0;
    // A new size may change the cells per row, so that is worked out afresh. Lists with one cell
    // per row are rebuilt at their end; an unlimited list has no last record to count back from
    // and is left as it is.
    if (DataCount >= 0 && GetCellsPerRow() == 1) RefillCellsFromEnd(DataCount, 0);
}
