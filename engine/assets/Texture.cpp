/*
 * Keeps images as 8-bit pixels in a reference-counted storage, decodes and encodes them as PNG,
 * builds their mip levels and registers the texture loader. Several textures may hold one storage,
 * and its write count and its pointer to a newer copy elsewhere are shared along with the bytes.
 * Reading, writing or encoding pixels first brings in that newer copy, while a resize or an image
 * load swaps in a new storage. A bundle texture is decoded, then given its import settings, then
 * its mip levels, because the settings fix the level count.
 */
#include "engine/assets/Texture.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/ContentLimits.h"
#include "engine/assets/RecordChoice.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>

namespace engine {

Texture::Texture(std::string name, int width, int height, TextureFormat format, std::vector<uint8_t> pixels)
    : Asset(AssetKind::Texture, std::move(name)),
      width_(width),
      height_(height),
      format_(format),
      pixels_(std::make_shared<Storage>(Storage{std::move(pixels)})) {
    // The byte count always fits size and format afterwards: missing bytes become zero and surplus
    // ones are cut. The constructor for cleared textures passes an empty vector and relies on
    // this.
    pixels_->bytes.resize(static_cast<size_t>(width_) * height_ * Channels());
}

Texture::Texture(std::string name, const Texture& storage)
    : Asset(AssetKind::Texture, std::move(name)),
      width_(storage.width_),
      height_(storage.height_),
      format_(storage.format_),
      pixels_(storage.pixels_) {}

Texture::Texture(std::string name, int width, int height, TextureFormat format)
    : Texture(std::move(name), width, height, format, {}) {}

// A new storage is made instead of resizing the old one, so textures that shared the old one keep
// their pixels. Its write count restarts at 0, which is why MipLevelsCurrent compares the storage
// as well as the count.
void Texture::Reinitialize(int width, int height, TextureFormat format) {
    // A negative size becomes 0, as it would turn into a huge number when cast to size_t below.
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    format_ = format;
    pixels_ = std::make_shared<Storage>(
        Storage{std::vector<uint8_t>(static_cast<size_t>(width_) * height_ * Channels(), 0)});
}

namespace {
std::shared_ptr<Texture> Solid(const char* name, uint8_t value) {
    auto t = std::make_shared<Texture>(name, 4, 4, TextureFormat::RGBA32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            t->SetPixel(x, y, {value, value, value, 255});
    return t;
}
}  // namespace

// Made on the first call and then handed to every caller, so a write to it would show wherever it
// is used.
const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = Solid("White", 255);
    return white;
}

const std::shared_ptr<Texture>& Texture::Black() {
    static const std::shared_ptr<Texture> black = Solid("Black", 0);
    return black;
}

// Decodes into a separate texture first, so a failure leaves this one as it was. Only size, format
// and storage are taken over; the sampling settings and mipmapCount stay.
bool Texture::LoadImage(std::string_view png) {
    auto decoded = FromPng(GetName(), png);
    if (!decoded) return false;
    width_ = decoded->width_;
    height_ = decoded->height_;
    format_ = decoded->format_;
    pixels_ = std::move(decoded->pixels_);
    return true;
}

std::shared_ptr<Texture> Texture::FromPng(std::string name, std::string_view png, std::string* error) {
    // The decoder takes the length as an int, so a longer input must be refused before the cast.
    if (png.size() > INT_MAX) {
        if (error) *error = "image too large";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // The header first, so that a small file claiming a huge image is refused before the decoder
    // allocates it.
    if (ReadImageSize(png, w, h)) {
        if (std::string large = content_limits::ImageTooLarge(w, h, "a texture"); !large.empty()) {
            if (error) *error = "its image is " + large;
            return nullptr;
        }
    }
    // The last argument, 0, keeps the image's own channel count, 1 to 4. These are the values of
    // TextureFormat, so the count can be cast to the format below.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                          static_cast<int>(png.size()), &w, &h, &channels, 0);
    if (!data) {
        // The decoder's reason is a short code, and for some truncated images none or a stray
        // letter; it is added only when it is a word.
        const char* reason = stbi_failure_reason();
        const std::string code = reason ? reason : "";
        if (error)
            *error = "not a PNG image, or a damaged or truncated one" +
                     (code.size() > 2 ? " (" + code + ")" : std::string());
        return nullptr;
    }
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * h * channels);
    stbi_image_free(data);
    return std::make_shared<Texture>(std::move(name), w, h, static_cast<TextureFormat>(channels),
                                     std::move(pixels));
}

// The source is cleared before it is called: FetchPixels may use MutablePixels, which checks for
// newer pixels itself and would otherwise come back here without end.
void Texture::FetchNow() const {
    PixelSource* source = pixels_->newer;
    pixels_->newer = nullptr;
    source->FetchPixels(const_cast<Texture&>(*this));
}

void Texture::DropNewerPixels(const std::weak_ptr<const void>& storage, const PixelSource* source) {
    // The caller holds the storage weakly, so it may be gone already, and then there is nothing to
    // drop.
    if (auto held = std::const_pointer_cast<void>(storage.lock())) {
        Storage& s = *static_cast<Storage*>(held.get());
        // Another source may have drawn into the storage since; its claim must stay.
        if (s.newer == source) s.newer = nullptr;
    }
}

bool Texture::ReadImageSize(std::string_view bytes, int& width, int& height) {
    int channels = 0;
    // The size test comes first, so the cast to int cannot overflow; when it fails, width and
    // height are left untouched.
    return bytes.size() <= INT_MAX &&
           stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &width, &height, &channels);
}

