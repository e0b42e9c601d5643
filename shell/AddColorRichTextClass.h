#pragma once
#include <cstdint>
#include <string>

// Rich-text colour names; the enumerator's name, exactly as spelled, goes into the colour tag.
enum class ColorEnum : int32_t {
    aqua,
    black,
    blue,
    brown,
    cyan,
    darkblue,
    fuchsia,
    green,
    grey,
    lightblue,
    lime,
    magenta,
    maroon,
    navy,
    olive,
    orange,
    purple,
    red,
    silver,
    teal,
    white,
    yellow,
};

// The enumerator's name ("red"); "" for a value outside the enumeration.
const char* ColorEnumName(ColorEnum color);

// Wraps text in the rich-text colour tags the console shows.
class AddColorRichTextClass {
  public:
    // "<color=red>text</color>".
    static std::string AddColorRichText(const std::string& strIn, ColorEnum color);
    // "<color=#rrggbbaa>text</color>": each channel times 255, truncated toward zero, as at least
    // two lower-case hexadecimal digits.
    static std::string AddColorRichText(const std::string& strIn, float r, float g, float b, float a);
    // Any colour value with float channels r, g, b, a.
    template <class C>
    requires requires(const C& c) { float(c.r) + float(c.g) + float(c.b) + float(c.a); }
    static std::string AddColorRichText(const std::string& strIn, const C& color) {
        return AddColorRichText(strIn, float(color.r), float(color.g), float(color.b), float(color.a));
    }
};
