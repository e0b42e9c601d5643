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

class Texture;

// Where a texture's pixels were last written when that is not the CPU (a GPU that drew into it):
// they are fetched into the CPU pixels before those are read or written.
class PixelSource {
  public:
    virtual void FetchPixels(Texture& texture) = 0;

  protected:
    ~PixelSource() = default;
};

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
    const std::vector<uint8_t>& Pixels() const {
        FetchNewer();
        return pixels_->bytes;
    }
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
        FetchNewer();
        ++pixels_->writes;
        return pixels_->bytes;
    }

    // Newer pixels elsewhere: the source fetches them on the next read or write of the CPU pixels
    // (of any texture on this storage); none once they are fetched or the CPU wrote every pixel.
    void SetNewerPixels(PixelSource* source) { pixels_->newer = source; }
    PixelSource* NewerPixels() const { return pixels_->newer; }
    // A source going away drops what it held newer on a storage still alive.
    static void DropNewerPixels(const std::weak_ptr<const void>& storage, const PixelSource* source);

    // The mip levels below the first (each half the size of the one above, rounded down, at least
    // 1), box-filtered with their colours weighted by alpha, in the texture's format; made from the
    // pixels at a write count, so they are stale once the pixels change. A bundle texture with
    // mipmaps gets them as it loads, so no drawing has to make them.
    void MakeMipLevels();
    const std::vector<std::vector<uint8_t>>& MipLevels() const { return mips_; }
    bool MipLevelsCurrent() const {
        return mipmapCount > 1 && mipsFor_ == mipmapCount && mipWrites_ == pixels_->writes &&
               mipStorage_.lock() == pixels_;
    }
    // How many times the levels were made (tests: made at load, not again by a draw).
    int MipLevelsMade() const { return mipsMade_; }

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
        PixelSource* newer = nullptr;
    };
    void FetchNewer() const {
        if (pixels_->newer) FetchNow();
    }
    void FetchNow() const;
    std::shared_ptr<Storage> pixels_;
    int applyCount_ = 0;
    std::vector<std::vector<uint8_t>> mips_;
    uint64_t mipWrites_ = 0;
    int mipsFor_ = 0;  // the mipmapCount they were made for
    std::weak_ptr<const Storage> mipStorage_;
    int mipsMade_ = 0;
};

template <>
struct AssetKindOf<Texture> {
    static constexpr AssetKind value = AssetKind::Texture;
};

}  // namespace engine
