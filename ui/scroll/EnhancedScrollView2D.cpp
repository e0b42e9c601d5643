/*
 * Drives a ring of child objects that scrolls through data entries without creating objects.
 * InitItems records the children, and swipes, clicks and direct calls then end up in MoveStep,
 * which fills the hidden entering object and starts the tweens. OnUpdate times the step on
 * unscaled time, and FinishStep rotates the bookkeeping, the sibling order and the resting layout.
 * Longer moves pass through ContinueMove, which starts the next step at the end of the frame.
 * mItems stays in its original order; mShowItems, mTailItem and mHeadItem are indices into it that
 * change with each finished step. InitItems must run before any step, as MoveStep ignores an empty
 * ring.
 */
#include "ui/scroll/EnhancedScrollView2D.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "ui/scroll/ReScrollRect.h"

using engine::Vector2;

namespace {
// Passes a null object through as a null rect, so callers need one check for both a missing object
// and a missing RectTransform.
engine::RectTransform* RectOf(engine::SceneObject* o) {
    return o ? o->Get<engine::RectTransform>() : nullptr;
}

void SetSize(engine::RectTransform& r, Vector2 size) {
    r.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    r.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}
}  // namespace

void EnhancedScrollView2D::OnCreate() {
    ReScrollRect* scroll = scrollRect.Get();
    if (!scroll) return;
    // The callbacks hold a handle instead of `this`, so a scroll rect that outlives the view calls
    // into nothing.
    engine::Handle<EnhancedScrollView2D> self(this);
    scroll->OnPointerDown = [self] {
        if (EnhancedScrollView2D* view = self.Get()) view->HandlePointerDown();
    };
    scroll->OnPointerUp = [self] {
        if (EnhancedScrollView2D* view = self.Get()) view->HandlePointerUp();
    };
}

// --- the ring -----------------------------------------------------------------------------------

void EnhancedScrollView2D::InitItems(int32_t count) {
    mItems.clear();
    mShowItems.clear();
    mSlotLayouts.clear();
    mDataCount = count;
    const auto& children = Owner().GetTransform().Children();
    const int32_t n = static_cast<int32_t>(children.size());
    if (n == 0) return;
    mItems.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        SlotItem item;
        item.slot = i;
        // Data runs against sibling order. With five children, slots 1, 2 and 3 get entries 2, 1
        // and 0, while slots 0 and 4 are the hidden ends with -1.
        item.dataIndex = (i == 0 || i == n - 1) ? -1 : n - 2 - i;
        item.obj.Reset(&children[static_cast<size_t>(i)]->Owner());
        // The neighbours wrap at both ends and stay fixed for the life of the ring. Later steps
        // change where the objects stand, not who follows whom.
        item.prevObj.Reset(&children[static_cast<size_t>(i == 0 ? n - 1 : i - 1)]->Owner());
        item.nextObj.Reset(&children[static_cast<size_t>(i == n - 1 ? 0 : i + 1)]->Owner());
        mItems.push_back(item);
        if (item.dataIndex != -1) {
            mShowItems.push_back(static_cast<size_t>(i));
            lists::CallScript(onInitializeItemLua, mSelf,
                              {lists::Arg(item.obj.Get()), static_cast<double>(item.dataIndex)});
        }
    }
    // Collected in sibling order, the window would start with the highest entry. Reversed,
    // position 0 holds entry 0; with five children mShowItems becomes 3, 2, 1.
    std::reverse(mShowItems.begin(), mShowItems.end());
    // Layouts are stored in window order, so mSlotLayouts[k] is the resting place of whichever
    // object is at mShowItems[k]. A missing rect still gets an entry, which keeps the two lists
    // aligned.
    for (size_t k : mShowItems) {
        const engine::RectTransform* r = RectOf(mItems[k].obj.Get());
        mSlotLayouts.push_back(r ? SlotLayout{r->AnchoredPosition(), r->LocalRect().size()} : SlotLayout{});
    }
    NotifySelected(true);
    mTailItem = mItems.size() - 1;
    mHeadItem = 0;
    // The resting places of the two ends are saved before the objects are hidden; RestoreLayout
    // uses them for whichever objects become the ends later.
    for (size_t* end : {&mTailItem, &mHeadItem}) {
        engine::SceneObject* o = mItems[*end].obj.Get();
        if (const engine::RectTransform* r = RectOf(o))
            (end == &mTailItem ? mTailPos : mHeadPos) = r->AnchoredPosition();
        if (o) o->SetActive(false);
    }
}

