/*
 * Passes drag and exit events on to whatever callbacks are assigned.
 */
#include "ui/scroll/ReScrollRect.h"

namespace {
// Copies: a callback may replace itself while it runs.
template <class Plain, class WithParam>
void Tell(const Plain& plain, const WithParam& withParam, engine::PointerEventData& data) {
    // An empty function tests false and is skipped. The second copy is made after the first
    // callback has run, so a replacement assigned there already gets this event.
    if (Plain run = plain) run();
    if (WithParam run = withParam) run(data);
}
}  // namespace

void ReScrollRect::OnBeginDrag(engine::PointerEventData& data) {
    engine::ScrollRect::OnBeginDrag(data);
    Tell(OnPointerDown, OnPointerDownWithParam, data);
}

void ReScrollRect::OnDrag(engine::PointerEventData& data) {
    engine::ScrollRect::OnDrag(data);
    Tell(OnPointerDrag, OnPointerDragWithParam, data);
}

void ReScrollRect::OnEndDrag(engine::PointerEventData& data) {
    engine::ScrollRect::OnEndDrag(data);
    Tell(OnPointerUp, OnPointerUpWithParam, data);
}

void ReScrollRect::OnPointerExit(engine::PointerEventData& data) {
    // Unlike the drag handlers, this one calls no base method.
    Tell(OnExit, OnExitWithParam, data);
}
