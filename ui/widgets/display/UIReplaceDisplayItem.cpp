/*
 * Keeps a list of shown entries, a queue of hidden ones for reuse and a count of requests not yet
 * served. A request fills a free place at once or else tries to replace the oldest entry; the
 * frame update repeats that try after running the hide timers. New entries join at the back of the
 * shown list, so its front is the one shown longest, and the replacing relies on that order.
 */
#include "ui/widgets/display/UIReplaceDisplayItem.h"

#include "engine/math/Quaternion.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "ui/widgets/WidgetCalls.h"

engine::SceneObject* UIReplaceDisplayItem::ShownAt(int32_t i) const {
    // The index is not checked: it must be from 0 to ShownCount() - 1.
    return showList_[static_cast<size_t>(i)]->ItemObject.Get();
}

void UIReplaceDisplayItem::AddOne() {
    // Counted first, because both paths below do nothing while no request is waiting.
    ++waitCount_;
    if (static_cast<int32_t>(showList_.size()) < MaxCount)
        ShowNext();
    else
        TryReplace();
}

std::shared_ptr<UIReplaceDisplayItem::DisplayEntry> UIReplaceDisplayItem::TakeEntry() {
    std::shared_ptr<DisplayEntry> entry;
    if (freeQueue_.empty()) {
        entry = std::make_shared<DisplayEntry>();
        if (engine::SceneObject* item = widgets::CopyUnder(Prefab.Get(), nullptr)) {
            item->GetTransform().SetParent(&GetTransform(), true);
            item->GetTransform().SetLocalScale(engine::Vector3::one);
            item->GetTransform().SetLocalRotation(engine::Quaternion::identity);
            entry->ItemObject.Reset(item);
        }
    } else {
        entry = freeQueue_.front();
        freeQueue_.pop_front();
    }
    showList_.push_back(entry);
    entry->ShowTime = engine::Clock::Now();
    if (engine::SceneObject* item = entry->ItemObject.Get()) {
        item->GetTransform().SetAsLastSibling();
        item->SetActive(true);
    }
    return entry;
}

void UIReplaceDisplayItem::ShowNext() {
    // Checked again here because OnHide runs before this on the hiding paths, and a script may
    // have used the free place by calling AddOne.
    if (waitCount_ < 1 || static_cast<int32_t>(showList_.size()) >= MaxCount) return;
    std::shared_ptr<DisplayEntry> entry = TakeEntry();
    --waitCount_;
    widgets::Call(OnShowNext, {widgets::Arg(entry->ItemObject.Get())});
    engine::Handle<UIReplaceDisplayItem> self(this);
    entry->HideTimer =
        hideTimers_.DelayCall(RemainSeconds, entry->ItemObject.Get(), [self](engine::Object* item) {
            if (UIReplaceDisplayItem* queue = self.Get()) queue->ForceHide(item);
        });
}

void UIReplaceDisplayItem::HideAt(size_t position) {
    if (position >= showList_.size()) return;
    // This copy keeps the entry alive once it is erased from the list.
    std::shared_ptr<DisplayEntry> entry = showList_[position];
    showList_.erase(showList_.begin() + static_cast<std::ptrdiff_t>(position));
    if (engine::SceneObject* item = entry->ItemObject.Get()) item->SetActive(false);
    freeQueue_.push_back(entry);
    if (entry->HideTimer) {
        // A timer left running would hide the same object too early in a later showing.
        entry->HideTimer->Stop();
        entry->HideTimer.reset();
    }
    // The item is already inactive and free for reuse when the script hears of it.
    widgets::Call(OnHide, {widgets::Arg(entry->ItemObject.Get())});
}

void UIReplaceDisplayItem::ForceHide(engine::Object* item) {
    for (size_t i = 0; i < showList_.size(); ++i)
        if (showList_[i]->ItemObject.Get() == item) {
            HideAt(i);
            ShowNext();
            return;
        }
}

void UIReplaceDisplayItem::TryReplace() {
    while (waitCount_ > 0 && !showList_.empty()) {
        // If the front entry is too young, so are those behind it. With MinSeconds 2 and a front
        // shown at 10, nothing happens at 11.5, and at 12 it is replaced.
        if (engine::Clock::Now() - showList_.front()->ShowTime < MinSeconds) return;
        HideAt(0);
        ShowNext();
    }
}

void UIReplaceDisplayItem::OnUpdate() {
    // Timers go first, so a waiting request takes a place that has just run out before another
    // item is cut short.
    hideTimers_.Tick(engine::Clock::Delta());
    TryReplace();
}
