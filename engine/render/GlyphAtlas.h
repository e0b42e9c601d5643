#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class GlyphFace;
class Texture;

// The glyphs texts are drawn with, packed into one coverage texture (R8, rows from its top) as
// they are first drawn: each glyph of a code point at a pixel size, from a face's mask (another
// face starts the atlas again), in
// shelves with a texel between glyphs. When a pass finds the atlas full, the glyphs that do not
// fit are left out of that pass and the next pass starts an empty atlas of twice the side (up
// to 4096). The atlas is a texture of the CPU, which the GPU takes as any other.
class GlyphAtlas {
  public:
    // Where a glyph sits in the atlas and how it is placed from the pen on the baseline.
    struct Slot {
        int x = 0, y = 0, width = 0, height = 0;
        int left = 0, top = 0;
    };

    GlyphAtlas() = default;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Before a pass draws texts: an atlas found full is started again, larger.
    void BeginPass();
    // The glyph's slot, packed now when new; none for a blank, a code point the face lacks, or
    // one that no longer fits in this pass.
    const Slot* Find(const std::shared_ptr<GlyphFace>& face, char32_t codePoint, int pixelSize);
    // The coverage texture (none before the first pass).
    const std::shared_ptr<engine::Texture>& Pixels() const { return texture_; }
    int Side() const { return side_; }
    // Whether a glyph was left out of this pass for want of room.
    bool Full() const { return full_; }
    // Moves whenever the atlas starts again (what was placed from its slots is out of date then).
    uint64_t Generation() const { return generation_; }

  private:
    bool Allocate(int width, int height, int& x, int& y);
    void Reset(int side);

    std::shared_ptr<engine::Texture> texture_;
    int side_ = 0;
    uint64_t generation_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
    std::weak_ptr<GlyphFace> face_;             // the face the glyphs are of
    std::unordered_map<uint64_t, Slot> slots_;  // by pixel size and code point
    std::unordered_set<uint64_t> blanks_;       // glyphs with no ink
};

}  // namespace engine
