#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A mesh modifier that draws a copy of the mesh behind it, moved by the effect distance and in the
// effect colour (its alpha times the vertex's when useGraphicAlpha). The copies come first in the
// mesh, so they draw below the original.
class Shadow : public MeshModifier {
  public:
    Color EffectColor() const { return color_; }
    void SetEffectColor(Color c);
    Vector2 EffectDistance() const { return distance_; }
    // Each component is kept within +-600.
    void SetEffectDistance(Vector2 d);
    bool UseGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool on);

    void ModifyMesh(VertexList& vertices) override;

  protected:
    // Puts one moved, recoloured copy of the whole mesh per offset before the original.
    void AddCopies(VertexList& vertices, const std::vector<Vector2>& offsets) const;

  private:
    Color color_{0, 0, 0, 0.5f};
    Vector2 distance_{1, -1};
    bool useGraphicAlpha_ = true;
};

// A shadow in four directions: (+x, +y), (+x, -y), (-x, +y), (-x, -y) of the effect distance.
class Outline : public Shadow {
  public:
    void ModifyMesh(VertexList& vertices) override;
};

}  // namespace engine
