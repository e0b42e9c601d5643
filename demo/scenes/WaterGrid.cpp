/*
 * Builds a flat grid mesh and a water material when the component is created, and lends the
 * material to children at start. The material has to exist before OnStart, which returns early
 * without one.
 */
#include "demo/scenes/WaterGrid.h"

#include <algorithm>
#include <memory>

#include "engine/assets/Material.h"
#include "engine/render/MaterialKind.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

void WaterGrid::OnCreate() {
    // The lower bound also keeps the divisions by n below from dividing by zero.
    const int n = std::clamp(size, 1, 512);
    auto mesh = std::make_shared<engine::Mesh>("WaterGrid");
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            mesh->vertices.push_back({x * cell, 0.0f, z * cell});
            mesh->uv.push_back({float(x) / n, float(z) / n});
        }
    }
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // Each row holds n + 1 vertices. With n = 20, the square at x = 2, z = 1 has a = 23, b
            // = 24, c = 44 and d = 45. The order a, c, b makes the cross product of the edges
            // point up.
            const int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
        }
    }
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    Owner().GetOrAdd<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto material = std::make_shared<engine::Material>("Water", engine::kWaterShaderName);
    material->SetColor("_Color", color);
    Owner().GetOrAdd<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

void WaterGrid::OnStart() {
    auto* renderer = Owner().Get<engine::MeshRenderer>();
    if (!renderer || !renderer->SharedMaterial()) return;
    for (engine::Transform* child : GetTransform().Children())
        if (auto* r = child->Owner().Get<engine::MeshRenderer>(); r && !r->SharedMaterial())
            r->SetSharedMaterial(renderer->SharedMaterial());
}
