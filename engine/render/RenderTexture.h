#pragma once
#include <memory>
#include <string>

#include "engine/assets/Texture.h"

namespace engine {

// Formats of render textures as scripts see them (ARGB32 is 0).
enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, Default = 2, R8 = 3 };

// What a temporary render texture is looked up by in the pool.
struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    int depthBits = 0;  // 0, 16 or 24
    RenderTextureFormat format = RenderTextureFormat::Default;
    int antiAliasing = 1;
    friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;
};

// A texture that cameras and draw commands render into. Its CPU pixels (RGBA32, or R8 for the R8
// format; a depth-only texture keeps its colour storage unused) are what a clear leaves and what
// the renderer reads back after drawing into it (a framebuffer on the GPU); R8 ones are not drawn
// into. Creating, releasing and discarding are
// recorded states.
class RenderTexture : public Texture {
  public:
    RenderTexture(int width, int height, int depthBits = 0,
                  RenderTextureFormat format = RenderTextureFormat::Default, std::string name = {});
    explicit RenderTexture(const RenderTextureDescriptor& d, std::string name = {});

    const RenderTextureDescriptor& Descriptor() const { return descriptor_; }
    int DepthBits() const { return descriptor_.depthBits; }
    RenderTextureFormat RenderFormat() const { return descriptor_.format; }
    int AntiAliasing() const { return descriptor_.antiAliasing; }
    bool useMipMap = false;
    bool isPowerOfTwo = false;

    // Creation is also implicit in the first use as a target.
    bool Create();
    void Release();
    bool IsCreated() const { return created_; }
    void DiscardContents() { ++discards_; }
    int DiscardCount() const { return discards_; }
    // Fills the colour pixels (a clear to a colour).
    void Fill(Color32 c);

    // Every format is supported.
    static bool SupportsFormat(RenderTextureFormat) { return true; }

    // The temporary pool of the current runtime (see RenderSystem): a released texture of the same
    // descriptor is reused. Every get must be matched by a release; the difference is the leak
    // count. Releasing a texture that is not an outstanding temporary is logged and ignored.
    static std::shared_ptr<RenderTexture> GetTemporary(
        int width, int height, int depthBits = 0, RenderTextureFormat format = RenderTextureFormat::Default,
        int antiAliasing = 1);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

    // The target draw commands go to; none is the screen.
    static std::shared_ptr<RenderTexture> Active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

  private:
    RenderTextureDescriptor descriptor_;
    bool created_ = false;
    int discards_ = 0;
};

}  // namespace engine
