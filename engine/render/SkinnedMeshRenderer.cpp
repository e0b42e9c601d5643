/*
 * Adds joint matrices to the draw item of a skinned mesh, one per bone up to the content limit.
 */
#include <algorithm>

#include "engine/assets/ContentLimits.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/world/Transform.h"

namespace engine {

std::vector<Matrix4x4> SkinnedMeshRenderer::JointMatrices() const {
    std::vector<Matrix4x4> out;
    if (!sharedMesh) return out;
    const size_t count = std::min(bones.size(), content_limits::kMaxSkinJoints);
    const Matrix4x4 toObject = GetTransform().WorldToLocalMatrix();
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const Transform* bone = bones[i].Get();
        // A missing bone or bind pose still takes a slot, because bone weights refer to joints by
        // index; skipping it would shift the later ones.
        if (!bone || i >= sharedMesh->bindposes.size()) {
            out.push_back(Matrix4x4::identity);
            continue;
        }
        // Read from the right: mesh to bone at bind time, bone to world, world to this renderer.
        out.push_back(toObject * bone->LocalToWorldMatrix() * sharedMesh->bindposes[i]);
    }
    return out;
}

void SkinnedMeshRenderer::Record(const Camera* camera, DrawItem& item) const {
    Renderer::Record(camera, item);
    if (item.mesh && !item.mesh->boneWeights.empty()) item.joints = JointMatrices();
}

}  // namespace engine
