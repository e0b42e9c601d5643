/*
 * Builds the mesh of a disc or ring inside the image's rectangle. Creation and size changes store
 * the rectangle in rect_ and clamp Thickness; BuildMesh then calls Prepare, which derives the
 * edges, colour and texture mapping that AddPoint uses for each vertex. The triangles refer to
 * vertices by the order in which AddPoint was called, so the point loops and index loops must
 * change together.
 */
#include "ui/mesh/UICircleImage.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Sprite.h"
#include "engine/math/Color32.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexList.h"

void UICircleImage::OnCreate() {
    Image::OnCreate();
    // Fills rect_ and clamps Thickness before a first mesh is built from them.
    OnRectSizeChanged();
}

void UICircleImage::OnRectSizeChanged() {
    if (engine::RectTransform* rect = GetRectTransform()) rect_ = rect->LocalRect();
    // The clamped value replaces the field: at width 8 a Thickness of 5 becomes 4 and stays 4 if
    // the image grows again. The inner max keeps the upper bound from falling below 0, as
    // std::clamp requires.
    Thickness = std::clamp(Thickness, 0.0f, std::max(0.0f, rect_.width * 0.5f));
    Image::OnRectSizeChanged();
}

void UICircleImage::Prepare() {
    template_.color = engine::Color32(GetColor());
    engine::Vector4 uv;
    if (const auto& sprite = ActiveSprite()) uv = engine::SpriteGeometry::OuterUV(*sprite);
    uvOrigin_ = {uv.x, uv.y};
    // Texture units per unit of length: a u range of 0.25 to 0.75 over a width of 100 gives 0.005.
    // Without a sprite the mapping has no such range to draw on.
    uvScale_ = {(uv.z - uv.x) / rect_.width, (uv.w - uv.y) / rect_.height};
    xMin_ = rect_.xMin();
    xMax_ = rect_.xMax();
    yMin_ = rect_.yMin();
    yMax_ = rect_.yMax();
}

void UICircleImage::AddPoint(engine::VertexList& v, float x, float y) {
    // Clamped before the texture coordinates are computed, so a point moved onto an edge also
    // takes the sprite's edge.
    x = std::clamp(x, xMin_, xMax_);
    y = std::clamp(y, yMin_, yMax_);
    template_.position = {x, y, 0};
    template_.uv0 = {uvOrigin_.x + uvScale_.x * (x - xMin_), uvOrigin_.y + uvScale_.y * (y - yMin_)};
    v.AddVertex(template_);
}

void UICircleImage::BuildMesh(engine::VertexList& v) {
    v.Clear();
    Prepare();
    // Rounded up to whole rim points: 0.33 of 20 segments is 6.6, so 7 points, joined by 6
    // triangles in a disc.
    const int a = static_cast<int>(std::ceil(FillPercent * static_cast<float>(Segements)));
    const float r = std::min(rect_.width, rect_.height) * 0.5f;
    engine::Vector2 pivot{0.5f, 0.5f};
    if (engine::RectTransform* rect = GetRectTransform()) pivot = rect->Pivot();
    // Positions are relative to the pivot: at width 100 a pivot x of 0 puts the centre at 50, and
    // 0.5 puts it at 0.
    const float cx = (kCenterOffset - pivot.x) * rect_.width;
    const float cy = (kCenterOffset - pivot.y) * rect_.height;
    const float step = 6.2831855f / static_cast<float>(Segements);
    const bool closed = FillPercent == 1.0f;
    float theta = 0;
    if (Fill) {
        AddPoint(v, cx, cy);
        for (int k = 0; k < a; ++k, theta += step)
            AddPoint(v, cx + r * std::cos(theta), cy + r * std::sin(theta));
        // The centre is vertex 0 and the rim runs from 1 to a. A full circle still lacks the wedge
        // from the last rim point to the first, which the closing triangle adds.
        for (int k = 1; k <= a - 1; ++k)
            v.AddTriangle(k, 0, k + 1);
        if (closed && a >= 1) v.AddTriangle(a, 0, 1);
        return;
    }
    const float inner = r - Thickness;
    for (int k = 0; k < a; ++k, theta += step) {
        const float c = std::cos(theta), s = std::sin(theta);
        AddPoint(v, cx + inner * c, cy + inner * s);
        AddPoint(v, cx + r * c, cy + r * s);
    }
    // Point k has its inner vertex at 2k and its outer one at 2k + 1, so each step of 2 joins
    // neighbouring pairs with two triangles. Three points give i = 0 and 2; with fewer than two
    // points the loop does not run.
    for (int i = 0; i <= 2 * a - 4; i += 2) {
        v.AddTriangle(i + 1, i, i + 3);
        v.AddTriangle(i, i + 2, i + 3);
    }
    // Joins the last pair back to vertices 0 and 1, for a whole ring only.
    if (closed && a >= 1) {
        v.AddTriangle(2 * a - 1, 2 * a - 2, 1);
        v.AddTriangle(2 * a - 2, 0, 1);
    }
}
