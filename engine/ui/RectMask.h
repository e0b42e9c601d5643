#pragma once
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Canvas;
class MaskableGraphic;

// Clips the maskable graphics below it to its rect (shrunk by padding: left, bottom, right, top),
// intersected with the rect masks above it; a graphic wholly outside is culled. Clipping runs in
// the canvas pass, after layout, and goes over the graphics only when one of them came, went or
// moved, or the clip rect changed. It also refuses raycast hits outside its rect.
class RectMask : public UiBehaviour, public RaycastFilter {
  public:
    Vector4 padding;

    // The clip rect in the space of a sorting canvas (its own canvas's when none is given),
    // intersected with the masks above.
    engine::Rect ClipRectIn(const Canvas* canvas) const;
    // Its own rect (shrunk by the padding) in that space, without the masks above.
    engine::Rect OwnRectIn(const Canvas* canvas) const;
    void PerformClipping();

    void AddTarget(MaskableGraphic& g);
    void RemoveTarget(MaskableGraphic& g);
    // A target or the mask moved: the next pass clips every target again.
    void MarkClipDirty() { clipDirty_ = true; }
    size_t TargetCount() const { return targets_.size(); }

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

    void OnEnable() override;
    void OnDisable() override;

  private:
    // Graphics below re-find their mask (this one came or went; when it moves, its subtree hears of
    // the move anyway).
    void Retarget();

    std::vector<Handle<MaskableGraphic>> targets_;
    bool clipDirty_ = true;
    // The clip rect of the last full pass, when all its targets were in one sorting canvas.
    Handle<Canvas> lastCanvas_;
    engine::Rect lastClip_;
};

}  // namespace engine
