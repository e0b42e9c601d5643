#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

// Circular waves over the flat mesh of its object: the mesh is given one vertex per triangle
// corner at start (flat shading), and every frame each vertex gets the height of a wave running
// out from a fixed centre. The component works on its own copy of the mesh, so other objects that
// show the same mesh asset are left as they are, and the copy keeps the source's other vertex
// streams (texture coordinates, colours) in the new vertex order.
class Water : public engine::Component {
  public:
    float waveFrequency = 0.53f;
    float waveHeight = 0.48f;
    float waveLength = 0.71f;
    bool edgeBlend = true;
    // Nothing reads it: the mesh is flattened whatever it holds.
    bool forceFlatShading = true;

    void OnStart() override;
    void OnUpdate() override;

    engine::MeshFilter* MakeFlatShaded(engine::MeshFilter* filter);
    // Sets the vertex heights for game time t.
    void UpdateWaves(float t);
    void UpdateEdgeBlend();
    const std::shared_ptr<engine::Mesh>& WaveMesh() const { return waveMesh_; }

  private:
    engine::Vector3 waveOrigin_{2.0f, 0.0f, 2.0f};
    std::shared_ptr<engine::Mesh> waveMesh_;
    std::vector<engine::Vector3> waveVertices_;
};