std::vector<int32_t> EnhancedScrollView2D::Window() const {
    std::vector<int32_t> out;
    for (size_t k : mShowItems)
        out.push_back(mItems[k].dataIndex);
    return out;
}

// Gives the entry that comes into view, one before the front or one after the back of the window,
// wrapping at the ring size. With a ring of 8, Prev from front 0 gives 7 and Next from back 7
// gives 0. It reads the window as it was before the step, so FinishStep must call it before
// changing mShowItems to get the index MoveStep announced.
int32_t EnhancedScrollView2D::GetEnterDataIndex(MoveDir dir) const {
    if (mShowItems.empty()) return 0;
    const int32_t r = RingSize();
    if (dir == MoveDir::Prev) {
        const int32_t d = mItems[mShowItems.front()].dataIndex - 1;
        return d >= 0 ? d : r - 1;
    }
    if (dir == MoveDir::Next) {
        const int32_t d = mItems[mShowItems.back()].dataIndex + 1;
        return d > r - 1 ? 0 : d;
    }
    return 0;
}

// selectIndex is a position in the window, not a data index. With selectIndex 1 and a window of 0,
// 1, 2 the script gets entry 1; after one Next step it gets entry 2.
void EnhancedScrollView2D::NotifySelected(bool selected) {
    if (!lists::IsSet(onItemSelectedLua)) return;
    // A selected position outside the window names no entry.
    if (selectIndex < 0 || selectIndex >= static_cast<int32_t>(mShowItems.size())) return;
    const SlotItem& item = mItems[mShowItems[static_cast<size_t>(selectIndex)]];
    lists::CallScript(onItemSelectedLua, mSelf,
                      {lists::Arg(item.obj.Get()), static_cast<double>(item.dataIndex), selected});
}

// --- steps --------------------------------------------------------------------------------------

void EnhancedScrollView2D::MoveStep(MoveDir dir) {
    // shouldFilter blocks backward steps. A step already running is never interrupted; the request
    // is dropped, not queued.
    if ((dir == MoveDir::Prev && shouldFilter) || mIsMoving || mItems.empty()) return;
    mMoveDir = dir;
    // Next brings in the object at the head and Prev the one at the tail. Both are hidden, so the
    // script can fill the object before it is shown.
    const SlotItem& entering = mItems[dir == MoveDir::Next ? mHeadItem : mTailItem];
    const int32_t enteringSlot = entering.slot;
    lists::CallScript(onInitializeItemLua, mSelf,
                      {lists::Arg(entering.obj.Get()), static_cast<double>(GetEnterDataIndex(dir))});
    // The deselect call must come before the window changes, while selectIndex still points at the
    // old entry.
    NotifySelected(false);
    const float d = StepDuration();
    engine::TweenRunner& runner = engine::TweenRunner::Current();
    for (SlotItem& item : mItems) {
        engine::SceneObject* o = item.obj.Get();
        if (!o) continue;
        if (item.slot == enteringSlot) o->SetActive(true);
        engine::RectTransform* rect = RectOf(o);
        // Each object heads for the current place of its ring neighbour, so the whole ring shifts
        // by one. The hidden end that does not enter travels too, to the opposite end.
        const engine::RectTransform* target =
            RectOf(dir == MoveDir::Next ? item.nextObj.Get() : item.prevObj.Get());
        if (!rect || !target) continue;
        // The tween's accessors keep a handle, since the rect may be destroyed before the tween
        // ends.
        engine::Handle<engine::RectTransform> moved(rect);
        auto get = [moved] { return moved ? moved->AnchoredPosition() : Vector2::zero; };
        auto set = [moved](const Vector2& p) {
            if (engine::RectTransform* r = moved.Get()) r->SetAnchoredPosition(p);
        };
        runner.To<Vector2>(get, set, target->AnchoredPosition(), d)
            ->SetEase(engine::Ease::Linear)
            .SetTarget(rect);
        if (auto scale = runner.ToProperty<engine::Vector3>(*rect, "localScale", target->LocalScale(), d))
            scale->SetEase(engine::Ease::Linear);
    }
    mIsMoving = true;
}

