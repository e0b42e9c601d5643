/*
 * Turns a string and its settings into positioned quads, line records and cursor records. Populate
 * first checks whether the last layout still holds, then has Lay measure the text, once per
 * candidate size under best fit and once more at the chosen size, and places the result by anchor
 * and pivot. Lay resolves markup into one entry per UTF-16 unit, breaks lines over those advances,
 * then measures the lines. The preferred-size queries run through Populate too, so they replace
 * the vertices, lines and cursors held by the generator they are called on.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/Color32.h"
#include "engine/text/Utf.h"

namespace engine {
namespace {

constexpr float kFit = 0.001f;  // pixels of slack in every "fits" test
// Stands in for the '<' of a quad tag when uv0 is computed: 0xFFFC gives column 252 and row 255,
// so uv0 starts at (252/256, 255/256).
constexpr char16_t kBoxUnit = 0xFFFC;

// High surrogates are in the set, so a character written as a surrogate pair can start a new line
// whatever its script.
bool IsCjk(char16_t u) {
    return (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF) ||
           (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFFEF) || (u >= 0xD800 && u <= 0xDBFF);
}

// LineFeed, Joiner and Tag units keep advance 0. Only Glyph and Box units count towards a line's
// size.
enum class Kind { Glyph, Tag, Box, LineFeed, Joiner };

// Entry i describes code unit i of the text, so a line's start and end index the text, the units
// and the cursor records alike.
struct Unit {
    Kind kind = Kind::Glyph;
    float size = 0;     // the glyph size in force
    float advance = 0;  // pen movement
    float boxHeight = 0;
    Color32 color;
    char16_t cell = 0;  // the page cell its uv0 addresses
    bool space = false;
    bool cjk = false;
};

// Holds the size and colour in force before the tag opened; closing the tag puts them back, which
// is what makes nested tags work.
struct OpenTag {
    std::u16string name;
    float size;
    Color32 color;
};

// Keeps one char per unit. A unit outside ASCII becomes '?', so a tag name containing one matches
// no known name.
std::string Narrow(std::u16string_view s) {
    std::string out;
    for (char16_t c : s)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// The length test keeps a lone quote from serving as both its opening and closing mark.
std::string Unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

// The whole string must be a number of zero or more: "12px" and "-3" fail. A failed call may still
// have written out, so callers parse into a local.
bool ParseNumber(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && out >= 0;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names match exactly, in lower case. A hex value has six or eight digits after '#': "#FF8000"
// fills three channels with 255, 128, 0 and leaves alpha at its preset 255.
bool ParseColour(std::string v, Color32& out) {
    v = Unquote(v);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        uint8_t ch[4] = {0, 0, 0, 255};
        for (size_t i = 1, k = 0; k < (v.size() - 1) / 2; i += 2, ++k) {
            const int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
            if (hi < 0 || lo < 0) return false;
            ch[k] = static_cast<uint8_t>(hi * 16 + lo);
        }
        out = Color32(ch[0], ch[1], ch[2], ch[3]);
        return true;
    }
    struct Named {
        const char* name;
        uint8_t r, g, b;
    };
    static const Named kNames[] = {
        {"aqua", 0, 255, 255},    {"cyan", 0, 255, 255},     {"black", 0, 0, 0},
        {"blue", 0, 0, 255},      {"brown", 165, 42, 42},    {"darkblue", 0, 0, 160},
        {"fuchsia", 255, 0, 255}, {"magenta", 255, 0, 255},  {"green", 0, 128, 0},
        {"grey", 128, 128, 128},  {"gray", 128, 128, 128},   {"lightblue", 173, 216, 230},
        {"lime", 0, 255, 0},      {"maroon", 128, 0, 0},     {"navy", 0, 0, 128},
        {"olive", 128, 128, 0},   {"orange", 255, 165, 0},   {"purple", 128, 0, 128},
        {"red", 255, 0, 0},       {"silver", 192, 192, 192}, {"teal", 0, 128, 128},
        {"white", 255, 255, 255}, {"yellow", 255, 255, 0},
    };
    for (const Named& n : kNames)
        if (v == n.name) {
            out = Color32(n.r, n.g, n.b, 255);
            return true;
        }
    return false;
}

// What a recognised tag does.
struct TagEffect {
    enum Op { Open, Close, Box } op = Open;
    std::u16string name;
    // Negative means not given. ParseNumber refuses negative numbers, so this mark cannot be
    // confused with a parsed size; a size of 0 is a real one.
    float size = -1;  // a size tag's new size (pixels)
    bool colour = false;
    Color32 colourValue;
    float boxSize = -1, boxWidth = 1;
    size_t length = 0;
};

// Reads the tag that starts at text[at] == '<'; false when it is not one this engine knows (or a
// closing tag that does not close the innermost open one).
bool ReadTag(const std::u16string& text, size_t at, const std::vector<OpenTag>& open, float scale,
             TagEffect& e) {
    const size_t close = text.find(u'>', at + 1);
    if (close == std::u16string::npos) return false;
    std::u16string_view inner(text.data() + at + 1, close - at - 1);
    // A second '<' before the '>' makes the first one plain text. In "a < b <b>" the first '<'
    // fails here, and Lay tries again at the second, which opens a tag.
    if (inner.empty() || inner.find(u'<') != std::u16string_view::npos) return false;
    e.length = close - at + 1;
    if (inner[0] == u'/') {
        e.op = TagEffect::Close;
        e.name = std::u16string(inner.substr(1));
        // The name is compared untrimmed, so "</b >" does not close <b> and stays text.
        return !open.empty() && open.back().name == e.name;
    }
    std::string body = Narrow(inner);
    bool selfClosing = !body.empty() && body.back() == '/';
    if (selfClosing) body.pop_back();
    while (!body.empty() && body.back() == ' ')
        body.pop_back();
    // With neither '=' nor space in the body, split is npos and the whole body is the name. That
    // is how <b> and <i> are told from forms with extra text, which are refused.
    const size_t split = body.find_first_of("= ");
    const std::string name = body.substr(0, split);
    e.name = Utf8ToUtf16(name);
    if (name == "quad") {
        e.op = TagEffect::Box;
        // Attributes key=value, separated by spaces.
        size_t pos = name.size();
        while (pos < body.size()) {
            while (pos < body.size() && body[pos] == ' ')
                ++pos;
            const size_t end = body.find(' ', pos);
            const std::string attr =
                body.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            pos = end == std::string::npos ? body.size() : end;
            const size_t eq = attr.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = attr.substr(0, eq);
            float value = 0;
            // An attribute that does not parse is skipped without rejecting the tag, so its
            // default stands.
            if (!ParseNumber(Unquote(attr.substr(eq + 1)), value)) continue;
            // Only size is a length and takes the scale; width is a ratio of it. At scale 2,
            // size=20 width=1.5 gives a box 40 tall and 60 wide.
            if (key == "size") e.boxSize = value * scale;
            if (key == "width") e.boxWidth = value;
        }
        return true;
    }
    if (selfClosing) return false;
    e.op = TagEffect::Open;
    if (name == "b" || name == "i") return split == std::string::npos;
    if (split == std::string::npos || body[split] != '=') return false;
    const std::string value = body.substr(split + 1);
    if (name == "size") {
        float v = 0;
        if (!ParseNumber(Unquote(value), v)) return false;
        e.size = v * scale;
        return true;
    }
    if (name == "color") {
        // Set before the value is known to be valid; Lay reads the effect only when this function
        // returns true.
        e.colour = true;
        return ParseColour(value, e.colourValue);
    }
    // The number is checked but changes neither size nor colour. The tag still goes on the open
    // stack, so its closing tag has to nest properly.
    if (name == "material") {
        float v = 0;
        return ParseNumber(Unquote(value), v);
    }
    return false;
}

}  // namespace

// Decides whether Populate may keep its last layout, so a setting that affects the output has to
// be compared here or a change to it would show stale vertices. Fonts compare by pointer and
// floats exactly.
bool TextGenerationSettings::SameAs(const TextGenerationSettings& o) const {
    return font == o.font && color.r == o.color.r && color.g == o.color.g && color.b == o.color.b &&
           color.a == o.color.a && fontSize == o.fontSize && lineSpacing == o.lineSpacing &&
           richText == o.richText && scaleFactor == o.scaleFactor && fontStyle == o.fontStyle &&
           textAnchor == o.textAnchor && alignByGeometry == o.alignByGeometry &&
           resizeTextForBestFit == o.resizeTextForBestFit && resizeTextMinSize == o.resizeTextMinSize &&
           resizeTextMaxSize == o.resizeTextMaxSize && verticalOverflow == o.verticalOverflow &&
           horizontalOverflow == o.horizontalOverflow && generationExtents.x == o.generationExtents.x &&
           generationExtents.y == o.generationExtents.y && pivot.x == o.pivot.x && pivot.y == o.pivot.y &&
           generateOutOfBounds == o.generateOutOfBounds;
}

struct TextGenerator::Layout {
    struct Line {
        // Half open. The end takes in trailing spaces and the line feed that closes the line.
        size_t start = 0, end = 0;
        float width = 0;  // without trailing spaces
        float size = 0;
        float height = 0;
    };
    std::vector<Unit> units;
    std::vector<Line> lines;
    size_t kept = 0;  // lines that survive truncation
    float maxWidth = 0;
    float blockHeight = 0;
    float endSize = 0;
    bool Fits(const TextGenerationSettings& s) const {
        const Vector2 e = s.generationExtents * s.scaleFactor;
        // The height is tested apart from kept because with vertical overflow no line is ever
        // dropped. When wrapping, a line can only be too wide if a single unit is wider than the
        // extents.
        return kept == lines.size() && blockHeight <= e.y + kFit &&
               (s.horizontalOverflow == HorizontalWrapMode::Overflow || maxWidth <= e.x + kFit);
    }
};

void TextGenerator::Lay(const std::u16string& text, const TextGenerationSettings& s, float size,
                        Layout& out) const {
    const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
    const Vector2 extents = s.generationExtents * scale;
    const size_t n = text.size();
    // Made again in place: the lists keep their room from layout to layout.
    out.units.assign(n, Unit());
    out.lines.clear();
    out.kept = 0;
    out.maxWidth = 0;
    out.blockHeight = 0;
    out.endSize = 0;
    std::vector<OpenTag> open;
    float current = size;
    Color32 colour(s.color);
    for (size_t i = 0; i < n;) {
        TagEffect tag;
        if (s.richText && text[i] == u'<' && ReadTag(text, i, open, scale, tag)) {
            // The tag's own characters get the size and colour in force before it takes effect.
            for (size_t k = i; k < i + tag.length; ++k) {
                Unit& u = out.units[k];
                u.kind = Kind::Tag;
                u.size = current;
                u.color = colour;
                u.cell = text[k];
            }
            if (tag.op == TagEffect::Box) {
                // Only the '<' becomes the box; the rest of the tag stays zero-width markup, so
                // the box's advance is counted once.
                Unit& box = out.units[i];
                box.kind = Kind::Box;
                box.boxHeight = tag.boxSize >= 0 ? tag.boxSize : current;
                box.advance = box.boxHeight * tag.boxWidth;
                box.cell = kBoxUnit;
            } else if (tag.op == TagEffect::Open) {
                open.push_back({tag.name, current, colour});
                if (tag.size >= 0) current = tag.size;
                if (tag.colour) colour = tag.colourValue;
            } else {
                // The stack cannot be empty here: ReadTag accepts a closing tag only when it names
                // the innermost open one.
                current = open.back().size;
                colour = open.back().color;
                open.pop_back();
            }
            i += tag.length;
            continue;
        }
        Unit& u = out.units[i];
        const char16_t c = text[i];
        u.size = current;
        u.color = colour;
        u.cell = c;
        if (c == u'\n') {
            u.kind = Kind::LineFeed;
        } else if (c >= 0xDC00 && c <= 0xDFFF && i > 0 && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF) {
            u.kind = Kind::Joiner;
        } else {
            u.advance = (c <= 0x7F ? 0.5f : 1.0f) * current;
            u.space = c == u' ';
            u.cjk = IsCjk(c);
        }
        ++i;
    }
    // Needed for an empty line after a final line feed, which has no unit to take a size from.
    out.endSize = current;

    // Lines.
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    auto finish = [&](size_t start, size_t end) { out.lines.push_back({start, end, 0, 0, 0}); };
    size_t lineStart = 0;
    size_t breakAt = SIZE_MAX;  // where a new line may start
    float pen = 0;
    for (size_t i = 0; i < n; ++i) {
        const Unit& u = out.units[i];
        if (u.kind == Kind::LineFeed) {
            finish(lineStart, i + 1);
            lineStart = i + 1;
            pen = 0;
            breakAt = SIZE_MAX;
            continue;
        }
        if (u.cjk && i > lineStart) breakAt = i;
        // Runs at most twice for a unit: first cutting at the last break point, then, if the
        // carried part is still too wide, at the unit itself. The pen > 0 test lets an oversized
        // unit stand alone instead of looping. With size 10 and width 22, "ab cd" reaches pen 20
        // before 'd'; the cut falls at 3, 'c' is carried over with pen 5, and 'd' fits beside it.
        while (wrap && u.advance > 0 && !u.space && pen > 0 && pen + u.advance > extents.x + kFit) {
            const size_t cut = breakAt != SIZE_MAX && breakAt > lineStart && breakAt <= i ? breakAt : i;
            finish(lineStart, cut);
            lineStart = cut;
            breakAt = SIZE_MAX;
            pen = 0;
            for (size_t k = cut; k < i; ++k)
                pen += out.units[k].advance;
        }
        pen += u.advance;
        if (u.space || u.cjk) breakAt = i + 1;
    }
    // A text ending in a line feed gets one more, empty line: "a\n" gives [0, 2) and [2, 2). An
    // empty text gives no lines and so a height of 0.
    if (n > 0 && (lineStart < n || out.units[n - 1].kind == Kind::LineFeed)) finish(lineStart, n);

    // Widths, sizes and heights.
    for (auto& line : out.lines) {
        float w = 0, inked = 0;
        float largest = 0;
        for (size_t k = line.start; k < line.end; ++k) {
            const Unit& u = out.units[k];
            w += u.advance;
            if (u.advance > 0 && !u.space) inked = w;
            if (u.kind == Kind::Glyph) largest = std::max(largest, u.size);
            if (u.kind == Kind::Box) largest = std::max(largest, u.boxHeight);
        }
        line.width = inked;
        // A line with no glyph or box takes the size of its first unit, so blank lines still have
        // height.
        line.size = largest > 0 ? largest : (line.start < n ? out.units[line.start].size : out.endSize);
        line.height = 1.2f * line.size * s.lineSpacing;
        out.maxWidth = std::max(out.maxWidth, line.width);
        out.blockHeight += line.height;
    }
    out.kept = out.lines.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        float bottom = 0;
        for (size_t k = 0; k < out.lines.size(); ++k) {
            bottom += out.lines[k].height;
            if (bottom > extents.y + kFit) {
                out.kept = k;
                break;
            }
        }
    }
}

bool TextGenerator::Populate(const std::string& text, const TextGenerationSettings& settings) {
    // Converted into a buffer apart from text_, because the other overload compares the new text
    // with text_ to detect a change.
    Utf8ToUtf16(text, converted_);
    return Populate(converted_, settings);
}

bool TextGenerator::Populate(const std::u16string& text, const TextGenerationSettings& s) {
    if (valid_ && text == text_ && s.SameAs(settings_)) return true;
    text_ = text;
    settings_ = s;
    valid_ = true;
    ++layouts_;
    const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
    // Kept with its room between layouts (a layout calls out to nothing).
    thread_local Layout lay;
    int used = s.fontSize;
    if (s.resizeTextForBestFit) {
        // The minimum stands when no size fits, or when the maximum is below it. Each step down is
        // a full layout, so a wide range is costly.
        used = s.resizeTextMinSize;
        for (int size = s.resizeTextMaxSize; size >= s.resizeTextMinSize; --size) {
            Lay(text, s, float(size) * scale, lay);
            if (lay.Fits(s)) {
                used = size;
                break;
            }
        }
    }
    Lay(text, s, float(used) * scale, lay);
    bestFitSize_ = used;
    maxWidth_ = lay.maxWidth;
    blockHeight_ = lay.blockHeight;

    const Vector2 extents = s.generationExtents * scale;
    const int anchor = static_cast<int>(s.textAnchor);
    // Relies on TextAnchor being declared row by row: MiddleRight is 5, giving 5 % 3 = 2 and hf 1,
    // 5 / 3 = 1 and vf 0.5.
    const float hf = (anchor % 3) * 0.5f, vf = (anchor / 3) * 0.5f;
    const float left = -s.pivot.x * extents.x;
    const float top = (1.0f - s.pivot.y) * extents.y;
    float keptHeight = 0;
    for (size_t k = 0; k < lay.kept; ++k)
        keptHeight += lay.lines[k].height;
    // Only kept lines count, so truncated text is aligned by what is drawn. With top 50, height
    // 100 and 24 kept, middle alignment starts at 50 - 76 * 0.5 = 12.
    const float blockTop = top - (extents.y - keptHeight) * vf;

    verts_.clear();
    lines_.clear();
    chars_.assign(text.size() + 1, TextCharInfo{});
    visible_ = 0;
    Vector2 lo(0, 0), hi(0, 0);
    bool any = false;
    auto vertex = [&](float x, float y, Color32 c, float u, float v) {
        UiVertex vx = UiVertex::Simple();
        vx.position = Vector3(x, y, 0);
        vx.color = c;
        vx.uv0 = Vector2(u, v);
        verts_.push_back(vx);
    };
    float lineTop = blockTop;
    // Stays as it is when there are no lines, so an empty text still has a cursor at its aligned
    // position.
    Vector2 endPen(left + extents.x * hf, blockTop);
    Vector2 keptEnd = endPen;  // where the last kept line ends, on its baseline
    // Dropped lines are walked as well: their characters get cursor positions but no vertices.
    for (size_t k = 0; k < lay.lines.size(); ++k) {
        const auto& line = lay.lines[k];
        const bool kept = k < lay.kept;
        const float baseline = lineTop - 0.8f * line.size;
        // The width leaves out trailing spaces, so in right-aligned text they run past the right
        // edge.
        const float x0 = left + (extents.x - line.width) * hf;
        if (kept)
            lines_.push_back({static_cast<int>(line.start), line.height, lineTop, line.height - line.size});
        float pen = x0;
        for (size_t i = line.start; i < line.end; ++i) {
            const Unit& u = lay.units[i];
            chars_[i] = {Vector2(pen, lineTop), u.advance};
            if (kept) {
                // Markup draws nothing: its quad is a point at the pen on the baseline.
                const float h = u.kind == Kind::Box ? u.boxHeight : u.kind == Kind::Tag ? 0.0f : u.size;
                const float yTop = baseline + 0.8f * h, yBottom = baseline - 0.2f * h;
                const float xr = pen + u.advance;
                const float cu = float(u.cell % 256) / 256.0f, cv = float(u.cell / 256) / 256.0f,
                            step = 1.0f / 256.0f;
                vertex(pen, yTop, u.color, cu, cv + step);
                vertex(xr, yTop, u.color, cu + step, cv + step);
                vertex(xr, yBottom, u.color, cu + step, cv);
                vertex(pen, yBottom, u.color, cu, cv);
                // Counts markup and line feeds too, since each unit of a kept line has a quad;
                // verts_ ends up with 4 * (visible_ + 1) entries.
                ++visible_;
                if (u.advance > 0) {
                    // The first unit with width seeds both corners, otherwise the box would always
                    // include the origin.
                    if (!any) lo = hi = Vector2(pen, yBottom);
                    any = true;
                    lo = Vector2::Min(lo, Vector2(pen, yBottom));
                    hi = Vector2::Max(hi, Vector2(xr, yTop));
                }
            }
            pen += u.advance;
        }
        endPen = Vector2(pen, lineTop);
        if (kept) keptEnd = Vector2(pen, baseline);
        lineTop -= line.height;
    }
    chars_.back() = {endPen, 0};
    // The end of the text: four vertices that are never drawn.
    for (int i = 0; i < 4; ++i)
        vertex(keptEnd.x, keptEnd.y, Color32(s.color), 0, 0);
    extents_ = any ? Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y) : Rect();
    return true;
}

float TextGenerator::GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    // One fixed value in place of the caller's extents, which cannot affect an unwrapped width,
    // lets a query after a resize reuse the layout.
    s.generationExtents = Vector2();
    Populate(text, s);
    return maxWidth_;
}

// Keeps the caller's width and horizontal mode, as they decide the number of lines. Best fit is
// off, so the height is that of fontSize.
float TextGenerator::GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    Populate(text, s);
    return blockHeight_;
}

}  // namespace engine
