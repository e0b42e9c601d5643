/*
 * Derives a mesh's bounds and normals from its triangles and vertices, and lets a mesh filter
 * either share a mesh or hold one of its own. Setting a mesh on a filter also hands its bounds to
 * the object's renderer.
 */
#include "engine/render/Mesh.h"

#include "engine/render/Renderer.h"
#include "engine/world/SceneObject.h"

namespace engine {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starting at the first vertex keeps a point the mesh does not have, such as the origin, out
    // of the box.
    Bounds b(vertices.front(), Vector3::zero);
    for (const Vector3& v : vertices)
        b.Encapsulate(v);
    bounds = b;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero);
    const size_t n = vertices.size();
    // An incomplete last triangle is left out: 7 indices give two triangles.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || size_t(a) >= n || size_t(b) >= n || size_t(c) >= n) continue;
        // Twice the area along the face's normal: larger faces weigh more.
        const Vector3 face = Vector3::Cross(vertices[size_t(b)] - vertices[size_t(a)],
                                            vertices[size_t(c)] - vertices[size_t(a)]);
        for (int i : {a, b, c})
            normals[size_t(i)] += face;
    }
    // A vertex without a usable triangle keeps a zero normal, as a zero length cannot be
    // normalised.
    for (Vector3& v : normals)
        if (v.sqrMagnitude() > 0) v = v.normalized();
}

// The name and the dynamic hint stay as they are.
void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    tangents.clear();
    boneWeights.clear();
    bindposes.clear();
    bounds = Bounds();
}

// Members are copied one by one, so a new one must be added here too.
std::shared_ptr<Mesh> Mesh::Copy() const {
    auto copy = std::make_shared<Mesh>(GetName() + " Instance");
    copy->vertices = vertices;
    copy->triangles = triangles;
    copy->normals = normals;
    copy->uv = uv;
    copy->colors = colors;
    copy->tangents = tangents;
    copy->boneWeights = boneWeights;
    copy->bindposes = bindposes;
    copy->bounds = bounds;
    copy->dynamic_ = dynamic_;
    return copy;
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    shared_ = std::move(mesh);
    own_ = false;
    Bound();
}

// Copies a shared mesh once, so edits through the result do not reach its other users.
// SetSharedMesh resets own_, and the next call copies again.
const std::shared_ptr<Mesh>& MeshFilter::GetMesh() {
    if (!own_ && shared_) {
        shared_ = shared_->Copy();
        own_ = true;
    }
    return shared_;
}

// The given mesh counts as the filter's own, so GetMesh returns it without a copy.
void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    shared_ = std::move(mesh);
    own_ = true;
    Bound();
}

void MeshFilter::Bound() {
    if (auto* renderer = Owner().Get<MeshRenderer>(); renderer && shared_)
        renderer->localBounds = shared_->bounds;
}

}  // namespace engine