void EnhancedScrollView2D::OnUpdate() {
    if (!mIsMoving) return;
    mMoveTime += engine::Clock::UnscaledDelta();
    if (mMoveTime > StepDuration()) FinishStep();
}

// Completes a step in a fixed order: pick the new ends and hide them, give the entering object its
// entry, reorder the siblings, then snap to the saved layout. With mayContinue false no further
// step is started.
void EnhancedScrollView2D::FinishStep(bool mayContinue) {
    mIsMoving = false;
    mStepDone += 1;
    mMoveTime = 0;
    const size_t n = mItems.size();
    // The objects moved, so the end roles pass to the records on the other side. With five
    // records, Next takes the tail from 4 to 3 and the head from 0 to 4; Prev takes the tail from
    // 4 to 0 and the head from 0 to 1.
    auto along = [&](size_t record) {
        const int32_t s = mItems[record].slot;
        if (mMoveDir == MoveDir::Next) return s - 1 < 0 ? n - 1 : static_cast<size_t>(s - 1);
        return static_cast<size_t>(s + 1) > n - 1 ? 0 : static_cast<size_t>(s + 1);
    };
    mTailItem = along(mTailItem);
    mHeadItem = along(mHeadItem);
    for (size_t end : {mTailItem, mHeadItem}) {
        if (engine::SceneObject* o = mItems[end].obj.Get()) o->SetActive(false);
        mItems[end].dataIndex = -1;
    }
    const int32_t last = static_cast<int32_t>(n) - 1;
    for (size_t r = 0; r < n; ++r) {
        SlotItem& item = mItems[r];
        engine::SceneObject* o = item.obj.Get();
        if (!o) continue;
        const int32_t s = o->GetTransform().SiblingIndex();
        if (mMoveDir == MoveDir::Next)
            item.targetSibling = s + 1 > last ? 0 : s + 1;
        else
            item.targetSibling = s - 1 < 0 ? last : s - 1;
        // Both new ends are inactive by now, so an active object without an entry is the one
        // MoveStep switched on.
        if (o->ActiveSelf() && item.dataIndex == -1 && !mShowItems.empty()) {
            item.dataIndex = GetEnterDataIndex(mMoveDir);
            engine::SceneObject* first = mItems[mShowItems.front()].obj.Get();
            // The leaving object was just hidden, so an inactive front means the front left (Next)
            // and the newcomer goes to the back. An active front means the back left (Prev) and
            // the newcomer goes to the front. After Next, a window of records 3, 2, 1 becomes 2,
            // 1, 0.
            const size_t k = first && first->ActiveSelf() ? mShowItems.size() - 1 : 0;
            mShowItems.erase(mShowItems.begin() + static_cast<std::ptrdiff_t>(k));
            if (k != 0)
                mShowItems.insert(mShowItems.begin(), r);
            else
                mShowItems.push_back(r);
            // In a longer move the deselect call goes out at every step, but the select call waits
            // for the last one.
            if (mStepDone == mStepCount) NotifySelected(true);
        }
    }
    // Applied in a second pass because setting one sibling index shifts others, which would spoil
    // the targets still being computed above.
    for (SlotItem& item : mItems)
        if (engine::SceneObject* o = item.obj.Get()) o->GetTransform().SetSiblingIndex(item.targetSibling);
    RestoreLayout();
    if (mStepDone < mStepCount && mayContinue) {
        StartRoutine(ContinueMove());
        return;
    }
    // Back to a single step, so the next move runs at the full mDuration again.
    mStepCount = 1;
    mStepDone = 0;
    if (mayContinue) SkipEmptyHead();
}

