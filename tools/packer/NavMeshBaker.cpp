/*
 * Turns boxes placed in a scene into the bytes of one Detour navigation mesh tile. Boxes are
 * gathered as world-space triangles with an area number each, either from template nodes before
 * any scene exists or from the live scene's components. Both routes fill the same geometry through
 * AddBox, so they share one winding rule and one area numbering. The bake then runs Recast from
 * height field to polygons and hands the result to Detour, stopping at the first stage that fails
 * with a reason in words.
 */
#include "tools/packer/NavMeshBaker.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSource.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/Scene.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

namespace engine {

namespace {

// Picks a box corner by the bits of i: bit 0 chooses the x side, bit 1 y and bit 2 z. So i = 5
// (binary 101) gives +x, -y, +z. The face table in AddBox depends on this numbering.
Vector3 Corner(const Vector3& c, const Vector3& h, int i) {
    return {c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)};
}

// Recast's objects, freed with its own functions.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
// Ownership through this alias lets the bake return early at any stage without leaking what
// earlier stages allocated.
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

}  // namespace

// Appends 8 vertices, 12 triangles and 12 area numbers. The three lists must grow together, since
// the bake takes its triangle count from the areas and expects three indices for each.
void NavGeometry::AddBox(const Matrix4x4& toWorld, const Vector3& center, const Vector3& size, int area) {
    // The sign of a size is dropped, so a negative size gives the same box as a positive one.
    const Vector3 h(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f);
    // Taken before the new corners go in, so the indices point at this box's own vertices: the
    // second box starts at 8.
    const int base = static_cast<int>(vertices.size() / 3);
    Vector3 world[8];
    for (int i = 0; i < 8; ++i) {
        world[i] = toWorld.MultiplyPoint3x4(Corner(center, h, i));
        vertices.insert(vertices.end(), {world[i].x, world[i].y, world[i].z});
    }
    // Each face by its corners (bits of x, y, z) and its outward direction in local space; the
    // winding is chosen in world space so that the triangle's normal points out.
    struct Face {
        int a, b, c, d;
        Vector3 out;
    };
    const Face faces[] = {{0, 1, 3, 2, {0, 0, -1}}, {4, 5, 7, 6, {0, 0, 1}},  {0, 2, 6, 4, {-1, 0, 0}},
                          {1, 3, 7, 5, {1, 0, 0}},  {0, 1, 5, 4, {0, -1, 0}}, {2, 3, 7, 6, {0, 1, 0}}};
    for (const Face& f : faces) {
        const Vector3 out = toWorld.MultiplyVector(f.out);
        for (auto [p, q, r] : {std::array<int, 3>{f.a, f.b, f.c}, std::array<int, 3>{f.a, f.c, f.d}}) {
            // Recast's normal of (p, q, r) is the plain cross product of q − p and r − p.
            const Vector3 e0 = world[q] - world[p], e1 = world[r] - world[p];
            const Vector3 n(e0.y * e1.z - e0.z * e1.y, e0.z * e1.x - e0.x * e1.z, e0.x * e1.y - e0.y * e1.x);
            // Recast judges slope by the normal's upward part, so a floor wound the wrong way
            // would count as unwalkable. For an untransformed box, corners 0, 1, 3 of the -z face
            // give a normal along +z; the dot product with (0, 0, -1) is negative, and the
            // triangle becomes 0, 3, 1. Testing in world space also covers mirroring scales, which
            // reverse the winding.
            if (Vector3::Dot(n, out) < 0) std::swap(q, r);
            triangles.insert(triangles.end(), {base + p, base + q, base + r});
            areas.push_back(area);
        }
    }
}

