/*
 * Keeps one current tab in a function-local static and moves the selection from the old tab to the
 * new one.
 */
#include "ui/widgets/display/TabNavigator.h"

#include "engine/base/StaticState.h"
#include "engine/ui/Selectable.h"
#include "engine/world/SceneObject.h"
#include "ui/widgets/display/TabItem.h"

namespace {
engine::Handle<engine::SceneObject>& CurrentTab() {
    static engine::Handle<engine::SceneObject> tab;
    return tab;
}
// Registers a reset for the static handle, which would otherwise outlast the state it belongs to.
const bool kTabNavigatorRegistered =
    engine::StaticState::Register("TabNavigator", [] { CurrentTab().Reset(); });
}  // namespace

engine::SceneObject* TabNavigator::Current() {
    return CurrentTab().Get();
}

void TabNavigator::DeSelectObject(engine::SceneObject* tab) {
    if (!tab) return;
    if (TabItem* item = tab->Get<TabItem>()) item->DeSelect();
}

void TabNavigator::SetSelect(engine::SceneObject* tab) {
    // Selecting the current tab again does nothing, so its page is not reactivated.
    if (tab == CurrentTab().Get()) return;
    DeSelectObject(CurrentTab().Get());
    // Null is accepted and leaves no tab selected.
    CurrentTab().Reset(tab);
    if (tab)
        if (TabItem* item = tab->Get<TabItem>()) item->BeSelect();
}

void TabNavigator::OnCreate() {
    if (engine::SceneObject* first = FirstSelect.Get()) {
        CurrentTab().Reset(first);
        if (TabItem* item = first->Get<TabItem>()) item->BeSelect();
    }
    // Empty entries still use up a number: if entry 1 is empty, entry 2 gets index 2.
    for (size_t i = 0; i < _Selectable.size(); ++i)
        if (engine::Selectable* s = _Selectable[i].Get())
            if (TabItem* item = s->Owner().Get<TabItem>()) item->index = static_cast<int32_t>(i);
}