// Places objects by their role after the step, which removes whatever distance the tweens had left
// when the timer ran out.
void EnhancedScrollView2D::RestoreLayout() {
    if (engine::RectTransform* r = RectOf(mItems[mTailItem].obj.Get())) r->SetAnchoredPosition(mTailPos);
    if (engine::RectTransform* r = RectOf(mItems[mHeadItem].obj.Get())) r->SetAnchoredPosition(mHeadPos);
    for (size_t k = 0; k < mShowItems.size() && k < mSlotLayouts.size(); ++k)
        if (engine::RectTransform* r = RectOf(mItems[mShowItems[k]].obj.Get())) {
            r->SetAnchoredPosition(mSlotLayouts[k].pos);
            SetSize(*r, mSlotLayouts[k].size);
        }
}

// The ring has at least mMinCount places, so with few entries some places are empty. With 3
// entries and a ring of 5, a front of 3 steps on to 4 and then to 0, where it stops. It keeps the
// direction of the last step.
void EnhancedScrollView2D::SkipEmptyHead() {
    if (!mShowItems.empty() && mItems[mShowItems.front()].dataIndex >= mDataCount) MoveStep(mMoveDir);
}

engine::Routine EnhancedScrollView2D::ContinueMove() {
    engine::WaitEndOfFrame wait;
    co_await wait;
    MoveStep(mMoveDir);
}

void EnhancedScrollView2D::OnDisable() {
    // A step cut short would leave the entering object shown with no entry and the tweens' places;
    // it ends now, as the last of its sequence, and the ring stays whole.
    if (mIsMoving) {
        // With one of three steps done the count becomes 2, so the increment in FinishStep reaches
        // it and the select call still goes out.
        mStepCount = mStepDone + 1;
        FinishStep(false);
    }
    mIsMoving = false;
}

void EnhancedScrollView2D::OnItemClicked(const std::string& name) {
    if (mIsMoving) return;
    for (size_t k = 0; k < mShowItems.size(); ++k) {
        const engine::SceneObject* o = mItems[mShowItems[k]].obj.Get();
        // A match at the selected position is passed over and the search goes on, so clicking the
        // selected item does nothing unless another visible object shares its name.
        if (!o || o->GetName() != name || static_cast<int32_t>(k) == selectIndex) continue;
        const int32_t diff = static_cast<int32_t>(k) - selectIndex;
        if (diff > 0) {
            // Set before MoveStep, because StepDuration reads the count to choose the faster pace.
            // With selectIndex 1, a click on position 2 needs one Next step to bring that item to
            // position 1.
            mStepCount = diff;
            MoveStep(MoveDir::Next);
        } else {
            mStepCount = -diff;
            MoveStep(MoveDir::Prev);
        }
        return;
    }
}

// --- swipes -------------------------------------------------------------------------------------

Vector2 EnhancedScrollView2D::PointerPosition() const {
    const engine::InputSystem* input = engine::InputSystem::CurrentOrNull();
    if (!input) return Vector2::zero;
    // The first touch; a pointer without touches is the mouse.
    return input->TouchCount() > 0 ? input->GetTouch(0).position : input->MousePosition();
}

void EnhancedScrollView2D::HandlePointerDown() {
    mPressPos = PointerPosition();
}

void EnhancedScrollView2D::HandlePointerUp() {
    mReleasePos = PointerPosition();
    // Zero stands for "no position", which also covers a release without a recorded press.
    if (mPressPos == Vector2::zero || mReleasePos == Vector2::zero) return;
    if (m_dirType == DirType::Vertical) {
        const float d = mReleasePos.y - mPressPos.y;
        // Upward drags go forward, and movements of 10 or less count as no swipe: from y 100 to
        // 115 steps, to 108 does not. On the horizontal axis the signs are swapped, so a drag to
        // the left goes forward.
        if (d > 10) MoveStep(MoveDir::Next);
        if (d < -10) MoveStep(MoveDir::Prev);
    } else {
        const float d = mReleasePos.x - mPressPos.x;
        if (d > 10) MoveStep(MoveDir::Prev);
        if (d < -10) MoveStep(MoveDir::Next);
    }
    mPressPos = mReleasePos = Vector2::zero;
}
