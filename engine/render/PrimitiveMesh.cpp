#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Each triangle turned to face the way its vertices' normals point (a triangle (a, b, c) faces
// Cross(b - a, c - a)); triangles without area, at a pole, are left out.
void AddTriangle(Mesh& m, int a, int b, int c) {
    const Vector3 face = Vector3::Cross(m.vertices[size_t(b)] - m.vertices[size_t(a)],
                                        m.vertices[size_t(c)] - m.vertices[size_t(a)]);
    if (face.sqrMagnitude() < 1e-12f) return;
    const Vector3 wanted = m.normals[size_t(a)] + m.normals[size_t(b)] + m.normals[size_t(c)];
    if (Vector3::Dot(face, wanted) < 0) std::swap(b, c);
    for (int i : {a, b, c})
        m.triangles.push_back(i);
}

// A square of side 1 facing `normal`, `offset` from the origin along it; the texture's x runs
// along `right`, its y along `up`.
void AddFace(Mesh& m, Vector3 normal, Vector3 right, Vector3 up, float offset) {
    const int at = int(m.vertices.size());
    const Vector3 corner = normal * offset - right * 0.5f - up * 0.5f;
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vector2& t : uv) {
        m.vertices.push_back(corner + right * t.x + up * t.y);
        m.normals.push_back(normal);
        m.uv.push_back(t);
    }
    AddTriangle(m, at, at + 1, at + 2);
    AddTriangle(m, at, at + 2, at + 3);
}

// A round shape about the y axis of radius 0.5: rings from the top pole down to the bottom one,
// each at its polar angle and lifted by its own height (a capsule's halves apart, a sphere's not).
std::shared_ptr<Mesh> Round(const char* name, const std::vector<std::pair<float, float>>& rings) {
    constexpr int kSegments = 24;
    constexpr float r = 0.5f;
    auto m = std::make_shared<Mesh>(name);
    float top = 0, bottom = 0;
    for (const auto& [theta, lift] : rings) {
        top = std::max(top, std::cos(theta) * r + lift);
        bottom = std::min(bottom, std::cos(theta) * r + lift);
    }
    for (const auto& [theta, lift] : rings)
        for (int j = 0; j <= kSegments; ++j) {
            const float phi = 2 * std::numbers::pi_v<float> * float(j) / kSegments;
            const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                            std::sin(theta) * std::sin(phi));
            const Vector3 p = n * r + Vector3(0, lift, 0);
            m->vertices.push_back(p);
            m->normals.push_back(n);
            m->uv.emplace_back(float(j) / kSegments, (p.y - bottom) / (top - bottom));
        }
    const int row = kSegments + 1;
    for (int i = 0; i + 1 < int(rings.size()); ++i)
        for (int j = 0; j < kSegments; ++j) {
            const int a = i * row + j, b = (i + 1) * row + j, c = b + 1, d = a + 1;
            AddTriangle(*m, a, b, c);
            AddTriangle(*m, a, c, d);
        }
    return m;
}

std::vector<std::pair<float, float>> Rings(int count, float upperLift, float lowerLift) {
    std::vector<std::pair<float, float>> out;
    for (int i = 0; i <= count; ++i) {
        const float theta = std::numbers::pi_v<float> * float(i) / float(count);
        // The equator comes twice when the halves are apart: the band between them is the side.
        if (2 * i <= count) out.emplace_back(theta, upperLift);
        if (2 * i >= count && (2 * i != count || upperLift != lowerLift)) out.emplace_back(theta, lowerLift);
    }
    return out;
}

std::vector<std::shared_ptr<Mesh>> Make() {
    std::vector<std::shared_ptr<Mesh>> out;
    auto cube = std::make_shared<Mesh>("Cube");
    const Vector3 x = Vector3::right, y = Vector3::up, z = Vector3::forward;
    AddFace(*cube, -z, x, y, 0.5f);
    AddFace(*cube, z, -x, y, 0.5f);
    AddFace(*cube, x, z, y, 0.5f);
    AddFace(*cube, -x, -z, y, 0.5f);
    AddFace(*cube, y, x, z, 0.5f);
    AddFace(*cube, -y, x, -z, 0.5f);
    out.push_back(cube);
    auto plane = std::make_shared<Mesh>("Plane");
    AddFace(*plane, y, x, z, 0);
    out.push_back(plane);
    auto quad = std::make_shared<Mesh>("Quad");
    AddFace(*quad, -z, x, y, 0);
    out.push_back(quad);
    out.push_back(Round("Sphere", Rings(16, 0, 0)));
    out.push_back(Round("Capsule", Rings(16, 0.5f, -0.5f)));
    for (auto& m : out)
        m->RecalculateBounds();
    return out;
}

// By the names they were made with: a script that renames a shared mesh does not rename the shape.
const std::vector<std::pair<std::string, std::shared_ptr<Mesh>>>& Table() {
    static const std::vector<std::pair<std::string, std::shared_ptr<Mesh>>> table = [] {
        std::vector<std::pair<std::string, std::shared_ptr<Mesh>>> out;
        for (auto& m : Make())
            out.emplace_back(m->GetName(), m);
        return out;
    }();
    return table;
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Find(std::string_view name) {
    for (const auto& [shape, m] : Table())
        if (shape == name) return m;
    return nullptr;
}

const std::vector<std::string>& PrimitiveMesh::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& entry : Table())
            out.push_back(entry.first);
        return out;
    }();
    return names;
}

std::string PrimitiveMesh::NameOf(const Mesh* mesh) {
    for (const auto& [shape, m] : Table())
        if (m.get() == mesh) return shape;
    return {};
}

}  // namespace engine
