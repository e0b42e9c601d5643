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
    NavMeshAsset(std::string name, std::string data) : Asset(AssetKind::NavMesh, std::move(name)), data_(std::move(data)) {}
    const std::string& Data() const { return data_; }

  private:
    std::string data_;
};

template <>
struct AssetKindOf<NavMeshAsset> {
    static constexpr AssetKind value = AssetKind::NavMesh;
};

// Checks navigation mesh bytes from outside before Detour reads them: the tile header (magic,
// version, counts), a length that is exactly what the counts take, and every index inside its
// array (polygon corners and neighbours, detail ranges and triangles, tree nodes). False with the
// reason otherwise.
bool ValidateNavMeshData(std::string_view data, std::string& why);

}  // namespace engine
