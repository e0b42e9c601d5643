/*
 * Appends UI geometry to one mesh whose triangles are index triples into its vertex array. The
 * shape methods read the vertex count before they add anything and offset their indices by it, so
 * shapes can follow one another in the same mesh. A triangle stream is the flat form, with three
 * vertices per triangle and none shared.
 */
#include "engine/ui/VertexList.h"

namespace engine {

void VertexList::AddVertex(Vector3 position, Color32 color, Vector2 uv0) {
    UiVertex v = UiVertex::Simple();
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    mesh_.vertices.push_back(v);
}

void VertexList::AddTriangle(int a, int b, int c) {
    // The indices are absolute and stored unchecked, so a, b and c must name vertices that exist
    // by the time the mesh is read.
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void VertexList::AddQuad(const UiVertex (&quad)[4]) {
    const int start = Count();
    for (const UiVertex& v : quad)
        mesh_.vertices.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexList::AddRect(Vector2 min, Vector2 max, Color32 color, Vector2 uvMin, Vector2 uvMax) {
    const int start = Count();
    AddVertex(Vector3(min.x, min.y, 0), color, uvMin);
    AddVertex(Vector3(min.x, max.y, 0), color, Vector2(uvMin.x, uvMax.y));
    AddVertex(Vector3(max.x, max.y, 0), color, uvMax);
    AddVertex(Vector3(max.x, min.y, 0), color, Vector2(uvMax.x, uvMin.y));
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexList::AddTriangleStream(const std::vector<UiVertex>& stream) {
    const int start = Count();
    // Rounds down to whole triangles: 8 vertices give 8 / 3 * 3 = 6, and the last two are left
    // out.
    const int n = static_cast<int>(stream.size()) / 3 * 3;
    for (int i = 0; i < n; ++i) {
        mesh_.vertices.push_back(stream[static_cast<size_t>(i)]);
        mesh_.indices.push_back(start + i);
    }
}

std::vector<UiVertex> VertexList::TriangleStream() const {
    std::vector<UiVertex> out;
    // One vertex per index, so shared corners are repeated: a quad's 4 vertices and 6 indices come
    // out as 6 vertices.
    out.reserve(mesh_.indices.size());
    for (int i : mesh_.indices)
        out.push_back(mesh_.vertices[static_cast<size_t>(i)]);
    return out;
}

void VertexList::Clear() {
    mesh_.vertices.clear();
    mesh_.indices.clear();
}

}  // namespace engine
