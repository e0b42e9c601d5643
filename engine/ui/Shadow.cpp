/*
 * Adds recoloured, shifted copies of a mesh in front of the original in its vertex and index
 * lists. Both effects pass their offsets to AddCopies, one for Shadow and four for Outline, and
 * leave an empty mesh or an inactive effect alone. The setters mark the graphic dirty, even when
 * the value is the same.
 */
#include "engine/ui/Shadow.h"

#include <algorithm>

namespace engine {

void Shadow::SetEffectColor(Color c) {
    color_ = c;
    DirtyGraphic();
}

void Shadow::SetEffectDistance(Vector2 d) {
    distance_ = Vector2(std::clamp(d.x, -600.0f, 600.0f), std::clamp(d.y, -600.0f, 600.0f));
    DirtyGraphic();
}

void Shadow::SetUseGraphicAlpha(bool on) {
    useGraphicAlpha_ = on;
    DirtyGraphic();
}

void Shadow::AddCopies(VertexList& vertices, const std::vector<Vector2>& offsets) const {
    // Both lists are copied by value because the originals are cleared below and then refilled.
    const std::vector<UiVertex> original = vertices.Vertices();
    const std::vector<int> indices = vertices.Indices();
    const int n = static_cast<int>(original.size());
    std::vector<UiVertex>& out = vertices.MutableVertices();
    std::vector<int>& idx = vertices.MutableIndices();
    out.clear();
    idx.clear();
    const Color32 effect(color_);
    for (size_t copy = 0; copy < offsets.size(); ++copy) {
        for (UiVertex v : original) {
            v.position.x += offsets[copy].x;
            v.position.y += offsets[copy].y;
            Color32 c = effect;
            // The product is computed as int, so it cannot overflow a byte: 128 * 128 / 255 gives
            // 64.
            if (useGraphicAlpha_) c.a = static_cast<uint8_t>(c.a * v.color.a / 255);
            v.color = c;
            out.push_back(v);
        }
        for (int i : indices)
            idx.push_back(i + static_cast<int>(copy) * n);
    }
    // Each block of n vertices needs its indices shifted by its start. A quad with four offsets
    // makes 20 vertices, the original starting at 16.
    const int base = static_cast<int>(offsets.size()) * n;
    out.insert(out.end(), original.begin(), original.end());
    for (int i : indices)
        idx.push_back(i + base);
}

void Shadow::ModifyMesh(VertexList& vertices) {
    if (!IsActive() || vertices.Count() == 0) return;
    AddCopies(vertices, {distance_});
}

void Outline::ModifyMesh(VertexList& vertices) {
    if (!IsActive() || vertices.Count() == 0) return;
    const Vector2 d = EffectDistance();
    AddCopies(vertices, {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}});
}

}  // namespace engine
