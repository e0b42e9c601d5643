/*
 * Gathers the joint indices and weights of skinned meshes in one CPU array, sends them to a vertex
 * buffer in one go and points the mesh program at the right stretch of it before a draw. Upload
 * must follow the last Append, since Bind reads only what the buffer was given. What Append
 * returns counts vertices, not bytes, and is what Bind takes as first.
 */
#include "engine/render/GlSkin.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/assets/ContentLimits.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Mesh.h"

namespace engine {

static_assert(content_limits::kMaxSkinJoints * 3 == 192, "GL_SKIN_VERTEX_HEAD's joint array holds the joint limit");

size_t GlSkin::Append(const Mesh& mesh) {
    const size_t first = data_.size();
    constexpr int last = int(content_limits::kMaxSkinJoints) - 1;
    for (const BoneWeight& b : mesh.boneWeights) {
        Vertex v;
        for (int k = 0; k < 4; ++k) {
            v.joints[k] = float(std::clamp(b.boneIndex[k], 0, last));
            v.weights[k] = b.weight[k];
        }
        data_.push_back(v);
    }
    return first;
}

void GlSkin::Upload() {
    if (data_.empty()) return;
    if (!buffer_) glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data_.size() * sizeof(Vertex)), data_.data(), GL_STREAM_DRAW);
}

void GlSkin::Bind(GlProgram& program, const std::vector<Matrix4x4>* joints, size_t first) {
    // With a joint count of 0 SkinMatrix returns the identity, so what the two disabled attributes
    // read has no effect.
    if (!joints || joints->empty() || !buffer_) {
        glUniform1i(program.Uniform("u_jointCount"), 0);
        glDisableVertexAttribArray(kAttribJoints);
        glDisableVertexAttribArray(kAttribWeights);
        return;
    }
    const size_t count = std::min(joints->size(), content_limits::kMaxSkinJoints);
    // Three rows of four per joint; the fourth row is dropped and SkinMatrix puts back 0, 0, 0, 1.
    // The x translation of joint 2 lands at 2 * 12 + 3 = 27.
    float rows[content_limits::kMaxSkinJoints * 12] = {};
    for (size_t j = 0; j < count; ++j)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) rows[j * 12 + size_t(r) * 4 + size_t(c)] = (*joints)[j](r, c);
    glUniform1i(program.Uniform("u_jointCount"), GLint(count));
    glUniform4fv(program.Uniform("u_jointRows"), GLsizei(count * 3), rows);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(kAttribJoints);
    glEnableVertexAttribArray(kAttribWeights);
    // An entry takes 32 bytes, so first 10 starts the joints at byte 320 and the weights at 336.
    const size_t at = first * sizeof(Vertex);
    glVertexAttribPointer(kAttribJoints, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(at));
    glVertexAttribPointer(kAttribWeights, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(at + offsetof(Vertex, weights)));
}

}  // namespace engine