// On failure the result is empty and why holds the reason; on success why is left untouched.
std::optional<std::string> BakeNavMesh(const NavGeometry& g, const NavBuildSettings& s, std::string& why) {
    auto fail = [&](std::string reason) -> std::optional<std::string> {
        why = std::move(reason);
        return std::nullopt;
    };
    const int nverts = static_cast<int>(g.vertices.size() / 3);
    const int ntris = static_cast<int>(g.areas.size());
    if (ntris == 0 || g.triangles.size() != size_t(ntris) * 3)
        return fail("there is no geometry to build from");
    // Written as negated comparisons so that NaN is refused too. A radius of zero is allowed and
    // means no erosion.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || !(s.agentRadius >= 0))
        return fail("the build settings are not positive");

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Lengths become whole cells, rounded towards caution: height and radius up, climb down. With
    // cells 0.5 high and 0.25 wide, a height of 1.8 becomes 4 cells, a climb of 0.9 becomes 1 and
    // a radius of 0.6 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are counted in cells, so their real size follows cellSize: 64 cells of 0.25 by
    // 0.25 cover 4 square units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour refuses polygons with more vertices than this.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch * 1;
    rcCalcBounds(g.vertices.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Checked before the height field is allocated, as its memory grows with width times height.
    if (cfg.width > 8192 || cfg.height > 8192)
        return fail("the grid would be " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                    " cells");

    // Logging and timers are off, so the texts given to fail are the only account of a failed
    // stage.
    rcContext ctx(false);
    // Areas as Recast counts them: 0 is solid, walkable areas are 1 + ours.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris));
    bool anyWalkable = false;
    for (int i = 0; i < ntris; ++i) {
        const int a = g.areas[size_t(i)];
        // A triangle whose area is out of range is kept as solid: it still blocks and takes up
        // space, but nothing walks on it. Our area 0 becomes 1 because Recast's 0 is taken.
        areas[size_t(i)] =
            (a >= 0 && a < NavGeometry::kAreas) ? static_cast<unsigned char>(a + 1) : RC_NULL_AREA;
        anyWalkable = anyWalkable || areas[size_t(i)] != RC_NULL_AREA;
    }
    if (!anyWalkable) return fail("no triangle is walkable");
    // This only clears triangles that are too steep. Marking the walkable ones instead would
    // overwrite the area numbers set above.
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nverts, g.triangles.data(),
                               ntris, areas.data());

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("Recast could not make the height field");
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nverts, g.triangles.data(), areas.data(), ntris,
                              *solid, cfg.walkableClimb))
        return fail("Recast could not rasterise the triangles");
    // The order matters: this filter can make spans walkable again, so the ledge filter has to
    // follow it or its result would be overridden.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("Recast could not compact the height field");
    // The compact field holds all that later stages need, so the larger memory is released early.
    solid.reset();
    // Shrinks the walkable area by the agent's radius, so that a path for the agent's centre keeps
    // its body clear of walls and edges.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return fail("Recast could not erode the walkable area");
    // The regions are grown from the distance field, which must therefore be built first.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("Recast could not build the regions");

    RecastPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("Recast could not build the contours");
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return fail("Recast could not build the polygons");
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("Recast could not build the detail meshes");
    // Reached when walkable triangles existed but slope, headroom, erosion or the minimum region
    // size left nothing of them.
    if (pmesh->npolys == 0) return fail("nowhere is the agent's room to stand");

    // Gives each polygon one flag bit for its area, so queries can include or exclude areas by
    // mask. Our area 2 is stored as 3 and gets flag 1 << 2 = 4.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = static_cast<unsigned short>(1u << (pmesh->areas[i] - 1));

    // The parameters only borrow the arrays of pmesh and dmesh, so both must live until the tile
    // is made. Agent sizes go in as world units here, not as cells.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    std::memcpy(params.bmin, pmesh->bmin, sizeof params.bmin);
    std::memcpy(params.bmax, pmesh->bmax, sizeof params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("Detour could not make the tile");
    // Detour allocated the tile, so it is copied out and then released with Detour's own function.
    std::string bytes(reinterpret_cast<const char*>(data), size_t(size));
    dtFree(data);
    return bytes;
}

namespace {

// A missing field leaves out as it was, so callers must set the default beforehand.
template <class T>
void ReadField(const nlohmann::json& fields, const char* name, T& out) {
    auto it = fields.find(name);
    if (it == fields.end()) return;
    try {
        fields::Read(*it, out);
    } catch (const std::exception&) {
        // The packer's check of the document reports a bad value; the default stays.
    }
}

// Walks the node tree depth first, carrying the parent's matrix down so that each box lands in
// world space.
void Describe(const TemplateNode& node, const Matrix4x4& parent, SceneNavDescription& out) {
    const Matrix4x4 toWorld = parent * Matrix4x4::TRS(node.position, node.rotation, node.scale);
    for (const TemplateComponent& c : node.components) {
        // The first surface met supplies the name and settings; later ones are passed over. Its
        // enabled state is not asked, whereas a disabled source adds no box.
        if (c.type == "NavMeshSurface" && !out.hasSurface) {
            out.hasSurface = true;
            ReadField(c.fields, "navMesh", out.meshName);
            ReadField(c.fields, "agentRadius", out.settings.agentRadius);
            ReadField(c.fields, "agentHeight", out.settings.agentHeight);
            ReadField(c.fields, "maxClimb", out.settings.maxClimb);
            ReadField(c.fields, "maxSlope", out.settings.maxSlope);
            ReadField(c.fields, "cellSize", out.settings.cellSize);
            ReadField(c.fields, "cellHeight", out.settings.cellHeight);
        } else if (c.type == "NavSource" && c.enabled) {
            Vector3 center, size(1, 1, 1);
            int area = 0;
            ReadField(c.fields, "center", center);
            ReadField(c.fields, "size", size);
            ReadField(c.fields, "area", area);
            out.geometry.AddBox(toWorld, center, size, area);
        }
    }
    for (const TemplateNode& child : node.children)
        Describe(child, toWorld, out);
}

}  // namespace

SceneNavDescription DescribeSceneNavigation(const std::vector<TemplateNode>& roots) {
    SceneNavDescription out;
    for (const TemplateNode& root : roots)
        Describe(root, Matrix4x4::identity, out);
    return out;
}

// Without a scene or an enabled source the geometry stays empty, and the bake reports that as its
// failure. The result is true only if the surface also accepts the new data.
bool BakeSurfaceNow(NavMeshSurface& surface) {
    NavGeometry geometry;
    if (Scene* scene = surface.Owner().GetScene())
        for (SceneObject* root : scene->Roots())
            for (NavSource* source : root->FindAllInChildren<NavSource>(true))
                if (source->Enabled())
                    geometry.AddBox(source->GetTransform().LocalToWorldMatrix(), source->center, source->size,
                                    source->area);
    std::string why;
    auto data = BakeNavMesh(geometry, surface.settings, why);
    if (!data) {
        Log::Error("NavMeshSurface " + surface.GetName() + ": the navigation mesh cannot be built: " + why);
        return false;
    }
    return surface.SetData(std::move(*data));
}

}  // namespace engine
