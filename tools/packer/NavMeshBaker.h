#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavBuildSettings.h"

namespace engine {

class NavMeshSurface;
struct TemplateNode;

// World-space triangles to build from, each with its area (0–15, whose bit the area masks of
// queries test) or kObstacle (solid, never walked on: it only blocks).
struct NavGeometry {
    static constexpr int kObstacle = -1;
    static constexpr int kAreas = 16;

    std::vector<float> vertices;  // x, y, z
    std::vector<int> triangles;   // three vertex indices each, wound clockwise seen from above
    std::vector<int> areas;       // one per triangle

    // A box of `size` around `center`, placed by the matrix (a NavSource's shape).
    void AddBox(const Matrix4x4& toWorld, const Vector3& center, const Vector3& size, int area);
    size_t TriangleCount() const { return areas.size(); }
};

// Builds one Detour tile (the bytes of a "navmesh" asset) from the geometry with Recast: the
// triangles are rasterised, walkable spans kept where the agent fits (its height, its radius
// from every edge, slopes up to maxSlope, steps up to maxClimb), then regions, contours and
// polygons with their detail meshes. Polygons carry their area as Detour's area and the area's
// bit as their flags. None, with the reason, for empty geometry, geometry without a walkable
// triangle, or a grid too large (more than 8192 cells a side).
std::optional<std::string> BakeNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings,
                                       std::string& why);

// The navigation description of a scene's object trees: whether a root tree holds a
// "NavMeshSurface" component (its settings and its mesh's name, "" for the scene's own name), and
// the geometry of every "NavSource" component (fields center, size, area) placed by its object's
// transform chain. Objects that are inactive take part too: the mesh is the scene's, whatever is
// shown.
struct SceneNavDescription {
    bool hasSurface = false;
    std::string meshName;
    NavBuildSettings settings;
    NavGeometry geometry;
};
SceneNavDescription DescribeSceneNavigation(const std::vector<TemplateNode>& roots);

// Bakes the surface's mesh now from the NavSource geometry of its object's scene (inactive
// objects included) and gives it to the surface, as the packer would have stored it; false,
// logged, when it cannot be built. For tests and benchmarks that build scenes in code.
bool BakeSurfaceNow(NavMeshSurface& surface);

}  // namespace engine
