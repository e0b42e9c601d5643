#pragma once
#include <array>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"

// An image drawn as a six-axis radar chart: a hexagon around the pivot whose corner i lies on the
// direction (60 i + 30) degrees at values[i] x size / 2, textured as if the sprite covered the
// full hexagon. Draw takes the values clockwise on screen from the bottom corner.
class HexagramMesh : public engine::Image {
  public:
    // At least six values, each clamped to 0..1; marks the chart for a full rebuild. Fewer values
    // throw engine::Error (a script error for scripts) and change nothing.
    void Draw(const std::vector<float>& values);
    // The chart size (top to bottom corner); seen at the next rebuild.
    void ModifySize(float size) { size_ = size; }

    float Size() const { return size_; }
    const std::array<float, 6>& Values() const { return values_; }
    const std::array<engine::Vector3, 6>& Positions() const { return positions_; }
    const std::array<engine::Vector2, 6>& Uvs() const { return uvs_; }

  protected:
    void BuildMesh(engine::VertexList& vertices) override;

  private:
    float size_ = 245;
    std::array<float, 6> values_{1, 1, 1, 1, 1, 1};
    std::array<engine::Vector3, 6> positions_{};
    std::array<engine::Vector2, 6> uvs_{};
    std::array<engine::Vector2, 4> baseUvs_{};
};
