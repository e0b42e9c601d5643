#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/world/Component.h"

namespace engine {

// Up to four bones that move a vertex, with their weights (unused ones weigh 0).
struct BoneWeight {
    int boneIndex[4] = {0, 0, 0, 0};
    float weight[4] = {0, 0, 0, 0};
};

// Triangles with their vertex data. The bounds are what RecalculateBounds last found (setting the
// vertices does not move them); RecalculateNormals gives each vertex the area-weighted mean of the
// normals of the triangles that use it, so a vertex used by one triangle (a mesh whose faces share
// no vertices) gets its face's normal. Normals follow the left-handed convention: a triangle
// (a, b, c) faces Cross(b − a, c − a).
class Mesh : public Object {
  public:
    explicit Mesh(std::string name = "") { name_ = std::move(name); }

    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    // Tangents (xyz, w the bitangent's sign), and for a skinned mesh each vertex's bones and the
    // bones' bind poses (from the mesh's space into each bone's).
    std::vector<Vector4> tangents;
    std::vector<BoneWeight> boneWeights;
    std::vector<Matrix4x4> bindposes;
    Bounds bounds;

    void RecalculateBounds();
    void RecalculateNormals();
    // A hint that the mesh changes often (recorded).
    void MarkDynamic() { dynamic_ = true; }
    bool IsDynamic() const { return dynamic_; }
    void Clear();
    // An independent copy ("<name> Instance").
    std::shared_ptr<Mesh> Copy() const;

  private:
    bool dynamic_ = false;
};

// The mesh of its object's mesh renderer: a shared mesh, or its own copy made on the first read
// of Mesh(); the renderer's local bounds follow it.
class MeshFilter : public Component {
  public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return shared_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    const std::shared_ptr<Mesh>& GetMesh();
    void SetMesh(std::shared_ptr<Mesh> mesh);

  private:
    void Bound();
    std::shared_ptr<Mesh> shared_;
    bool own_ = false;
};

}  // namespace engine
