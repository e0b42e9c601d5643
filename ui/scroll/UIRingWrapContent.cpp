/*
 * Turns a ring of item views by easing m_Angle toward m_TargetAngle and keeping views just for the
 * slots near the current turn. A drag writes the target and a velocity; OnLateUpdate corrects the
 * target at the ends, advances the angle and calls UpdateItemPostion, which refreshes the window
 * and rotates the content. List edits leave the angle path aside and call RefreshWindow directly.
 * Place and Hide create and destroy the views, and Fill runs callbacks that may edit the list, so
 * code after a Fill looks its item up again.
 */
#include "ui/scroll/UIRingWrapContent.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/assets/Instantiate.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

// The unsigned angle, 0 to pi, between p and the axis; none for a point on the pivot.
bool PointerAngle(Vector2 p, Vector2 axis, float& out) {
    // A zero length would divide by zero below. The clamp keeps rounding from pushing the cosine
    // just past 1, where acos gives NaN.
    const float lp = p.magnitude(), la = axis.magnitude();
    if (lp <= 0 || la <= 0) return false;
    out = std::acos(std::clamp(Vector2::Dot(p, axis) / la / lp, -1.0f, 1.0f));
    return true;
}
}  // namespace

// --- geometry -----------------------------------------------------------------------------------

bool UIRingWrapContent::SlotPosition(int32_t i, Vector3& out) const {
    if (m_ViewItemNum < 1) return false;
    const float step = m_OneItemAngle + m_ItemOffsetAngle;
    // Direction 1 lays the slots out clockwise, other values counter-clockwise. With start 0, no
    // start offset, item angle 30 and gap 10 the step is 40, so slot 2 sits at -80 or 80 degrees.
    const float theta = m_Direction == 1 ? m_StartAngle - m_StartOffsetAngle - static_cast<float>(i) * step
                                         : m_StartAngle + m_StartOffsetAngle + static_cast<float>(i) * step;
    out = {m_Radius * std::cos(theta * kDegToRad), m_Radius * std::sin(theta * kDegToRad), 0};
    return true;
}

void UIRingWrapContent::RebuildArcs() {
    if (m_ViewItemNum < 1) return;
    const float v = static_cast<float>(m_ViewItemNum), n = static_cast<float>(m_ItemCount);
    // Items have one gap fewer than their number: 4 visible items of 30 degrees with gaps of 10
    // span 4 * 30 + 3 * 10 = 150 degrees.
    m_ViewBounds = AngleBounds(m_StartAngle, m_StartAngle + m_OneItemAngle * v + m_ItemOffsetAngle * (v - 1));
    m_ContentBounds =
        AngleBounds(m_StartAngle, m_StartAngle + m_OneItemAngle * n + m_ItemOffsetAngle * (n - 1));
}

void UIRingWrapContent::SetDirtyCaching() {
    RebuildArcs();
    UpdateItemPostion();
}

int32_t UIRingWrapContent::FirstIndexOfTurn() const {
    // The cast drops the fraction, and the sign of the turn does not matter: with a step of 40, an
    // angle of -95 gives 2.
    const float step = m_OneItemAngle + m_ItemOffsetAngle;
    // Without a step every turn is at the first item.
    return step != 0 ? static_cast<int32_t>(std::fabs(m_Angle) / step) : 0;
}

engine::SceneObject* UIRingWrapContent::ViewOf(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(m_Items.size())) return nullptr;
    return m_Items[static_cast<size_t>(index)].view.Get();
}

// --- the window ---------------------------------------------------------------------------------

