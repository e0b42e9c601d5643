#include "engine/assets/NavMeshAsset.h"

#include <DetourNavMesh.h>

#include <cstring>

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
    if (h.version != DT_NAVMESH_VERSION) return fail("its tile version " + std::to_string(h.version) + " is not " +
                                                     std::to_string(DT_NAVMESH_VERSION));
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                      h.detailTriCount, h.bvNodeCount, h.offMeshConCount})
        if (count < 0 || count > (1 << 24)) return fail("a count of its header is out of range");
    if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount) return fail("it has off-mesh links");
    if (h.detailMeshCount != h.polyCount) return fail("its detail meshes do not match its polygons");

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

    // The arrays, copied out (the bytes need not be aligned).
    std::vector<dtPoly> polys(size_t(h.polyCount));
    if (!polys.empty()) std::memcpy(polys.data(), data.data() + offsets[2], sizeof(dtPoly) * polys.size());
    std::vector<dtPolyDetail> details(size_t(h.detailMeshCount));
    if (!details.empty()) std::memcpy(details.data(), data.data() + offsets[4], sizeof(dtPolyDetail) * details.size());
    std::vector<dtBVNode> nodes(size_t(h.bvNodeCount));
    if (!nodes.empty()) std::memcpy(nodes.data(), data.data() + offsets[7], sizeof(dtBVNode) * nodes.size());
    const auto* tris = reinterpret_cast<const unsigned char*>(data.data() + offsets[6]);

    for (size_t i = 0; i < polys.size(); ++i) {
        const dtPoly& p = polys[i];
        if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) return fail("a polygon has a bad corner count");
        if (p.getType() != DT_POLYTYPE_GROUND) return fail("a polygon is of an unknown type");
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return fail("a polygon names a corner it does not have");
            const unsigned short nei = p.neis[j];
            if (nei != 0 && !(nei & DT_EXT_LINK) && nei > h.polyCount) return fail("a polygon names a missing neighbour");
        }
        const dtPolyDetail& d = details[i];
        if (size_t(d.vertBase) + d.vertCount > size_t(h.detailVertCount) ||
            size_t(d.triBase) + d.triCount > size_t(h.detailTriCount))
            return fail("a detail mesh reaches outside its arrays");
        for (size_t t = d.triBase; t < size_t(d.triBase) + d.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (tris[t * 4 + k] >= p.vertCount + d.vertCount) return fail("a detail triangle names a missing corner");
    }
    for (const dtBVNode& n : nodes)
        if ((n.i >= 0 && n.i >= h.polyCount) || (n.i < 0 && -n.i > h.bvNodeCount)) return fail("a tree node is out of range");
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
