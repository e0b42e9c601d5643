/*
 * Declares one small interface per event kind: a component opts in by inheriting the interface,
 * and ExecuteEvents finds it there with a dynamic_cast. A new kind needs an enumerator, an
 * interface and a case in both KindName and Dispatch in ExecuteEvents.cpp.
 */
#pragma once

namespace engine {

class BaseEventData;
class PointerEventData;

// The kinds of event the event system delivers. A component takes a kind by implementing its
// handler interface below; delivery reaches it while it is active and enabled.
enum class EventKind {
    // The kinds from here through Scroll need a PointerEventData; with plain event data their
    // handlers are not called.
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Scroll,
    // From here on the handlers take a BaseEventData, so a PointerEventData is accepted too.
    UpdateSelected,
    Select,
    Deselect,
    Submit,
    Cancel,
};

// The virtual members make the interface polymorphic, and the inheritance must be public, or the
// dynamic_cast from Component would not find it.
class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// Told when a press makes this object the drag receiver, before any drag begins.
class InitializePotentialDragHandler {
  public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class DropHandler {
  public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};
class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
// Every frame, to the selected object.
class UpdateSelectedHandler {
  public:
    virtual ~UpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& data) = 0;
};
// Runs once the new selection is stored, so CurrentSelectedGameObject already returns this object.
// Selecting another object from inside the handler is refused.
class SelectHandler {
  public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect(BaseEventData& data) = 0;
};
// Runs before the selection changes, so CurrentSelectedGameObject still returns the object being
// left.
class DeselectHandler {
  public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& data) = 0;
};
class SubmitHandler {
  public:
    virtual ~SubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& data) = 0;
};
class CancelHandler {
  public:
    virtual ~CancelHandler() = default;
    virtual void OnCancel(BaseEventData& data) = 0;
};

}  // namespace engine