void UIRingWrapContent::RefreshWindow(int32_t first) {
    // An emptied list has no views left to hide here, since ReCreateAll clears them and RemoveItem
    // hides its own first.
    if (m_ItemCount < 1) return;
    // Never past the last record, when the count runs ahead of the records.
    const int32_t count = std::min<int32_t>(m_ItemCount, static_cast<int32_t>(m_Items.size()));
    // One slot before the first is kept as well, so a view does not vanish while it is still
    // partly turned in. With first 3, 4 visible items and 10 records the window is [2, 7), five
    // views; with first 0 it is [0, 4).
    const int32_t from = std::clamp(first - 1, 0, count);
    const int32_t to = std::clamp(first + m_ViewItemNum, from, count);
    const int32_t oldFrom = std::clamp(shownBegin, 0, count), oldTo = std::clamp(shownEnd, 0, count);
    // Stored before the visits, because Place can run callbacks that edit the list and then read
    // or move this window.
    shownBegin = from;
    shownEnd = to;
    auto visit = [&](int32_t i) {
        // Checked for each visit, since a callback during an earlier one may have shortened
        // m_Items.
        if (i >= static_cast<int32_t>(m_Items.size())) return;
        if (i >= from && i < to)
            Place(i);
        else
            Hide(i);
    };
    lists::VisitWindow(oldFrom, oldTo, from, to, visit);
}

// Runs the C++ callback first and then the script one, both with the index counted from 0. An item
// without a view is skipped.
void UIRingWrapContent::Fill(int32_t i) {
    engine::SceneObject* view = ViewOf(i);
    if (!view) return;
    if (onInitializeItem) onInitializeItem(view, i);
    if (lists::IsSet(onInitializeItemLua)) {
        shell::ScriptValues args{onInitializeItemLuaSelf, lists::Arg(view), static_cast<double>(i)};
        // The call goes through a local copy, so a script that replaces onInitializeItemLua while
        // it runs does not change the pointer in use.
        lists::ScriptFunctionPtr keep = onInitializeItemLua;
        keep->Call(args);
    }
}

// Gives item i a view if it has none, refills it if it is dirty, and then moves it to its slot.
// Existing views are repositioned too, which is how a changed radius or step reaches them. i must
// be a valid position in m_Items.
void UIRingWrapContent::Place(int32_t i) {
    Vector3 at;
    if (!SlotPosition(i, at)) return;
    RingItem& item = m_Items[static_cast<size_t>(i)];
    engine::RectTransform* content = m_Content.Get();
    if (!item.view) {
        engine::SceneObject* prefab = m_ItemPrefab.Get();
        if (!prefab || !content) return;
        engine::SceneObject* view = engine::Instantiate(*prefab, content);
        if (!view) return;
        // The number is the position at creation; RemoveItem moves later items up without renaming
        // their views.
        view->SetName(prefab->GetName() + std::to_string(i));
        view->SetActive(true);
        engine::Transform& t = view->GetTransform();
        t.SetLocalScale(Vector3::one);
        t.SetLocalPosition(at);
        t.SetRotation(engine::Quaternion::identity);
        m_Items[static_cast<size_t>(i)].view.Reset(view);
        Fill(i);
        // The callbacks in Fill may have grown or shrunk m_Items, which can leave the reference
        // item dangling, so the position is checked and indexed again.
        if (i < static_cast<int32_t>(m_Items.size())) m_Items[static_cast<size_t>(i)].dirty = false;
    } else if (item.dirty) {
        // Cleared before Fill, because item may no longer be valid once the callbacks have run.
        item.dirty = false;
        Fill(i);
    }
    // Looked up again, as a callback may have removed the item or its view.
    if (engine::SceneObject* view = ViewOf(i)) {
        view->SetActive(true);
        view->GetTransform().SetLocalPosition(at);
        view->GetTransform().SetRotation(engine::Quaternion::identity);
    }
}

// Empties the handle before destroying the view, so the record does not refer to an object on its
// way out. The dirty flag can stay as it is: a later Place creates a view and fills it whatever
// the flag says.
void UIRingWrapContent::Hide(int32_t i) {
    RingItem& item = m_Items[static_cast<size_t>(i)];
    engine::SceneObject* view = item.view.Get();
    item.view.Reset();
    if (view) engine::Runtime::Current().Destroy(view);
}

