#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One glyph as an 8-bit coverage mask, rows from the top, each row padded to 4 bytes (what the
// compositor takes as a mask). left and top place it from the pen on the baseline (top: up).
struct GlyphMask {
    int width = 0;
    int height = 0;
    int stride = 0;
    int left = 0;
    int top = 0;
    std::vector<uint8_t> coverage;
};

// The face texts are drawn with: a monospaced CJK face whose advances match the text generator's
// fixed metrics (half an em for ASCII, a whole em for the rest), found through the system's font
// configuration on first use, or a font file given to UseFile. Glyph masks are kept per pixel
// size. The face is shared by the process; every call takes its lock.
class GlyphFace {
  public:
    // The family looked for.
    static constexpr const char* kFamily = "Noto Sans Mono CJK SC";

    // The shared face, or none with the reason in error (no such font on the system, a file that
    // is no font). The outcome of the first look-up is kept until UseFile.
    static std::shared_ptr<GlyphFace> Shared(std::string* error = nullptr);
    // Draws texts with the face at index of that file from now on (empty: the system's font again).
    static void UseFile(std::string path, int index = 0);

    // The mask of a code point at a pixel size (an em of that many pixels); an empty mask for a
    // code point the face lacks and for blanks.
    const GlyphMask& Glyph(char32_t codePoint, int pixelSize);
    const std::string& File() const { return file_; }

    ~GlyphFace();
    GlyphFace(const GlyphFace&) = delete;
    GlyphFace& operator=(const GlyphFace&) = delete;

  private:
    struct Impl;
    GlyphFace(std::unique_ptr<Impl> impl, std::string file);
    std::unique_ptr<Impl> impl_;
    std::string file_;
};

}  // namespace engine
