#pragma once
#include <map>
#include <memory>

#include "engine/ui/EventData.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class EventSystem;
struct PointerState;

// Turns the input into events. It works only under an event system on its own object.
class BaseInputModule : public UiBehaviour {
  public:
    virtual void Process(EventSystem& system) = 0;
    // Whether the pointer was over a UI object at its last processing.
    virtual bool IsPointerOverGameObject(int pointerId) const = 0;
};

// The pointer flow, per pointer of the input system (each finger, each mouse button):
//   press:   the hit object's press receiver (DeliverUp of pointer down, or failing that the click
//            receiver) takes pointer down; the drag receiver is told initialize-potential-drag;
//   move:    enter and exit follow the hit as the pointer moves (exit to the objects left, then
//            enter to those newly under it); once the pointer has moved past the drag threshold
//            from its press (or at once when the data does not use the threshold), begin drag,
//            then drag on every move;
//   release: pointer up to the press object, then the click to it when it is still eligible and
//            the release's click receiver is that object; drop on the object under the pointer
//            (while dragging), end drag on the dragged object; a touch then leaves (exit to all
//            objects it was over).
// Scroll (the injected wheel) goes up from the hit; submit and cancel keys to the selected object.
class InputModule : public BaseInputModule {
  public:
    // A second press within this much unscaled time counts as another click.
    float multiClickTime = 0.3f;
    // The key that submits to the selected object (Return) and the one that cancels (Escape).
    int submitKey = 13;
    int cancelKey = 27;

    void Process(EventSystem& system) override;
    bool IsPointerOverGameObject(int pointerId) const override;
    // The data of a pointer that is known (pressed or hovering); none otherwise.
    PointerEventData* GetPointerData(int pointerId) const;

    void OnDisable() override;

  private:
    PointerEventData& Data(EventSystem& system, int pointerId, bool& created);
    void ProcessPointer(EventSystem& system, const PointerState& p, bool touch);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(EventSystem& system, PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, SceneObject* newEnter);
    void ProcessKeys(EventSystem& system);
    void ClearAll();

    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
};

}  // namespace engine
