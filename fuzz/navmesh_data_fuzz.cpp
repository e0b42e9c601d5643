// fuzz-libs: engine
// fuzz-fixtures: navmesh-detail-repeated-corners.navmesh navmesh-tree-escape-intmin.navmesh
// A navigation mesh asset's bytes from outside: the check, then, for what it lets through, what
// the navigation module does with a mesh (Detour's load as the navigation world loads it, a
// nearest-point search and a path).
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/NavMeshAsset.h"
#include "engine/nav/NavWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (!engine::ValidateNavMeshData(bytes, why)) return 0;
    dtNavMesh* mesh = engine::NavWorld::LoadTile(bytes);
    if (!mesh) return 0;
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (dtStatusSucceed(query->init(mesh, 256))) {
        dtQueryFilter filter;
        const dtMeshTile* t = static_cast<const dtNavMesh*>(mesh)->getTile(0);
        float a[3], b[3];
        for (int i = 0; i < 3; ++i) {
            a[i] = t->header->bmin[i];
            b[i] = t->header->bmax[i];
        }
        const float extents[3] = {1e4f, 1e4f, 1e4f};
        dtPolyRef ra = 0, rb = 0;
        float pa[3], pb[3];
        query->findNearestPoly(a, extents, &filter, &ra, pa);
        query->findNearestPoly(b, extents, &filter, &rb, pb);
        if (ra && rb) {
            dtPolyRef path[64];
            int n = 0;
            query->findPath(ra, rb, pa, pb, &filter, path, &n, 64);
            float straight[64 * 3];
            int ns = 0;
            if (n > 0) query->findStraightPath(pa, pb, path, n, straight, nullptr, nullptr, &ns, 64);
        }
    }
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    return 0;
}
