#pragma once
#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/UiVertex.h"
#include "engine/ui/Image.h"

// An image drawn as a circle over its rectangle: a disc (a fan around the centre) or a ring (quads
// between an inner and an outer circle), whole or as a sector from the right-hand point running
// anticlockwise. The sprite is mapped over the rectangle; points outside it are clamped onto its
// edges. The image's own kind, fill and border play no part.
class UICircleImage : public engine::Image {
  public:
    static constexpr float kCenterOffset = 0.5f;

    float FillPercent = 1;
    bool Fill = true;
    float Thickness = 5;  // clamped to half the width at creation and at each size change
    int32_t Segements = 20;

    void OnCreate() override;
    void OnRectSizeChanged() override;

  protected:
    void BuildMesh(engine::VertexList& vertices) override;

  private:
    void Prepare();
    void AddPoint(engine::VertexList& vertices, float x, float y);

    engine::Rect rect_;
    engine::Vector2 uvOrigin_;
    engine::Vector2 uvScale_;
    float xMin_ = 0, xMax_ = 0, yMin_ = 0, yMax_ = 0;
    engine::UiVertex template_ = engine::UiVertex::Simple();
};
