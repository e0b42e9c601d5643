#pragma once
#include <cstdint>

#include "engine/base/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {
class RectTransform;
}

// Which part of the rectangle a mirrored image draws, the rest being its reflection (stored by
// number in scene data).
enum class MirrorDirection : int32_t { Horizontal = 0, Vertical = 1, Quarter = 2 };

// Lets a simple image that holds half or a quarter of a symmetric picture fill its rectangle: the
// image is squeezed into the left half, the bottom half or the bottom-left quarter, and copies of
// its vertices reflected about the centre lines, keeping their texture coordinates, fill the rest.
// Other image kinds and other graphics keep their mesh.
class UIImageMirror : public engine::MeshModifier {
  public:
    MirrorDirection _direction = MirrorDirection::Horizontal;

    engine::RectTransform* RectTrans();
    // Sizes the rectangle so that the drawn part shows the sprite at its native size.
    void SetNativeSize();

    void ModifyMesh(engine::VertexList& vertices) override;

  private:
    engine::Handle<engine::RectTransform> rect_;
};
