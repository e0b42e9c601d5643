#pragma once
#include "engine/ui/MaskableGraphic.h"

// A graphic that draws nothing: an invisible touch target over its rect, so that touches there
// stop at it instead of reaching what lies behind.
class NoDrawBlock : public engine::MaskableGraphic {
  protected:
    void BuildMesh(engine::VertexList& vertices) override { vertices.Clear(); }
};
