#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class Mesh;

// How a mesh is laid out for the GPU: as it is, or each triangle's corners apart with the
// triangle's own normal (a lit mesh without normals).
enum class MeshShape : uint8_t { Shared, Flat };

// The meshes the GPU keeps in buffers of their own: a mesh is packed and uploaded through the
// backend when it is first drawn and again only when its data changed since (its vertices,
// triangles, normals, uvs, colours and bone weights are compared with a copy of what was
// uploaded, once per pass that draws it); the buffers of a mesh that is gone are released.
class MeshCache {
  public:
    struct Buffers {
        uint64_t id = 0;     // 0: nothing to draw (no valid triangle)
        uint32_t count = 0;  // indices
        bool skinned = false;
    };

    // The mesh's buffers in that shape, current; `pass` counts the passes, so a mesh drawn many
    // times in one is compared once.
    Buffers Prepare(const std::shared_ptr<const Mesh>& mesh, MeshShape shape, uint64_t pass,
                    RenderBackend& backend);
    // Releases the buffers of meshes that are gone.
    void Sweep(RenderBackend& backend);

  private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        Buffers buffers;
        std::vector<uint8_t> copy;  // the compared arrays' bytes, one after another
        size_t counts[6] = {};      // their element counts
        uint64_t checked = 0;
    };
    bool Same(const Mesh& mesh, const Entry& entry) const;
    void Keep(const Mesh& mesh, Entry& entry);
    void Pack(const Mesh& mesh, MeshShape shape);

    std::map<std::pair<const Mesh*, MeshShape>, Entry> entries_;
    uint64_t nextId_ = 1;
    MeshGeometry scratch_;
};

}  // namespace engine
