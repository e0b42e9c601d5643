#pragma once
#include <memory>
#include <string>

namespace engine {

// The process's OpenGL ES 3.0 context. Headless it comes from EGL's surfaceless platform: Mesa
// takes the GPU's driver where there is one and its software rasteriser (llvmpipe) where there is
// none; the context has no surface and draws only into framebuffer objects. It is made on first
// use and kept until the process ends (the driver's threads and memory with it). When it cannot
// be made, the reason and the Debian packages that provide it are logged once, Shared() stays
// none and nothing is drawn: the client runs on without pixels.
class GlContext {
  public:
    // The packages a context needs at run time, as the log line names them.
    static constexpr const char* kPackages = "libegl1 libgles2 libegl-mesa0 libgl1-mesa-dri";

    // The context, current on the calling thread; none when it cannot be made.
    static GlContext* Shared();
    // Why it could not be made (empty when it was, or before the first try).
    static std::string Failure();

    // The version, the renderer and the shading language, as the driver names them.
    const std::string& Description() const { return description_; }
    // Makes the context current on the calling thread (a no-op where it is).
    bool MakeCurrent();

    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

  private:
    struct Handles;
    explicit GlContext(std::unique_ptr<Handles> handles, std::string description);
    std::unique_ptr<Handles> handles_;
    std::string description_;
};

}  // namespace engine
