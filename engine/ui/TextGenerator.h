#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/UiVertex.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// How to lay a text out. Sizes are in units; the generator works in pixels (units x scaleFactor).
struct TextGenerationSettings {
    std::shared_ptr<Font> font;
    Color color = Color::white;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    bool richText = true;
    float scaleFactor = 1.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool alignByGeometry = false;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool updateBounds = false;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    Vector2 generationExtents;
    Vector2 pivot{0.5f, 0.5f};
    bool generateOutOfBounds = false;

    bool SameAs(const TextGenerationSettings& o) const;
};

// Where a character's cursor stands (its left edge on its line's top) and how wide it is.
struct TextCharInfo {
    Vector2 cursorPos;
    float charWidth = 0;
};

// A laid-out line: its first character, its height and the y of its top.
struct TextLineInfo {
    int startCharIdx = 0;
    float height = 0;
    float topY = 0;
    float leading = 0;
};

// The text layout engine, with fixed, documented metrics, in pixels at size s = font size x scale
// factor (a rich-text size tag sets s for what follows):
//   - every UTF-16 code unit is a character and gets 4 vertices, in string order, in the corner
//     order upper left, upper right, lower right, lower left; 4 more vertices follow the last
//     character (the end of the text) and are never drawn;
//   - advance 0.5 s for U+0000 to U+007F, 1.0 s for other units; the second unit of a surrogate
//     pair, a line feed and the characters of recognised rich-text tags have zero width (the
//     quad of the first two is a zero-width line at the pen; a tag character's, which must draw
//     nothing, is a point at the pen on the baseline);
//   - recognised tags (rich text on): <b> </b> <i> </i> <size=N> </size> <color=#RRGGBB[AA] or a
//     name> </color> <material=N> </material>, and <quad .../> (attributes size=N, default s, and
//     width=W, default 1), whose '<' quad is a box size x W wide and size tall, sitting on the
//     baseline like a glyph of that size; a closing tag must match the innermost open one; anything
//     else is text;
//   - a glyph of size s spans the baseline - 0.2 s to baseline + 0.8 s; a line is 1.2 x its largest
//     size x line spacing tall, its top at the previous line's bottom, its baseline 0.8 x its
//     largest size below its top;
//   - wrapping (horizontal wrap) breaks after a space or before and after a CJK unit, else inside a
//     word when one word is wider than the line; spaces at a line end neither wrap nor count for
//     the line's width; a line feed always breaks;
//   - vertical truncation keeps the lines whose bottom lies inside the height, whole lines only;
//     characters of dropped lines get no vertices;
//   - alignment places each line in the extents (left, centre, right) and the kept lines as a block
//     (upper, middle, lower); the extents rect is (-pivot * extents, extents);
//   - best fit takes the largest size from the maximum down to the minimum at which the block fits
//     the extents (all lines kept; no line wider than the width when wrapping), else the minimum.
// Glyph uv0 addresses the unit's cell in the font's page (see CanvasBatch); the cell of U+FFFC
// marks a quad box. A populate with the same text and settings as the last reuses the last layout.
class TextGenerator {
  public:
    bool Populate(const std::string& text, const TextGenerationSettings& settings);
    bool Populate(const std::u16string& text, const TextGenerationSettings& settings);

    const std::vector<UiVertex>& Verts() const { return verts_; }
    int VertexCount() const { return static_cast<int>(verts_.size()); }
    // UTF-16 length + 1.
    int CharacterCount() const { return static_cast<int>(chars_.size()); }
    int CharacterCountVisible() const { return visible_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    const std::vector<TextLineInfo>& Lines() const { return lines_; }
    const std::vector<TextCharInfo>& Characters() const { return chars_; }
    int FontSizeUsedForBestFit() const { return bestFitSize_; }
    // The box of the kept lines, in pixels.
    const Rect& RectExtents() const { return extents_; }
    // Layouts made (a repeated populate makes none).
    int LayoutCount() const { return layouts_; }
    void Invalidate() { valid_ = false; }

    // In pixels: the widest line with no wrapping; the block's height at the settings' width.
    float GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings);
    float GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings);

  private:
    struct Layout;
    void Lay(const std::u16string& text, const TextGenerationSettings& settings, float size,
             Layout& out) const;

    std::u16string text_;
    std::u16string converted_;  // the UTF-8 text last given, kept with its room
    TextGenerationSettings settings_;
    bool valid_ = false;
    std::vector<UiVertex> verts_;
    std::vector<TextCharInfo> chars_;
    std::vector<TextLineInfo> lines_;
    int visible_ = 0;
    int bestFitSize_ = 0;
    Rect extents_;
    int layouts_ = 0;
    float maxWidth_ = 0;
    float blockHeight_ = 0;
};

}  // namespace engine
