#pragma once
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Camera;

// Something the event system asks what lies under a pointer. Active raycasters are listed while
// they are enabled; the event system merges their hits (see EventSystem::RaycastAll).
class BaseRaycaster : public UiBehaviour {
  public:
    // Appends the hits at the pointer's position, front first within this raycaster.
    virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) = 0;
    // The camera through which screen points are read; none when screen points are world points.
    virtual Camera* EventCamera() const = 0;
    // Orders raycasters before camera depth (higher first); the default says nothing.
    virtual int SortOrderPriority() const;
    virtual int RenderOrderPriority() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
