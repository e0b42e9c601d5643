#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Color32.h"

namespace engine {

// Pixel layouts, by the number of 8-bit channels.
enum class TextureFormat { R8 = 1, RG16 = 2, RGB24 = 3, RGBA32 = 4 };

// A 2D texture backed by decoded pixels, rows from the top of the image down.
class Texture : public Asset {
  public:
    Texture(std::string name, int width, int height, TextureFormat format, std::vector<uint8_t> pixels);

    // Decodes PNG bytes; none with the reason in error when the bytes are not a PNG image.
    static std::shared_ptr<Texture> FromPng(std::string name, std::string_view png,
                                            std::string* error = nullptr);
    // PNG bytes of the pixels (captures); empty when encoding fails.
    std::string EncodePng() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    int Channels() const { return static_cast<int>(format_); }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Missing channels read as the grey value (R8, RG16) and opaque alpha; outside the image: clear.
    Color32 GetPixel(int x, int y) const;

  private:
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<uint8_t> pixels_;
};

template <>
struct AssetKindOf<Texture> {
    static constexpr AssetKind value = AssetKind::Texture;
};

}  // namespace engine
