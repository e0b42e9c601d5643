#pragma once
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine {

// A baked navigation mesh: one Detour tile, as the packer wrote it (docs/bundle-format.md, kind
// "navmesh"). The bytes were checked when the asset was read, so the navigation module can hand
// them to Detour as they are.
class NavMeshAsset : public Asset {
  public:
    NavMeshAsset(std::string name, std::string data)
        : Asset(AssetKind::NavMesh, std::move(name)), data_(std::move(data)) {}
    const std::string& Data() const { return data_; }

  private:
    std::string data_;
};

template <>
struct AssetKindOf<NavMeshAsset> {
    static constexpr AssetKind value = AssetKind::NavMesh;
};

// How far from the origin navigation reaches, in every axis: a tile's coordinates and the points
// asked about lie within it, so that no distance Detour computes between them overflows.
constexpr float kNavMeshReach = 1e6f;

// Checks navigation mesh bytes from outside before Detour reads them, every field Detour trusts:
// the tile header (magic, version, counts, one tile at (0, 0), room for links, finite agent sizes,
// bounds within kNavMeshReach with a width and a depth, a tree quantisation that fits them), a
// length that is exactly what the counts take, every index inside its array (polygon corners,
// distinct, and neighbours, detail ranges, tree leaves and escapes that stay inside the tree),
// finite coordinates within reach, and detail meshes Detour can answer from (at least one
// triangle a polygon, of distinct corners, with an edge on the polygon's boundary). False with the
// reason otherwise.
bool ValidateNavMeshData(std::string_view data, std::string& why);

}  // namespace engine
