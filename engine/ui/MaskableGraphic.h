#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

class RectMask;

// A graphic that masks clip: while maskable, it belongs to the nearest active rect mask above it,
// which sets its clip rect and cull state in every canvas pass. Stencil masking is not modelled.
class MaskableGraphic : public Graphic {
  public:
    bool Maskable() const { return maskable_; }
    void SetMaskable(bool on);
    RectMask* ParentMask() const { return mask_.Get(); }
    // The graphic's rect in its sorting canvas's space (the box around its corners).
    engine::Rect CanvasRect() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnCanvasHierarchyChanged() override;
    // Its mask clips it again, too.
    void PlacementChanged() override;

  private:
    void UpdateMask();

    bool maskable_ = true;
    Handle<RectMask> mask_;
};

}  // namespace engine
