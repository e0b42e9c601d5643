#pragma once
#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;

// The raycaster of a canvas: the graphics of the canvas (and of nested canvases drawn with it)
// that are raycast targets, active, not culled, whose rect holds the point and whose raycast
// filters accept it (canvas groups that do not block raycasts refuse), front first: highest
// depth first. A graphic seen from behind is skipped when ignoreReversedGraphics is on.
class GraphicRaycaster : public BaseRaycaster {
  public:
    bool ignoreReversedGraphics = true;

    Canvas* GetCanvas() const;
    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;
    // An overlay canvas comes before everything else, by its sorting order.
    int SortOrderPriority() const override;
    int RenderOrderPriority() const override;
};

}  // namespace engine