std::string Texture::EncodePng() const {
    FetchNewer();
    std::string out;
    // The encoder hands over its output through this callback, which appends each piece to the
    // string given as context.
    auto sink = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (width_ <= 0 || height_ <= 0) return {};
    if (!stbi_write_png_to_func(sink, &out, width_, height_, Channels(), pixels_->bytes.data(),
                                width_ * Channels()))
        return {};
    return out;
}

Color32 Texture::GetPixel(int x, int y) const {
    // Tested before the fetch, so a read outside the image costs no read-back.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    FetchNewer();
    // Rows are packed without padding: in an RGBA32 image 4 wide, pixel (1, 2) starts at byte (2 *
    // 4 + 1) * 4 = 36.
    const uint8_t* p = &pixels_->bytes[(static_cast<size_t>(y) * width_ + x) * Channels()];
    switch (format_) {
        case TextureFormat::R8:
            return {p[0], p[0], p[0], 255};
        case TextureFormat::RG16:
            return {p[0], p[0], p[0], p[1]};
        case TextureFormat::RGB24:
            return {p[0], p[1], p[2], 255};
        case TextureFormat::RGBA32:
            break;
    }
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    FetchNewer();
    // Counted on the shared storage, so mip levels or a GPU copy made earlier are known to be
    // stale, whichever texture was written through.
    ++pixels_->writes;
    uint8_t* p = &pixels_->bytes[(static_cast<size_t>(y) * width_ + x) * Channels()];
    switch (format_) {
        case TextureFormat::R8:
            p[0] = c.r;
            return;
        case TextureFormat::RG16:
            p[0] = c.r;
            p[1] = c.a;
            return;
        case TextureFormat::RGB24:
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
            return;
        case TextureFormat::RGBA32:
            break;
    }
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

std::vector<Color32> Texture::GetPixels32() const {
    std::vector<Color32> out;
    out.reserve(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            out.push_back(GetPixel(x, y));
    return out;
}

bool Texture::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() != static_cast<size_t>(width_) * height_) return false;
    // Every pixel is written: what was newer elsewhere is not fetched first.
    pixels_->newer = nullptr;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            SetPixel(x, y, colors[static_cast<size_t>(y) * width_ + x]);
    return true;
}

void Texture::Released() {
    // Only this texture's hold is given up; another texture on the same storage keeps it alive. An
    // empty storage takes its place because the other methods use pixels_ without a null test.
    pixels_ = std::make_shared<Storage>();
    width_ = height_ = 0;
}

