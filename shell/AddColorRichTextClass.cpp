#include "shell/AddColorRichTextClass.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "engine/text/Format.h"

namespace {
constexpr const char* kColorNames[] = {
    "aqua",   "black",     "blue",   "brown",   "cyan",   "darkblue", "fuchsia", "green",
    "grey",   "lightblue", "lime",   "magenta", "maroon", "navy",     "olive",   "orange",
    "purple", "red",       "silver", "teal",    "white",  "yellow",
};

// Channel times 255 in single precision, truncated toward zero to a 32-bit integer and printed as
// its two's-complement bits (a negative channel gives "ffffff81"). Values a 32-bit integer cannot
// hold (and NaN) give the integer minimum, as the usual hardware conversion does, instead of
// undefined behaviour.
uint32_t Channel(float c) {
    float scaled = c * 255.0f;
    int32_t v = std::isnan(scaled) || scaled >= 2147483648.0f || scaled < -2147483648.0f
                    ? std::numeric_limits<int32_t>::min()
                    : static_cast<int32_t>(scaled);
    return static_cast<uint32_t>(v);
}
}  // namespace

const char* ColorEnumName(ColorEnum color) {
    auto i = static_cast<size_t>(color);
    return i < std::size(kColorNames) ? kColorNames[i] : "";
}

std::string AddColorRichTextClass::AddColorRichText(const std::string& strIn, ColorEnum color) {
    return engine::Format("<color={0}>{1}</color>", {ColorEnumName(color), strIn});
}

std::string AddColorRichTextClass::AddColorRichText(const std::string& strIn, float r, float g, float b,
                                                    float a) {
    return engine::Format("<color=#{0:x2}{1:x2}{2:x2}{3:x2}>{4}</color>",
                          {Channel(r), Channel(g), Channel(b), Channel(a), strIn});
}
