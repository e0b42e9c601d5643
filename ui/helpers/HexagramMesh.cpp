/*
 * Stores six clamped values and turns them into a fan of four triangles whenever the image is
 * rebuilt. Draw only records values and marks the image dirty; BuildMesh takes the sprite's uvs
 * from the base mesh, then replaces that mesh.
 */
#include "ui/helpers/HexagramMesh.h"

#include <cmath>

#include "engine/base/Error.h"
#include "engine/math/Mathf.h"
#include "ui/helpers/VertexColors.h"

// The size check comes before any write, so a throw leaves the chart intact. in[0] lands in
// values_[4], at 270 degrees, the bottom; in[5] stays at 330.
void HexagramMesh::Draw(const std::vector<float>& in) {
    if (in.size() < 6) throw engine::Error("HexagramMesh.Draw needs six values");
    for (int i = 0; i < 6; ++i)
        values_[static_cast<size_t>(i)] = engine::Mathf::Clamp01(in[static_cast<size_t>(i == 5 ? 5 : 4 - i)]);
    MarkAllDirty();
}

void HexagramMesh::BuildMesh(engine::VertexList& vertices) {
    engine::Image::BuildMesh(vertices);
    // Fewer than the four corners of a simple image: the sprite's own rect stands in.
    for (int i = 0; i < 4; ++i)
        baseUvs_[static_cast<size_t>(i)] =
            i < vertices.Count() ? vertices.Get(i).uv0
                                 : engine::Vector2(i >= 2 ? 1.0f : 0.0f, i == 1 || i == 2 ? 1.0f : 0.0f);
    const engine::Vector2 uvMin = baseUvs_[0];
    const float uvWidth = baseUvs_[2].x - baseUvs_[0].x;
    const float uvHeight = baseUvs_[1].y - baseUvs_[0].y;
    vertices.Clear();
    const float r = size_ * 0.5f;
    const float w = size_ * 0.8660254f;
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i * 60 + 30) * 0.017453292f;
        const float v = values_[static_cast<size_t>(i)];
        // The shift by three puts the 210 degree corner at index 0, the fan's centre.
        positions_[static_cast<size_t>((i + 3) % 6)] = {r * std::cos(a) * v, r * std::sin(a) * v, 0};
    }
    // At size 245 a full corner at 30 degrees maps to (1, 0.75).
    for (size_t j = 0; j < 6; ++j)
        uvs_[j] = {(w * 0.5f + positions_[j].x) / w, (r + positions_[j].y) / size_};
    const engine::Color32 colour = vertexcolors::ToColor32(GetColor());
    for (size_t j : {0, 5, 4, 3, 2, 1})
        vertices.AddVertex(positions_[j], colour,
                           {uvMin.x + uvWidth * uvs_[j].x, uvMin.y + uvHeight * uvs_[j].y});
    vertices.AddTriangle(0, 1, 2);
    vertices.AddTriangle(0, 2, 3);
    vertices.AddTriangle(0, 3, 4);
    vertices.AddTriangle(0, 4, 5);
}
