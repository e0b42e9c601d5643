#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// A backend that draws nothing and keeps what it is given, so the passes can be checked without
// a GPU: each target begun, each clear, and each draw with its state and the values of its
// uniforms; it counts uploads and fetches as the GPU's backend would (a texture whose CPU pixels
// changed is uploaded when it is sampled or begun; a target drawn into is fetched when its
// pixels are read).
class NullRenderBackend : public RenderBackend {
  public:
    struct Made {
        enum class What { Begin, Clear, Draw } what = What::Draw;
        std::string target;  // the target's name
        TargetStart start;   // Begin
        GpuClear clear;      // Clear
        GpuDraw draw;        // Draw; its textures may be gone since
        std::string textures[2];
        std::map<Uniform, std::vector<float>> values;
        std::vector<PlacedVertex> placed;  // a placed draw's vertices, in the order of its indices
        // A uniform's floats from an element on (none when it was not set).
        const float* Value(Uniform id) const;
    };
    std::vector<Made> made;
    // The draws alone, in order.
    std::vector<const Made*> Draws() const;

    ~NullRenderBackend() override;

    bool Ready() override { return true; }
    bool Builds(const ProgramKey&) override { return true; }
    bool BeginTarget(Texture& target, TargetStart start) override;
    void Clear(const GpuClear& clear) override;
    void Submit(const DrawList& list) override;
    void EndPass() override;
    void UploadMesh(uint64_t id, const MeshGeometry& geometry) override;
    void ReleaseMesh(uint64_t id) override;
    void Collect() override;
    size_t TextureCount() const override { return textures_.size(); }
    void FetchPixels(Texture& texture) override;

    // The meshes' buffers it holds, by id, with their index counts.
    const std::map<uint64_t, size_t>& Meshes() const { return meshes_; }

  private:
    struct Copy {
        std::weak_ptr<const void> storage;
        uint64_t writes = 0;
        bool uploaded = false;
    };
    void Sampled(const Texture& texture);
    std::unordered_map<const void*, Copy> textures_;
    std::vector<Texture*> begun_;
    std::string target_;
    std::map<uint64_t, size_t> meshes_;
};

}  // namespace engine
