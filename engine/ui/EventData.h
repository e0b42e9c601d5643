#pragma once
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class BaseRaycaster;
class Camera;
class EventSystem;
class SceneObject;

// What the event system hands every handler. A handler that uses the event marks it so later
// handlers of the same delivery can tell.
class BaseEventData {
  public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem_(system) {}
    virtual ~BaseEventData() = default;

    bool Used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    EventSystem* GetEventSystem() const { return eventSystem_; }
    // The event system's selected object (none without an event system).
    SceneObject* SelectedObject() const;

  private:
    EventSystem* eventSystem_;
    bool used_ = false;
};

// One hit of a raycast: the object hit, the raycaster that found it and where. Results are
// ordered front first (see EventSystem::RaycastAll).
struct RaycastResult {
    Handle<SceneObject> gameObject;
    Handle<BaseRaycaster> module;
    float distance = 0.0f;
    int index = 0;         // in the raycaster's own list
    int depth = 0;         // the graphic's place in its canvas's drawing order
    int sortingLayer = 0;  // the sorting layer's value (its place in the layer table)
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;

    bool IsValid() const;
    SceneObject* Object() const { return gameObject.Get(); }
    // The camera of the raycaster that found the hit; none for overlay canvases.
    Camera* EventCamera() const;
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// The state of one pointer (a finger or a mouse button) through a press, as the pointer flow
// keeps it. Scripts may also build one.
class PointerEventData : public BaseEventData {
  public:
    explicit PointerEventData(EventSystem* system = nullptr) : BaseEventData(system) {}

    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;       // pixels from the bottom left
    Vector2 delta;          // movement since the previous frame
    Vector2 pressPosition;  // where the press went down
    Vector2 scrollDelta;
    float clickTime = 0.0f;  // unscaled time of the last click
    int clickCount = 0;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;

    Handle<SceneObject> pointerEnter;     // the object the pointer is over (its hit)
    Handle<SceneObject> pointerPress;     // the object that took the press (a down handler)
    Handle<SceneObject> lastPress;        // the press object of the previous press
    Handle<SceneObject> rawPointerPress;  // the object hit at the press, handler or not
    Handle<SceneObject> pointerDrag;      // the object that takes the drag events
    Handle<SceneObject> pointerClick;     // the object that takes the click on release
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The objects the pointer is over, from the hit up to the root (those that took an enter).
    std::vector<Handle<SceneObject>> hovered;

    Camera* EnterEventCamera() const { return pointerCurrentRaycast.EventCamera(); }
    Camera* PressEventCamera() const { return pointerPressRaycast.EventCamera(); }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