void UIRingWrapContent::UpdateItemPostion() {
    // Equal angles mean the window and rotation are already applied, so a resting ring costs
    // nothing per frame. Code that changes items without turning the ring must call RefreshWindow
    // itself.
    if (m_PrevAngle == m_Angle) return;
    m_PrevAngle = m_Angle;
    RefreshWindow(FirstIndexOfTurn());
    if (engine::RectTransform* content = m_Content.Get())
        content->SetRotation(engine::Quaternion::Euler(0, 0, m_Angle));
}

// --- list edits ---------------------------------------------------------------------------------

void UIRingWrapContent::InitItem(int32_t count) {
    m_ItemCount = count;
    ReCreateAll();
}

// Starts over at turn 0 with m_ItemCount empty records. m_PrevAngle is left alone, so if the ring
// was turned, the next UpdateItemPostion still sees a difference and updates the content's
// rotation.
void UIRingWrapContent::ReCreateAll() {
    m_Angle = 0;
    m_TargetAngle = 0;
    RebuildArcs();
    ClearItems();
    // A negative count becomes an empty list instead of a huge unsigned size.
    m_Items.assign(static_cast<size_t>(std::max(m_ItemCount, 0)), RingItem{});
    RefreshWindow(0);
}

void UIRingWrapContent::AddItem() {
    m_Items.push_back(RingItem{});
    ++m_ItemCount;
    RebuildArcs();
    RefreshWindow(FirstIndexOfTurn());
}

// Drops the record and its view but leaves m_ItemCount, the arcs and the window's contents to the
// caller, as DelItem does. A negative index throws; one past the end is ignored.
void UIRingWrapContent::RemoveItem(int32_t index) {
    if (index < 0) throw std::out_of_range("index " + std::to_string(index) + " is no item of the ring list");
    if (index >= static_cast<int32_t>(m_Items.size())) return;
    Hide(index);
    m_Items.erase(m_Items.begin() + index);
    // The items after it move up one place: those that have views must be filled again (an item
    // without a view is filled when it gets one anyway). Indices are positions, so they follow.
    if (shownEnd > index) --shownEnd;
    if (shownBegin > index) --shownBegin;
    // With [2, 7) shown, removing 4 leaves [2, 6) and marks 4 and 5 dirty; removing 1 leaves [1,
    // 6) and marks all five.
    for (int32_t i = std::max(index, shownBegin);
         i < std::min<int32_t>(shownEnd, static_cast<int32_t>(m_Items.size())); ++i)
        m_Items[static_cast<size_t>(i)].dirty = true;
}

void UIRingWrapContent::DelItem(int32_t index) {
    if (index < 0 || index >= m_ItemCount) return;
    RemoveItem(index);
    --m_ItemCount;
    RebuildArcs();
    RefreshWindow(0);
}

// Destroys the views while the records still hold their handles. m_ItemCount is kept, which lets
// ReCreateAll rebuild the same number of items.
void UIRingWrapContent::ClearItems() {
    for (int32_t i = 0; i < static_cast<int32_t>(m_Items.size()); ++i)
        Hide(i);
    m_Items.clear();
    shownBegin = shownEnd = 0;
}

void UIRingWrapContent::UpdateItemData(int32_t index, const ScriptFunctionPtr& callback) {
    // Index 3 addresses position 2, and the callback receives 2. An item without a view is
    // skipped, since it is filled when it next gets one.
    const int32_t i = index - 1;
    if (i < 0) throw std::out_of_range("index " + std::to_string(index) + " is no item of the ring list");
    engine::SceneObject* view = ViewOf(i);
    if (!view) return;
    const ScriptFunctionPtr& fn = callback ? callback : onInitializeItemLua;
    if (!lists::IsSet(fn)) return;
    ScriptFunctionPtr keep = fn;
    keep->Call({onInitializeItemLuaSelf, lists::Arg(view), static_cast<double>(i)});
}

// --- dragging and the frame ----------------------------------------------------------------------

engine::RectTransform* UIRingWrapContent::ViewRect() {
    // The handle is cached, so a change of m_Viewport goes unnoticed while the first rect lives.
    // Without a viewport the component's own rect is used.
    if (!m_ViewRect) m_ViewRect.Reset(m_Viewport ? m_Viewport.Get() : Owner().Get<engine::RectTransform>());
    return m_ViewRect.Get();
}

