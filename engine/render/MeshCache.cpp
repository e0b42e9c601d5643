/*
 * Packs meshes for the GPU and uploads them only when their data differs from a byte copy of the
 * last upload. Prepare finds the entry for a mesh and shape, checks it with Same, and on a
 * difference runs Keep and Pack before uploading. Pack writes into scratch_, which all entries
 * share, so its result must be used before the next Pack. Sweep drops the entries whose mesh is
 * gone.
 */
#include "engine/render/MeshCache.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/ContentLimits.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// The arrays a mesh is drawn from, as bytes.
struct Span {
    const void* data;
    size_t count, size;
};
// Same and Keep both rely on this order, which fixes the layout of an entry's copy and counts.
// Tangents and bind poses are not listed, so a change to them alone causes no upload.
void ArraysOf(const Mesh& m, Span (&out)[6]) {
    out[0] = {m.vertices.data(), m.vertices.size(), sizeof(Vector3)};
    out[1] = {m.triangles.data(), m.triangles.size(), sizeof(int)};
    out[2] = {m.normals.data(), m.normals.size(), sizeof(Vector3)};
    out[3] = {m.uv.data(), m.uv.size(), sizeof(Vector2)};
    out[4] = {m.colors.data(), m.colors.size(), sizeof(Color)};
    out[5] = {m.boneWeights.data(), m.boneWeights.size(), sizeof(BoneWeight)};
}

}  // namespace

bool MeshCache::Same(const Mesh& mesh, const Entry& entry) const {
    Span arrays[6];
    ArraysOf(mesh, arrays);
    size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        // Equal counts also keep the comparison below inside the copy and its offsets in step.
        if (arrays[i].count != entry.counts[i]) return false;
        const size_t bytes = arrays[i].count * arrays[i].size;
        // An empty vector may have a null data pointer, so it is skipped. Bytes are compared, not
        // values: 0.0 turned into -0.0 counts as a change.
        if (bytes && std::memcmp(arrays[i].data, entry.copy.data() + at, bytes) != 0) return false;
        at += bytes;
    }
    return true;
}

void MeshCache::Keep(const Mesh& mesh, Entry& entry) {
    Span arrays[6];
    ArraysOf(mesh, arrays);
    entry.copy.clear();
    for (int i = 0; i < 6; ++i) {
        entry.counts[i] = arrays[i].count;
        const auto* bytes = static_cast<const uint8_t*>(arrays[i].data);
        if (arrays[i].count)
            entry.copy.insert(entry.copy.end(), bytes, bytes + arrays[i].count * arrays[i].size);
    }
}

void MeshCache::Pack(const Mesh& mesh, MeshShape shape) {
    MeshGeometry& g = scratch_;
    g.vertices.clear();
    g.indices.clear();
    g.skin.clear();
    const size_t n = mesh.vertices.size();
    // An optional array is used only when it has exactly one element per vertex; otherwise a
    // default stands in, white for the colour.
    const bool hasUv = mesh.uv.size() == n, smooth = mesh.normals.size() == n,
               coloured = mesh.colors.size() == n;
    auto vertex = [&](size_t i, const Vector3& normal) {
        const Vector3& p = mesh.vertices[i];
        const Vector2 uv = hasUv ? mesh.uv[i] : Vector2();
        const Color c = coloured ? mesh.colors[i] : Color::white;
        return MeshVertex{p.x, p.y, p.z, normal.x, normal.y, normal.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
    };
    // The caller makes sure that t + 2 is within the triangle list.
    auto valid = [&](size_t t) {
        const int i0 = mesh.triangles[t], i1 = mesh.triangles[t + 1], i2 = mesh.triangles[t + 2];
        return i0 >= 0 && i1 >= 0 && i2 >= 0 && size_t(i0) < n && size_t(i1) < n && size_t(i2) < n;
    };
    // Corners are not shared: a quad of 4 vertices and 6 indices becomes 6 vertices with indices 0
    // to 5. No skin is written, so the buffers are not marked as skinned.
    if (shape == MeshShape::Flat) {
        // The face's normal in object space; the draw turns it into the world through the inverse
        // transpose, its sign kept by the matrix's handedness, as the world's own cross product.
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            if (!valid(t)) continue;
            const size_t ix[3] = {size_t(mesh.triangles[t]), size_t(mesh.triangles[t + 1]),
                                  size_t(mesh.triangles[t + 2])};
            const Vector3& a = mesh.vertices[ix[0]];
            const Vector3 normal =
                Vector3::Cross(mesh.vertices[ix[1]] - a, mesh.vertices[ix[2]] - a).normalized();
            for (size_t i : ix) {
                g.indices.push_back(uint32_t(g.vertices.size()));
                g.vertices.push_back(vertex(i, normal));
            }
        }
        return;
    }
    g.vertices.reserve(n);
    // Vertices that no triangle uses are kept too, so the mesh's indices hold without renumbering.
    for (size_t i = 0; i < n; ++i)
        g.vertices.push_back(vertex(i, smooth ? mesh.normals[i] : Vector3()));
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        if (valid(t))
            for (size_t k = 0; k < 3; ++k)
                g.indices.push_back(uint32_t(mesh.triangles[t + k]));
    if (mesh.boneWeights.size() == n && n) {
        constexpr int last = int(content_limits::kMaxSkinJoints) - 1;
        g.skin.reserve(n);
        for (const BoneWeight& b : mesh.boneWeights) {
            SkinVertex v;
            for (int k = 0; k < 4; ++k) {
                // Keeps the joint within the supported range: -1 becomes 0, and an index past the
                // limit becomes the last joint.
                v.joints[k] = float(std::clamp(b.boneIndex[k], 0, last));
                v.weights[k] = b.weight[k];
            }
            g.skin.push_back(v);
        }
    }
}

MeshCache::Buffers MeshCache::Prepare(const std::shared_ptr<const Mesh>& mesh, MeshShape shape, uint64_t pass,
                                      RenderBackend& backend) {
    // The shape is part of the key, so a mesh drawn in both shapes has two entries, each with its
    // own buffers.
    auto [it, added] = entries_.try_emplace({mesh.get(), shape});
    Entry& e = it->second;
    if (!added && e.mesh.lock() != mesh) {
        // Another mesh at the address of one that is gone.
        if (e.buffers.id) backend.ReleaseMesh(e.buffers.id);
        e = Entry{};
        added = true;
    }
    // A change made after the first check waits for the next pass. A new entry has checked at 0,
    // so added is tested as well, or pass 0 would match it.
    if (!added && e.checked == pass) return e.buffers;
    e.checked = pass;
    if (!added && Same(*mesh, e)) return e.buffers;
    e.mesh = mesh;
    Keep(*mesh, e);
    Pack(*mesh, shape);
    // Keep has already run, so while the data stays the same later passes return these empty
    // buffers without packing again.
    if (scratch_.indices.empty()) {
        if (e.buffers.id) backend.ReleaseMesh(e.buffers.id);
        e.buffers = {};
        return e.buffers;
    }
    // A changed mesh keeps its id and the upload goes to the same one. Ids start at 1 because 0
    // means nothing to draw.
    if (!e.buffers.id) e.buffers.id = nextId_++;
    e.buffers.count = uint32_t(scratch_.indices.size());
    e.buffers.skinned = !scratch_.skin.empty();
    backend.UploadMesh(e.buffers.id, scratch_);
    return e.buffers;
}

// The ids mean something only to the backend that got the uploads, so the same one must be passed
// here.
void MeshCache::Sweep(RenderBackend& backend) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            if (it->second.buffers.id) backend.ReleaseMesh(it->second.buffers.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
