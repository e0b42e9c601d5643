#include "engine/assets/NavMeshAsset.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/assets/AssetKinds.h"

namespace engine {

namespace {
constexpr size_t Align4(size_t n) {
    return (n + 3) & ~size_t(3);
}
}  // namespace

bool ValidateNavMeshData(std::string_view data, std::string& why) {
    auto fail = [&](std::string reason) {
        why = std::move(reason);
        return false;
    };
    dtMeshHeader h;
    if (data.size() < sizeof h) return fail("it is shorter than a tile header");
    std::memcpy(&h, data.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC) return fail("it is no navigation mesh tile");
    if (h.version != DT_NAVMESH_VERSION)
        return fail("its tile version " + std::to_string(h.version) + " is not " +
                    std::to_string(DT_NAVMESH_VERSION));
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                      h.detailTriCount, h.bvNodeCount, h.offMeshConCount})
        if (count < 0 || count > (1 << 24)) return fail("a count of its header is out of range");
    if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount) return fail("it has off-mesh links");
    if (h.detailMeshCount != h.polyCount) return fail("its detail meshes do not match its polygons");
    // Detour threads its free list through the links, starting at the last.
    if (h.maxLinkCount < 1) return fail("it has no room for links");
    // A mesh is one tile; Detour finds a tile by its place in the grid, which is (0, 0).
    if (h.x != 0 || h.y != 0 || h.layer != 0) return fail("its tile is not at (0, 0) of layer 0");
    for (float f : {h.walkableHeight, h.walkableRadius, h.walkableClimb})
        if (!(f >= 0) || f > kNavMeshReach) return fail("an agent size of its header is no length");
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(h.bmin[i]) <= kNavMeshReach) || !(std::fabs(h.bmax[i]) <= kNavMeshReach) ||
            h.bmin[i] > h.bmax[i])
            return fail("its bounds are no box within the reach of navigation");
    // Queries divide by the tile's width and depth.
    if (!(h.bmax[0] > h.bmin[0]) || !(h.bmax[2] > h.bmin[2]))
        return fail("its bounds have no width or depth");
    // The tree's queries quantise points inside the bounds to 16 bits (and one more unit).
    if (h.bvNodeCount > 0)
        for (int i = 0; i < 3; ++i)
            if (!(h.bvQuantFactor > 0) || !(h.bvQuantFactor * (h.bmax[i] - h.bmin[i]) + 1 < 65535.0f))
                return fail("its tree's quantisation does not fit its bounds");

    const size_t sizes[] = {
        Align4(sizeof(dtMeshHeader)),
        Align4(sizeof(float) * 3 * size_t(h.vertCount)),
        Align4(sizeof(dtPoly) * size_t(h.polyCount)),
        Align4(sizeof(dtLink) * size_t(h.maxLinkCount)),
        Align4(sizeof(dtPolyDetail) * size_t(h.detailMeshCount)),
        Align4(sizeof(float) * 3 * size_t(h.detailVertCount)),
        Align4(4 * size_t(h.detailTriCount)),
        Align4(sizeof(dtBVNode) * size_t(h.bvNodeCount)),
        Align4(sizeof(dtOffMeshConnection) * size_t(h.offMeshConCount)),
    };
    size_t offsets[9];
    size_t total = 0;
    for (int i = 0; i < 9; ++i) {
        offsets[i] = total;
        total += sizes[i];
    }
    if (total != data.size())
        return fail("it is " + std::to_string(data.size()) + " bytes long where its header counts " +
                    std::to_string(total));
    if (total > size_t(std::numeric_limits<int>::max())) return fail("it is longer than Detour takes a tile");

    // The arrays, copied out (the bytes need not be aligned).
    std::vector<float> verts(size_t(h.vertCount) * 3);
    if (!verts.empty()) std::memcpy(verts.data(), data.data() + offsets[1], sizeof(float) * verts.size());
    std::vector<dtPoly> polys(size_t(h.polyCount));
    if (!polys.empty()) std::memcpy(polys.data(), data.data() + offsets[2], sizeof(dtPoly) * polys.size());
    std::vector<dtPolyDetail> details(size_t(h.detailMeshCount));
    if (!details.empty())
        std::memcpy(details.data(), data.data() + offsets[4], sizeof(dtPolyDetail) * details.size());
    std::vector<float> detailVerts(size_t(h.detailVertCount) * 3);
    if (!detailVerts.empty())
        std::memcpy(detailVerts.data(), data.data() + offsets[5], sizeof(float) * detailVerts.size());
    std::vector<dtBVNode> nodes(size_t(h.bvNodeCount));
    if (!nodes.empty()) std::memcpy(nodes.data(), data.data() + offsets[7], sizeof(dtBVNode) * nodes.size());
    const auto* tris = reinterpret_cast<const unsigned char*>(data.data() + offsets[6]);

    // Coordinates stay where distances between them and the points asked about are finite.
    for (const std::vector<float>* list : {&verts, &detailVerts})
        for (float f : *list)
            if (!(std::fabs(f) <= kNavMeshReach)) return fail("a corner lies beyond the reach of navigation");

    for (size_t i = 0; i < polys.size(); ++i) {
        const dtPoly& p = polys[i];
        if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON)
            return fail("a polygon has a bad corner count");
        if (p.getType() != DT_POLYTYPE_GROUND) return fail("a polygon is of an unknown type");
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return fail("a polygon names a corner it does not have");
            for (int k = 0; k < j; ++k)
                if (p.verts[k] == p.verts[j]) return fail("a polygon repeats a corner");
            const unsigned short nei = p.neis[j];
            if (nei != 0 && !(nei & DT_EXT_LINK) && nei > h.polyCount)
                return fail("a polygon names a missing neighbour");
        }
        // Heights and nearest points come from the detail triangles: every polygon needs one, of
        // three distinct corners, and an edge on the polygon's boundary (Detour's nearest point
        // off the polygon looks along those edges only, and has none to return otherwise).
        const dtPolyDetail& d = details[i];
        if (size_t(d.vertBase) + d.vertCount > size_t(h.detailVertCount) ||
            size_t(d.triBase) + d.triCount > size_t(h.detailTriCount))
            return fail("a detail mesh reaches outside its arrays");
        if (d.triCount == 0) return fail("a polygon has no detail triangle");
        bool boundary = false;
        for (size_t t = d.triBase; t < size_t(d.triBase) + d.triCount; ++t) {
            const unsigned char* tri = tris + t * 4;
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= p.vertCount + d.vertCount)
                    return fail("a detail triangle names a missing corner");
            if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2])
                return fail("a detail triangle repeats a corner");
            for (int k = 0; k < 3; ++k)
                if (dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY) boundary = true;
        }
        if (!boundary) return fail("a polygon's detail triangles have no edge on its boundary");
    }
    // The tree is walked forwards: a leaf names a polygon, any other node jumps ahead by its
    // escape count, never past the end.
    for (size_t n = 0; n < nodes.size(); ++n) {
        const int i = nodes[n].i;
        if (i >= 0 ? i >= h.polyCount
                   : (i == std::numeric_limits<int>::min() || size_t(-int64_t{i}) > nodes.size() - n))
            return fail("a tree node is out of range");
    }
    return true;
}

void RegisterNavMeshKind() {
    AssetLoader loader;
    loader.build = [](const AssetSource& source, std::string& why) -> std::shared_ptr<Asset> {
        if (!ValidateNavMeshData(*source.payload, why)) return nullptr;
        return std::make_shared<NavMeshAsset>(source.name, std::move(*source.payload));
    };
    AssetKinds::Register(AssetKind::NavMesh, std::move(loader));
}

}  // namespace engine
