/*
 * Switches receivingObject with the pointer and reports enter, exit and click to the scripts'
 * functions. The object is switched before enter or exit is reported, so a script function can
 * still change it afterwards.
 */
#include "ui/widgets/input/ClickHandCard.h"

#include "engine/ui/EventData.h"
#include "engine/world/SceneObject.h"
#include "ui/widgets/WidgetCalls.h"

void ClickHandCard::OnEnable() {
    // A highlight left on when the card was disabled must not come back with it.
    widgets::Show(receivingObject.Get(), false);
}

void ClickHandCard::OnPointerEnter(engine::PointerEventData&) {
    widgets::Show(receivingObject.Get(), true);
    widgets::Call(OnPointerEnterFun, OnPointerEnterParam1, OnPointerEnterParam2);
}

void ClickHandCard::OnPointerExit(engine::PointerEventData&) {
    widgets::Show(receivingObject.Get(), false);
    widgets::Call(OnPointerExitFun, OnPointerExitParam1, OnPointerExitParam2);
}

void ClickHandCard::OnPointerClick(engine::PointerEventData& data) {
    widgets::PassBehind(Owner(), data, engine::EventKind::Submit);
    widgets::PassBehind(Owner(), data, engine::EventKind::PointerClick);
    widgets::Call(OnPointerClickFun, OnPointerClickParam1, OnPointerClickParam2);
}
