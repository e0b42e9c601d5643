/*
 * Switches a highlight and calls script functions as a lifted hand card enters, leaves or is
 * dropped. The integers passed on are the dragged card's, not the fields of this class.
 */
#include "ui/widgets/input/DropHandCard.h"

#include "engine/ui/EventData.h"
#include "engine/world/SceneObject.h"
#include "ui/widgets/WidgetCalls.h"
#include "ui/widgets/input/DragHandCard.h"

namespace {

// The dragged object's card drag, when it has lifted an icon that still exists.
DragHandCard* DraggedCard(const engine::PointerEventData& data) {
    engine::SceneObject* dragged = data.pointerDrag.Get();
    DragHandCard* card = dragged ? dragged->Get<DragHandCard>() : nullptr;
    // Without the icon test, a drag that still scrolls the list would count as a card.
    return card && card->m_DraggingIcon ? card : nullptr;
}

}  // namespace

void DropHandCard::OnEnable() {
    widgets::Show(receivingObject.Get(), false);
}

void DropHandCard::OnPointerEnter(engine::PointerEventData& data) {
    DragHandCard* card = DraggedCard(data);
    if (!card) return;
    widgets::Show(receivingObject.Get(), true);
    widgets::Call(OnPointerEnterFun, card->DragParam, card->DropParam);
}

void DropHandCard::OnPointerExit(engine::PointerEventData& data) {
    // Hidden before the card is looked up, so the highlight also goes when the icon no longer
    // exists.
    widgets::Show(receivingObject.Get(), false);
    if (DragHandCard* card = DraggedCard(data))
        widgets::Call(OnPointerExitFun, card->DragParam, card->DropParam);
}

void DropHandCard::OnDrop(engine::PointerEventData& data) {
    widgets::Show(receivingObject.Get(), false);
    if (DragHandCard* card = DraggedCard(data)) widgets::Call(GetDropFun, card->DragParam, card->DropParam);
}