void UIRingWrapContent::OnBeginDrag(engine::PointerEventData& data) {
    if (data.button != engine::PointerButton::Left || !IsActive()) return;
    m_PointerStartLocalCursor = Vector2::zero;
    // Measured from where the button went down, not where the drag was recognised, so the movement
    // in between counts toward the turn.
    if (engine::RectTransform* rect = ViewRect())
        engine::RectUtility::ScreenPointToLocalPointInRectangle(
            *rect, data.pressPosition, data.PressEventCamera(), m_PointerStartLocalCursor);
    m_AngleOnDragStart = m_Angle;
    m_Dragging = true;
}

void UIRingWrapContent::OnDrag(engine::PointerEventData& data) {
    if (data.button != engine::PointerButton::Left || !IsActive()) return;
    engine::RectTransform* rect = ViewRect();
    Vector2 q;
    if (!rect || !engine::RectUtility::ScreenPointToLocalPointInRectangle(*rect, data.position,
                                                                          data.PressEventCamera(), q))
        return;
    // A point on the pivot has no angle: such an event turns nothing.
    float now = 0, start = 0, before = 0;
    if (!PointerAngle(q, m_ReferenceAxis, now) ||
        !PointerAngle(m_PointerStartLocalCursor, m_ReferenceAxis, start))
        return;
    // Computed from the start of the drag rather than added up per event, so errors do not build
    // up. From turn 15, a pointer angle going from 30 to 50 degrees gives a target of 35.
    m_TargetAngle = m_AngleOnDragStart + (now - start) * kRadToDeg;
    m_Velocity = PointerAngle(q - data.delta, m_ReferenceAxis, before) ? (before - now) * kRadToDeg : 0;
    UpdateItemPostion();
}

void UIRingWrapContent::OnEndDrag(engine::PointerEventData& data) {
    // Unlike the other two handlers this one does not test IsActive, so a drag still ends when the
    // content has gone away.
    if (data.button != engine::PointerButton::Left) return;
    m_Dragging = false;
}

void UIRingWrapContent::OnLateUpdate() {
    if (!m_Content) return;
    if (m_ContentBounds && m_ViewBounds) {
        AngleBounds& content = *m_ContentBounds;
        const AngleBounds& view = *m_ViewBounds;
        if (std::fabs(content.min() - m_Angle - m_StartAngle) > 0.01f)
            content.set_min(m_StartAngle + m_Angle);
        // The pull back to the ends applies to show type 0 and direction 0, and waits until the
        // drag is over so it does not fight the pointer.
        if (m_ShowType == 0 && !m_Dragging && m_Direction == 0) {
            // At the start the target returns to 0, because the view arc begins at m_StartAngle.
            // At the end, a view arc from 0 to 150, 2 * extents() of 390 and no end offset give
            // 150 - 390 = -240.
            if (content.min() > view.min())
                m_TargetAngle = view.min() - m_StartAngle;
            else if (content.max() < view.max() - m_EndOffsetAngle)
                m_TargetAngle = view.max() - 2 * content.extents() - m_StartAngle - m_EndOffsetAngle;
        }
    }
    // Easing runs while either speed or distance is above 0.1; after that the angle snaps to the
    // target, which lets UpdateItemPostion return early. Unscaled time keeps the ring moving when
    // the game's time scale is 0.
    if (std::fabs(m_Velocity) > 0.1f || std::fabs(m_TargetAngle - m_Angle) > 0.1f)
        m_Angle = engine::Mathf::SmoothDampAngle(m_Angle, m_TargetAngle, m_Velocity, m_Elasticity,
                                                 engine::Mathf::Infinity, engine::Clock::UnscaledDelta());
    else
        m_Angle = m_TargetAngle;
    UpdateItemPostion();
}

void UIRingWrapContent::OnDestroy() {
    ClearItems();
}
