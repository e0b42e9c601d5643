#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/UiVertex.h"

namespace engine {

// The mesh a graphic builds and its modifiers change: vertices and a triangle list. Quads added with
// AddQuad take their vertices in the order given and the triangles (0, 1, 2) and (2, 3, 0).
class VertexList {
  public:
    int Count() const { return static_cast<int>(mesh_.vertices.size()); }
    int IndexCount() const { return static_cast<int>(mesh_.indices.size()); }
    const UiVertex& Get(int i) const { return mesh_.vertices[static_cast<size_t>(i)]; }
    void Set(int i, const UiVertex& v) { mesh_.vertices[static_cast<size_t>(i)] = v; }
    const std::vector<UiVertex>& Vertices() const { return mesh_.vertices; }
    const std::vector<int>& Indices() const { return mesh_.indices; }
    std::vector<UiVertex>& MutableVertices() { return mesh_.vertices; }
    std::vector<int>& MutableIndices() { return mesh_.indices; }

    void AddVertex(const UiVertex& v) { mesh_.vertices.push_back(v); }
    // A vertex of the simple template with a position, colour and uv0.
    void AddVertex(Vector3 position, Color32 color, Vector2 uv0);
    void AddTriangle(int a, int b, int c);
    void AddQuad(const UiVertex (&quad)[4]);
    // A rectangle from min to max (lower left, upper left, upper right, lower right) with UVs from
    // uvMin to uvMax.
    void AddRect(Vector2 min, Vector2 max, Color32 color, Vector2 uvMin, Vector2 uvMax);
    // Appends every three vertices of the stream as a triangle.
    void AddTriangleStream(const std::vector<UiVertex>& stream);
    // The triangles' vertices in index order.
    std::vector<UiVertex> TriangleStream() const;
    void Clear();

    const CanvasMesh& Mesh() const { return mesh_; }
    CanvasMesh Take() { return std::move(mesh_); }

  private:
    CanvasMesh mesh_;
};

}  // namespace engine