void Texture::MakeMipLevels() {
    mips_.clear();
    // These values are what MipLevelsCurrent compares later. The storage is held weakly, so the
    // levels do not keep replaced pixels alive.
    mipStorage_ = pixels_;
    mipWrites_ = pixels_->writes;
    mipsFor_ = mipmapCount;
    ++mipsMade_;
    const int n = Channels();
    // Grey with alpha and RGBA average their colours weighted by alpha, as a GPU filtering
    // premultiplied texels would; the others plainly.
    const int alpha = n == 2 ? 1 : n == 4 ? 3 : -1;
    const uint8_t* above = pixels_->bytes.data();
    int w = width_, h = height_;
    for (int level = 1; level < mipmapCount && (w > 1 || h > 1); ++level) {
        // An odd side rounds down: 5 columns give 2, made from columns 0 to 3, and the last is not
        // read.
        const int lw = std::max(w / 2, 1), lh = std::max(h / 2, 1);
        std::vector<uint8_t> out(static_cast<size_t>(lw) * lh * n);
        for (int y = 0; y < lh; ++y)
            for (int x = 0; x < lw; ++x) {
                uint32_t sum[4] = {0, 0, 0, 0}, weight = 0, count = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        // The clamp matters for a side of 1, where the second sample would lie
                        // outside; the single row or column is then counted twice.
                        const int sx = std::min(2 * x + dx, w - 1), sy = std::min(2 * y + dy, h - 1);
                        const uint8_t* p = above + (static_cast<size_t>(sy) * w + sx) * n;
                        // Formats without alpha weigh each texel 1, so weight equals count and the
                        // average is plain.
                        const uint32_t a = alpha >= 0 ? p[alpha] : 1;
                        for (int c = 0; c < n; ++c)
                            sum[c] += c == alpha ? p[c] : p[c] * a;
                        weight += a;
                        ++count;
                    }
                uint8_t* q = &out[(static_cast<size_t>(y) * lw + x) * n];
                for (int c = 0; c < n; ++c) {
                    // Alpha is divided by the number of texels, colours by the sum of alphas. Two
                    // opaque red texels and two clear green ones give red 130050 / 510 = 255,
                    // green 0 and alpha (510 + 2) / 4 = 128, so the hidden green does not bleed
                    // in.
                    const uint32_t d = c == alpha ? count : weight;
                    // Adding half the divisor rounds to nearest. Where all four texels are fully
                    // clear the weight is 0, and the colour becomes 0 instead of a division by
                    // zero.
                    q[c] = d ? static_cast<uint8_t>((sum[c] + d / 2) / d) : 0;
                }
            }
        mips_.push_back(std::move(out));
        // The next level is filtered from this one; the pointer comes from the stored vector, as
        // out has been moved from.
        above = mips_.back().data();
        w = lw, h = lh;
    }
}

// Counts halvings of the longer side: 256 x 64 takes 8 to reach 1, so 9 levels. An empty image
// gives 1.
int Texture::FullMipmapCount(int width, int height) {
    int levels = 1;
    for (int side = std::max(width, height); side > 1; side /= 2)
        ++levels;
    return levels;
}

bool Texture::ApplyImportSettings(const nlohmann::json& record, std::string* why) {
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    // Values are read into locals and assigned together at the end, so a bad later entry cannot
    // leave earlier ones applied.
    FilterMode filter = filterMode;
    WrapMode wrap = wrapMode;
    bool mipmaps = mipmapCount > 1;
    if (!ReadChoice(record, "filter",
                    {{"point", FilterMode::Point},
                     {"bilinear", FilterMode::Bilinear},
                     {"trilinear", FilterMode::Trilinear}},
                    filter, why) ||
        !ReadChoice(record, "wrap",
                    {{"repeat", WrapMode::Repeat}, {"clamp", WrapMode::Clamp}, {"mirror", WrapMode::Mirror}},
                    wrap, why))
        return false;
    if (auto it = record.find("mipmaps"); it != record.end()) {
        if (!it->is_boolean()) return fail("\"mipmaps\" must be true or false (not " + it->dump() + ")");
        mipmaps = it->get<bool>();
    }
    filterMode = filter;
    wrapMode = wrap;
    // The count depends on the current size, so the image must be loaded first. A 1 x 1 image gets
    // 1 even with mipmaps on.
    mipmapCount = mipmaps ? FullMipmapCount(width_, height_) : 1;
    return true;
}

void RegisterTextureKind() {
    AssetLoader loader;
    // A texture needs its image; its import settings must read.
    loader.check = [](const nlohmann::json& meta, bool hasEntry, const AssetLoader::RefersTo&) {
        // An empty texture is enough to test the settings without decoding the image.
        Texture probe("probe", 0, 0);
        return hasEntry && probe.ApplyImportSettings(meta, nullptr);
    };
    loader.build = [](const AssetSource& source, std::string& why) -> std::shared_ptr<Asset> {
        std::shared_ptr<Texture> t = Texture::FromPng(source.name, *source.payload, &why);
        if (t && !t->ApplyImportSettings(source.meta, &why)) return nullptr;
        // Made while the bundle loads, not in the first frame that draws the texture.
        if (t && t->mipmapCount > 1) t->MakeMipLevels();
        // Null here when decoding failed, with the reason already in why.
        return t;
    };
    AssetKinds::Register(AssetKind::Texture, std::move(loader));
    AssetReferences::Provide<Texture>(AssetKind::Texture);
}

}  // namespace engine
