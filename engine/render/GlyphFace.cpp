/*
 * Finds one font face for the process, opens it with FreeType and renders its glyphs to coverage
 * masks kept by size and code point. Shared does the search on its first call and keeps the
 * outcome, failure included; UseFile wipes that outcome, so the next Shared looks again. One mutex
 * guards both the choice and the rendering, because a FreeType face carries its current size and
 * its last loaded glyph as state.
 */
#include "engine/render/GlyphFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

std::mutex& FaceLock() {
    static std::mutex m;
    return m;
}

struct Choice {
    bool looked = false;
    std::string file;  // given by UseFile; empty: ask the font configuration
    int index = 0;
    std::shared_ptr<GlyphFace> face;
    std::string error;
};

Choice& Chosen() {
    static Choice c;
    return c;
}

// The file and face index of the family, or false when the configuration offers only a
// substitute (its advances would not match the text generator's).
bool FindSystemFont(std::string& file, int& index, std::string& error) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        error = "the font configuration could not be loaded";
        return false;
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(GlyphFace::kFamily));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Fontconfig answers with the nearest font when the family is absent, so a match alone proves
    // nothing and the name is compared below.
    FcPattern* match = FcFontMatch(config, pattern, &result);
    bool found = false;
    if (match) {
        FcChar8* family = nullptr;
        FcChar8* path = nullptr;
        int faceIndex = 0;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::strcmp(reinterpret_cast<const char*>(family), GlyphFace::kFamily) == 0 &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex);
            // path points into match, so it is copied before the pattern is destroyed.
            file = reinterpret_cast<const char*>(path);
            index = faceIndex;
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (!found)
        error = std::string("no font of the family \"") + GlyphFace::kFamily +
                "\" is installed (Debian: fonts-noto-cjk); texts are not drawn";
    return found;
}

}  // namespace

struct GlyphFace::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int size = 0;
    std::unordered_map<uint64_t, GlyphMask> glyphs;
    GlyphMask empty;
    // The face goes before its library, since FT_Done_FreeType also frees the faces still open in
    // it.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

GlyphFace::GlyphFace(std::unique_ptr<Impl> impl, std::string file)
    : impl_(std::move(impl)), file_(std::move(file)) {}
GlyphFace::~GlyphFace() = default;

void GlyphFace::UseFile(std::string path, int index) {
    std::lock_guard lock(FaceLock());
    Choice& c = Chosen();
    // Drops the shared reference to the old face; whoever still holds it can go on drawing with it
    // until they ask Shared again. The destructor takes no lock, so the old face may die here
    // while the mutex is held.
    c = Choice{};
    c.file = std::move(path);
    c.index = index;
}

std::shared_ptr<GlyphFace> GlyphFace::Shared(std::string* error) {
    std::lock_guard lock(FaceLock());
    Choice& c = Chosen();
    if (!c.looked) {
        c.looked = true;
        std::string file = c.file;
        int index = c.index;
        if (file.empty() && !FindSystemFont(file, index, c.error)) {
            // c.error says why
        } else {
            auto impl = std::make_unique<Impl>();
            if (FT_Init_FreeType(&impl->library) != 0) {
                c.error = "the glyph library could not start";
            } else if (FT_New_Face(impl->library, file.c_str(), index, &impl->face) != 0) {
                // Keeps ~Impl from closing a face that never opened.
                impl->face = nullptr;
                c.error = "the font \"" + file + "\" could not be opened; texts are not drawn";
            } else {
                c.face = std::shared_ptr<GlyphFace>(new GlyphFace(std::move(impl), file));
            }
        }
    }
    if (!c.face && error) *error = c.error;
    return c.face;
}

// The returned reference points into the cache: adding glyphs leaves it valid, but the call that
// empties a full cache ends it, so copy what is needed before asking for another glyph.
const GlyphMask& GlyphFace::Glyph(char32_t codePoint, int pixelSize) {
    std::lock_guard lock(FaceLock());
    Impl& f = *impl_;
    if (pixelSize <= 0) return f.empty;
    const uint64_t key = (uint64_t(uint32_t(pixelSize)) << 32) | codePoint;
    if (auto it = f.glyphs.find(key); it != f.glyphs.end()) return it->second;
    // Masks of many sizes pile up under zooming texts; start afresh rather than grow without end.
    if (f.glyphs.size() >= 16384) f.glyphs.clear();
    // The entry is made before rendering, so each early return below leaves an empty mask in the
    // cache and the failure is not tried again while it stays there.
    GlyphMask& g = f.glyphs[key];
    if (f.size != pixelSize) {
        if (FT_Set_Pixel_Sizes(f.face, 0, FT_UInt(pixelSize)) != 0) return g;
        f.size = pixelSize;
    }
    const FT_UInt glyph = FT_Get_Char_Index(f.face, FT_ULong(codePoint));
    // Index 0 is the font's missing-glyph shape; it is left blank rather than drawn.
    if (glyph == 0 || FT_Load_Glyph(f.face, glyph, FT_LOAD_RENDER) != 0) return g;
    const FT_Bitmap& b = f.face->glyph->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_GRAY || b.width == 0 || b.rows == 0) return g;
    g.width = int(b.width);
    g.height = int(b.rows);
    // Rounds up to a multiple of 4: width 13 gives 16, width 16 stays 16.
    g.stride = (g.width + 3) & ~3;
    g.left = f.face->glyph->bitmap_left;
    g.top = f.face->glyph->bitmap_top;
    g.coverage.assign(size_t(g.stride) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* row = b.buffer + ptrdiff_t(y) * b.pitch;
        std::memcpy(&g.coverage[size_t(y) * g.stride], row, size_t(g.width));
    }
    return g;
}

}  // namespace engine
