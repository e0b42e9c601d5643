#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/UiVertex.h"
#include "engine/ui/Graphic.h"

// Tints the vertices of the graphic on its object with two colours: one blend across the whole
// mesh (vertically or horizontally), or a fixed pattern on the corners of every quad. Only
// vertices of the graphic's own colour are tinted unless overwriteAllColor.
class Gradient : public engine::MeshModifier {
  public:
    enum class GradientMode : int32_t { WholeMesh = 0, PerQuad = 1 };
    enum class GradientDir : int32_t { Vertical = 0, Horizontal = 1, DiagonalMain = 2, DiagonalCross = 3 };

    GradientMode gradientMode = GradientMode::WholeMesh;
    GradientDir gradientDir = GradientDir::Vertical;
    bool overwriteAllColor = false;
    engine::Color vertex1 = engine::Color::white;
    engine::Color vertex2 = engine::Color::black;

    void OnCreate() override;
    void ModifyMesh(engine::VertexList& vertices) override;

  private:
    engine::Handle<engine::Graphic> targetGraphic;
    std::vector<engine::UiVertex> vertexStream;
};
