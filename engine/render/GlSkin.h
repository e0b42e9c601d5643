#pragma once
#include <cstddef>
#include <vector>

#include "engine/math/Matrix4x4.h"

// The mesh program's skinning, put after its version line: each vertex's four joints (a_joints)
// and weights (a_weights) blend the joints' matrices, given as three rows each (u_jointRows);
// weight missing from 1 keeps the bind pose. u_jointCount 0 draws a mesh as it is. The array's
// size is the joint limit of a skin (content_limits::kMaxSkinJoints) times three.
#define GL_SKIN_VERTEX_HEAD                                                                  \
    "in vec4 a_joints;\n"                                                                    \
    "in vec4 a_weights;\n"                                                                   \
    "uniform int u_jointCount;\n"                                                            \
    "uniform vec4 u_jointRows[192];\n"                                                       \
    "mat4 SkinMatrix() {\n"                                                                  \
    "    if (u_jointCount <= 0) return mat4(1.0);\n"                                         \
    "    vec4 r0 = vec4(0.0), r1 = vec4(0.0), r2 = vec4(0.0);\n"                             \
    "    float sum = 0.0;\n"                                                                 \
    "    for (int k = 0; k < 4; ++k) {\n"                                                    \
    "        int j = clamp(int(a_joints[k]), 0, u_jointCount - 1) * 3;\n"                    \
    "        float w = a_weights[k];\n"                                                      \
    "        r0 += w * u_jointRows[j];\n"                                                    \
    "        r1 += w * u_jointRows[j + 1];\n"                                                \
    "        r2 += w * u_jointRows[j + 2];\n"                                                \
    "        sum += w;\n"                                                                    \
    "    }\n"                                                                                \
    "    float rest = 1.0 - sum;\n"                                                          \
    "    r0.x += rest;\n"                                                                    \
    "    r1.y += rest;\n"                                                                    \
    "    r2.z += rest;\n"                                                                    \
    "    return transpose(mat4(r0, r1, r2, vec4(0.0, 0.0, 0.0, 1.0)));\n"                    \
    "}\n"

namespace engine {

class GlProgram;
class Mesh;

// The skinned meshes' bones and weights of a camera's draw, in a vertex buffer of their own beside
// the mesh vertices (a mesh drawn unskinned costs nothing more). Needs the current context.
class GlSkin {
  public:
    GlSkin() = default;
    GlSkin(const GlSkin&) = delete;
    GlSkin& operator=(const GlSkin&) = delete;

    // Appends the mesh's bones and weights (its vertices in order); gives the first one's place.
    size_t Append(const Mesh& mesh);
    void Upload();
    void Clear() { data_.clear(); }
    // Before a mesh's draw, with its vertex array bound: a skinned one's joints and the place of
    // its first vertex's bones, or none for a mesh drawn as it is.
    void Bind(GlProgram& program, const std::vector<Matrix4x4>* joints, size_t first);

  private:
    struct Vertex {
        float joints[4];
        float weights[4];
    };
    std::vector<Vertex> data_;
    unsigned buffer_ = 0;
};

}  // namespace engine
