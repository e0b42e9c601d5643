#pragma once
#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

// The backend that draws through OpenGL ES 3.0 (GlContext): every call of the GL is here and in
// the files beside it. Textures keep one GPU copy per pixel storage (Texture::PixelStorage;
// textures on one storage are one GPU texture), made again when the storage's write count moved
// since; premultiplied, rows from the top as the CPU's (R8 sampled as grey, RGB24 opaque), their
// mip levels the texture's own (made when it loads). Targets are framebuffers with a depth and
// stencil buffer; what is drawn into one stays on the GPU until its CPU pixels are read, then it
// is read back (straight RGBA, rows from the top; opaque for a screen). Meshes stay in buffers of
// their own (UploadMesh), each with its vertex array; placed and streamed geometry is streamed
// per list. Each material kind and feature set is a program, built on first use; one that fails
// to build is logged once and its draws are skipped.
class GlBackend final : public RenderBackend {
  public:
    GlBackend();
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    // Makes the process's context on the first call (GlContext::Shared).
    bool Ready() override;
    bool Builds(const ProgramKey& program) override;
    bool BeginTarget(Texture& target, TargetStart start) override;
    void Clear(const GpuClear& clear) override;
    void Submit(const DrawList& list) override;
    void EndPass() override;
    void UploadMesh(uint64_t id, const MeshGeometry& geometry) override;
    void ReleaseMesh(uint64_t id) override;
    void Collect() override;
    size_t TextureCount() const override;
    void FetchPixels(Texture& texture) override;

    // Whether anything asked this backend for its context yet.
    bool ContextAsked() const { return asked_; }

  private:
    struct State;
    std::unique_ptr<State> state_;
    bool asked_ = false;
};

// Installs a GL backend as the one the passes draw through (the composition's, and the tests').
void InstallGlBackend();

}  // namespace engine
