/*
 * Keeps an on/off state, shows it through a graphic, and lets a group hold its members to one
 * choice. Clicks, submits and setters all go through Set, which applies the group's rule before it
 * updates the graphic and raises the event. Toggle and group call each other: a toggle turning on
 * notifies its group, which turns the other registered members off through their own setters. The
 * group holds handles and drops the empty ones as it goes.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"

namespace engine {

ToggleGroup* Toggle::Group() const {
    return group_.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get(); old && old != group) old->UnregisterToggle(*this);
    group_.Reset(group);
    // An inactive toggle only remembers its group; OnEnable registers it later.
    if (group && IsActive()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    const bool was = isOn_;
    // Stored before the group is told, because each member being turned off asks AnyTogglesOn and
    // would switch itself back on if this one did not yet count. The others therefore raise their
    // events before this one does.
    isOn_ = on;
    ToggleGroup* group = group_.Get();
    if (group && group->IsActive() && IsActive()) {
        // The last toggle of a group that must keep one on stays on.
        if (isOn_ || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            isOn_ = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    // A refused change is no change and tells no one.
    if (notify && isOn_ != was) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    // A graphic that is also the target graphic is left alone, as switching off would disable that
    // too.
    if (Graphic* g = graphic.Get(); g && g != targetGraphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = group_.Get()) {
        // Registration comes before the notice so that this toggle counts as on while the others
        // are turned off.
        group->RegisterToggle(*this);
        if (isOn_ && group->IsActive()) group->NotifyToggleOn(*this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(*this);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    for (auto& h : toggles_)
        if (h.Get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&toggle](const Handle<Toggle>& h) { return !h || h.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Iterates over a copy, since callbacks may register or unregister toggles and change the
    // list.
    for (auto h : std::vector<Handle<Toggle>>(toggles_)) {
        Toggle* t = h.Get();
        if (!t || t == &toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Handle<Toggle>& h) { return h && h->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allow = allowSwitchOff_;
    // Lifted for the loop, otherwise the last toggle would refuse to go off; the old value is put
    // back afterwards.
    allowSwitchOff_ = true;
    for (auto h : std::vector<Handle<Toggle>>(toggles_))
        if (Toggle* t = h.Get()) {
            if (sendCallback)
                t->SetIsOn(false);
            else
                t->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff_ = allow;
}

void ToggleGroup::EnsureValidState() {
    // Empty handles go first, so that front() below refers to a toggle. Registration order decides
    // which one is chosen.
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->SetIsOn(true);
        NotifyToggleOn(*toggles_.front().Get());
    }
    // More than one on (set without the group's knowledge): the first of them stays on.
    auto on = ActiveToggles();
    if (on.size() > 1) NotifyToggleOn(*on.front());
}

}  // namespace engine
