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
enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp, Mirror };

// A 2D texture backed by CPU pixels, rows from the top of the image down; pixel coordinates (x, y)
// count from the top left, as the rows are stored. Sampling settings are kept for the renderer.
class Texture : public Asset {
  public:
    Texture(std::string name, int width, int height, TextureFormat format, std::vector<uint8_t> pixels);
    // A texture of cleared (all-zero) pixels.
    Texture(std::string name, int width, int height, TextureFormat format = TextureFormat::RGBA32);
    // A texture on another texture's pixel storage (size and format its own): what is drawn into one
    // is seen through the other, with no copy. A later resize or image load of either parts them.
    Texture(std::string name, const Texture& storage);

    // Decodes PNG bytes; none with the reason in error when the bytes are not a PNG image or its
    // header gives a size beyond the image limit (content_limits::kMaxImageSize), which is checked
    // before anything is decoded.
    static std::shared_ptr<Texture> FromPng(std::string name, std::string_view png,
                                            std::string* error = nullptr);
    // The width and height an image's header gives, read without decoding it; false when the bytes
    // are no image this client reads (PNG).
    static bool ReadImageSize(std::string_view bytes, int& width, int& height);
    // Replaces size, format and pixels with a decoded PNG; false (the texture unchanged) when the
    // bytes are not one.
    bool LoadImage(std::string_view png);
    // PNG bytes of the pixels (captures); empty when encoding fails.
    std::string EncodePng() const;

    // Shared built-in 4x4 textures, opaque white and opaque black.
    static const std::shared_ptr<Texture>& White();
    static const std::shared_ptr<Texture>& Black();

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    int Channels() const { return static_cast<int>(format_); }
    const std::vector<uint8_t>& Pixels() const { return pixels_->bytes; }
    bool SharesStorageWith(const Texture& other) const { return pixels_ == other.pixels_; }
    // The pixel storage (shared by the textures on it), for a renderer that keeps a copy of the
    // pixels elsewhere (a GPU texture) by their storage, and the count of writes to it (every
    // write, whichever texture on the storage made it), by which that copy knows it is behind.
    std::weak_ptr<const void> PixelStorage() const { return pixels_; }
    uint64_t PixelWrites() const { return pixels_->writes; }
    // Missing channels read as the grey value (R8, RG16) and opaque alpha; outside the image: clear.
    Color32 GetPixel(int x, int y) const;
    // Writes the channels the format has (the grey value is red); outside the image nothing.
    void SetPixel(int x, int y, Color32 c);
    std::vector<Color32> GetPixels32() const;
    // Exactly width * height colours, row by row from the top; false (unchanged) otherwise.
    bool SetPixels32(const std::vector<Color32>& colors);
    // New size and format, pixels cleared.
    void Reinitialize(int width, int height, TextureFormat format);
    // Marks the pixels as uploaded (counted, so a test sees that a change was applied).
    void Apply() { ++applyCount_; }
    int ApplyCount() const { return applyCount_; }

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;
    int mipmapCount = 1;

    // The pixels in place, for writers of whole images (a renderer's read-back); size and format
    // stay. Counts as a write.
    std::vector<uint8_t>& MutablePixels() {
        ++pixels_->writes;
        return pixels_->bytes;
    }

    // How a texture is sampled, as a bundle's record gives it ("filter": "point", "bilinear" or
    // "trilinear"; "wrap": "repeat", "clamp" or "mirror"; "mipmaps": true or false); false, the
    // texture unchanged, with the reason for a value that is none of these.
    bool ApplyImportSettings(const nlohmann::json& record, std::string* why);
    // The number of levels of a full chain of mip levels for the size (1 for 1 x 1).
    static int FullMipmapCount(int width, int height);

  protected:
    // A destroyed texture gives up its pixels, so the GPU copy kept by their storage goes with it.
    void Released() override;

  private:
    int width_;
    int height_;
    TextureFormat format_;
    struct Storage {
        std::vector<uint8_t> bytes;
        uint64_t writes = 0;
    };
    std::shared_ptr<Storage> pixels_;
    int applyCount_ = 0;
};

template <>
struct AssetKindOf<Texture> {
    static constexpr AssetKind value = AssetKind::Texture;
};

}  // namespace engine
