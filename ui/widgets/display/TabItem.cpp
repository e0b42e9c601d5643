/*
 * Switches a tab's colour and page, and passes UI selection on to TabNavigator, which calls back
 * BeSelect and DeSelect.
 */
#include "ui/widgets/display/TabItem.h"

#include "engine/ui/Image.h"
#include "engine/world/SceneObject.h"
#include "ui/widgets/display/TabNavigator.h"

namespace {
void Paint(engine::SceneObject& tab, engine::Color colour) {
    if (engine::Image* image = tab.Get<engine::Image>()) image->SetColor(colour);
}
}  // namespace

void TabItem::OnCreate() {
    // Only the colour is set; the page keeps the visibility it was given.
    Paint(Owner(), NormalColor);
}

void TabItem::BeSelect() {
    Paint(Owner(), SelectedColor);
    if (engine::SceneObject* page = TabPage.Get()) page->SetActive(true);
}

void TabItem::DeSelect() {
    Paint(Owner(), NormalColor);
    if (engine::SceneObject* page = TabPage.Get()) page->SetActive(false);
}

void TabItem::OnSelect(engine::BaseEventData&) {
    TabNavigator::SetSelect(&Owner());
}
