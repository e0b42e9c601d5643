/*
 * Records what it is asked to draw, without drawing, and counts draws, uploads and read-backs.
 * BeginTarget, Clear and Submit append to made under the name of the target begun last. For each
 * pixel storage, textures_ remembers the write count last uploaded, which decides whether sampling
 * counts as another upload. EndPass marks the targets begun in the pass as having their newest
 * pixels here.
 */
#include "engine/render/NullRenderBackend.h"

#include <algorithm>

namespace engine {

// Null when the draw did not set the uniform or set it with no values. The pointer leads into this
// record and lasts only as long as its values do.
const float* NullRenderBackend::Made::Value(Uniform id) const {
    auto it = values.find(id);
    return it == values.end() || it->second.empty() ? nullptr : it->second.data();
}

std::vector<const NullRenderBackend::Made*> NullRenderBackend::Draws() const {
    std::vector<const Made*> out;
    for (const Made& m : made)
        if (m.what == Made::What::Draw) out.push_back(&m);
    return out;
}

// EndPass leaves a pointer to this backend with the textures it drew into, and they may outlive
// it.
NullRenderBackend::~NullRenderBackend() {
    for (auto& [key, copy] : textures_)
        Texture::DropNewerPixels(copy.storage, this);
}

void NullRenderBackend::Sampled(const Texture& t) {
    if (t.Width() <= 0 || t.Height() <= 0) return;
    const std::shared_ptr<const void> storage = t.PixelStorage().lock();
    Copy& c = textures_[storage.get()];
    // The key is an address, which new storage can reuse; the old entry's state must not count for
    // it.
    if (c.storage.lock() != storage) c = Copy{storage};
    if (t.NewerPixels() == this) return;
    // Storage uploaded at write count 3 costs nothing when sampled again at 3, and one more upload
    // at 4.
    if (!c.uploaded || c.writes != t.PixelWrites()) {
        ++counts_.textureUploads;
        c.uploaded = true;
        c.writes = t.PixelWrites();
    }
}

bool NullRenderBackend::BeginTarget(Texture& target, TargetStart start) {
    if (target.Width() <= 0 || target.Height() <= 0) return false;
    // A target begun again in the same pass is recorded again but not sampled again. The list
    // holds plain pointers, so targets must live until EndPass.
    if (std::find(begun_.begin(), begun_.end(), &target) == begun_.end()) {
        if (!start.black) Sampled(target);
        begun_.push_back(&target);
    }
    target_ = target.GetName();
    Made m;
    m.what = Made::What::Begin;
    m.target = target_;
    m.start = start;
    made.push_back(std::move(m));
    return true;
}

void NullRenderBackend::Clear(const GpuClear& clear) {
    Made m;
    m.what = Made::What::Clear;
    m.target = target_;
    m.clear = clear;
    made.push_back(std::move(m));
}

void NullRenderBackend::Submit(const DrawList& list) {
    for (const GpuDraw& d : list.draws) {
        Made m;
        m.target = target_;
        m.draw = d;
        for (int unit = 0; unit < 2; ++unit)
            if (const Texture* t = d.textures[unit]) {
                Sampled(*t);
                m.textures[unit] = t->GetName();
            }
        for (uint32_t i = 0; i < d.uniformCount; ++i) {
            const UniformValue& u = list.uniforms[d.firstUniform + i];
            // A uniform takes its element count times the floats of its type: 2 elements of 4
            // floats copy 8 values.
            const size_t n = size_t(u.count) * size_t(FloatsOf(RowOf(u.id).type));
            m.values[u.id].assign(list.values.begin() + u.at, list.values.begin() + u.at + n);
        }
        // Placed vertices are copied through their indices, and a range running past the index
        // list is cut short.
        if (d.source == VertexSource::Placed)
            for (uint32_t i = d.first; i < d.first + d.count && i < list.placedIndices.size(); ++i)
                m.placed.push_back(list.placed[list.placedIndices[i]]);
        made.push_back(std::move(m));
        ++counts_.draws;
    }
}

void NullRenderBackend::EndPass() {
    for (Texture* t : begun_) {
        const std::shared_ptr<const void> storage = t->PixelStorage().lock();
        Copy& c = textures_[storage.get()];
        c.storage = storage;
        c.uploaded = true;
        c.writes = t->PixelWrites();
        t->SetNewerPixels(this);
    }
    begun_.clear();
    Collect();
}

void NullRenderBackend::Collect() {
    // Expired entries go, so the map does not grow with textures that are gone.
    std::erase_if(textures_, [](const auto& e) { return e.second.storage.expired(); });
}

void NullRenderBackend::UploadMesh(uint64_t id, const MeshGeometry& geometry) {
    meshes_[id] = geometry.indices.size();
    ++counts_.meshUploads;
}

void NullRenderBackend::ReleaseMesh(uint64_t id) {
    meshes_.erase(id);
}

void NullRenderBackend::FetchPixels(Texture& texture) {
    // Counted even for a texture that has no entry. For a known one the current write count is
    // noted, so the read-back itself does not lead to an upload when it is next sampled.
    ++counts_.readBacks;
    if (auto it = textures_.find(texture.PixelStorage().lock().get()); it != textures_.end())
        it->second.writes = texture.PixelWrites();
}

}  // namespace engine
