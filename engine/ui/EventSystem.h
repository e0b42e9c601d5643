#pragma once
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class BaseInputModule;

// The UI's event system. The current one (the first enabled, or the one made current) processes
// the pointers every frame in the input phase, through the input module on its object, after the
// injected input has been applied and before the gestures are processed. A disabled event system
// sends nothing.
class EventSystem : public UiBehaviour {
  public:
    static constexpr int kProcessOrder =
        100;  // after the input's apply and the asset operations, before the gestures

    static EventSystem* Current();
    static void SetCurrent(EventSystem* system);

    // Pixels a pointer must move from its press before a drag begins ("past" means a squared
    // distance of at least the threshold squared).
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;
    Handle<SceneObject> firstSelectedGameObject;

    SceneObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the current object and selects this one (none clears the selection). A call made
    // while a selection is being changed is refused with a logged error.
    void SetSelectedGameObject(SceneObject* selected, BaseEventData* data = nullptr);
    bool AlreadySelecting() const { return selecting_; }

    // Every hit under the pointer of every active raycaster, front first: by the raycasters'
    // camera depth (higher first, overlay canvases before all), then sorting layer and order
    // (higher first), then graphic depth (higher first), then distance (nearer first).
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    // Whether the pointer (a finger id, or InputSystem::kMouseLeft for the mouse) is over an object
    // of the UI as the last processed frame found.
    bool IsPointerOverGameObject(int pointerId) const;
    bool IsPointerOverGameObject() const;

    // The active input module on the event system's object (none when there is none).
    BaseInputModule* CurrentInputModule() const;

    // The frame's work: the selected object's update-selected, then the input module's pass.
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

  private:
    Handle<SceneObject> selected_;
    bool selecting_ = false;
};

}  // namespace engine
