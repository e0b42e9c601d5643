/*
 * Passes a pointer gesture on to OnEvent only if ListenType names it; None silences both.
 */
#include "ui/widgets/input/UIEvent.h"

#include "ui/widgets/WidgetCalls.h"

void UIEvent::OnPointerClick(engine::PointerEventData&) {
    if (ListenType == UIListenType::Click) widgets::Call(OnEvent, {});
}

void UIEvent::OnDrag(engine::PointerEventData&) {
    if (ListenType == UIListenType::Drag) widgets::Call(OnEvent, {});
}
