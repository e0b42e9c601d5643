/*
 * Backs a render texture with CPU pixels, a descriptor and a created flag that nothing here checks
 * before the pixels are written. The static calls keep no state of their own: they pass to the
 * current RenderSystem, which owns the temporary pool and the active target.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

TextureFormat ColourFormat(RenderTextureFormat f) {
    return f == RenderTextureFormat::R8 ? TextureFormat::R8 : TextureFormat::RGBA32;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format,
                             std::string name)
    : RenderTexture(RenderTextureDescriptor{width, height, depthBits, format, 1}, std::move(name)) {}

// A negative size becomes 0 for the pixel storage, while the descriptor keeps the numbers as
// given: -4 by 8 stores 0 by 8 but still reports width -4.
RenderTexture::RenderTexture(const RenderTextureDescriptor& d, std::string name)
    : Texture(std::move(name), d.width > 0 ? d.width : 0, d.height > 0 ? d.height : 0,
              ColourFormat(d.format)),
      descriptor_(d) {}

// Only the flag changes, so creation cannot fail and the pixels stay as they were.
bool RenderTexture::Create() {
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    created_ = false;
}

void RenderTexture::Fill(Color32 c) {
    // Every pixel is written: what a GPU drew is not fetched first.
    SetNewerPixels(nullptr);
    auto& px = MutablePixels();
    const int n = Channels();
    // Steps by whole pixels, 4 bytes or 1; an R8 texture takes just the red value, and an empty
    // one skips the loop.
    for (size_t i = 0; i + static_cast<size_t>(n) <= px.size(); i += static_cast<size_t>(n)) {
        px[i] = c.r;
        if (n == 4) px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    }
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits,
                                                           RenderTextureFormat format, int antiAliasing) {
    return RenderSystem::Current().GetTemporary({width, height, depthBits, format, antiAliasing});
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    RenderSystem::Current().ReleaseTemporary(texture);
}

std::shared_ptr<RenderTexture> RenderTexture::Active() {
    return RenderSystem::Current().ActiveTarget();
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
    RenderSystem::Current().SetActiveTarget(std::move(texture));
}

}  // namespace engine
