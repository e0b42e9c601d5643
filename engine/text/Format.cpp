/*
 * Turns composite format strings and typed arguments into text. TryFormat scans the format, copies
 * literal text and passes an item's argument and specifier to FormatValue, which sends dates to
 * DateTime and numbers to FormatNumber. A letter with up to two digits then goes to
 * FormatStandard, while other specifiers take the custom path, which picks and scans a section
 * before writing it. Digits are extracted into DecimalDigits, rounded in decimal by RoundDigits
 * and only then written, so the writers expect digits that are already rounded. Errors come back
 * as false with a message, which Format turns into an exception.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/text/Utf.h"

// Numbers follow the invariant culture: "." before decimals, "," between groups of three, "-" for
// negatives, "NaN" / "Infinity" / "-Infinity" for the special values.
//
// Rounding: fixed, number, percent, exponent and custom formats round half away from zero on the
// decimal digits of the value ("{0:0}" of 2.5 is "3", of -2.5 is "-3"), as the original formatter
// did. A double's digits for the standard formats are its shortest round-trip digits; custom
// formats first take 15 significant digits (7 for a float), so 0.1 + 0.2 shows as 0.3 there. A
// value that rounds to zero is written without a minus sign.

namespace engine {
namespace {

// Only quoted in the error text. The limit itself comes from the length check on the specifier in
// FormatNumber, so the two have to change together.
constexpr int kMaxPrecision = 99;
// Parsed numbers are clamped to these limits after each digit, which keeps the next "times ten
// plus digit" step well inside an int however many digits the format holds.
constexpr int kIndexLimit = 1'000'000;
constexpr int kWidthLimit = 1'000'000;

// value = 0.d1 d2 d3 ... x 10^scale. digits has no leading or trailing zeros and is empty for zero.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int scale = 0;

    // Reading past the end gives '\0', which is below every digit. Callers can therefore use the
    // result both as a test for "a digit is left" and in a comparison such as >= '5' without
    // checking the length first.
    char At(size_t i) const { return i < digits.size() ? digits[i] : '\0'; }
};

// The scale is taken before the trailing zeros are dropped, so they stay recoverable: 1200 becomes
// digits "12" with scale 4, which reads as 0.12 x 10^4. Zero returns early with no digits and
// scale 0, the form that the other functions test for.
DecimalDigits FromMagnitude(uint64_t magnitude, bool negative) {
    DecimalDigits d;
    d.negative = negative;
    if (magnitude == 0) return d;
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    d.digits.assign(buffer, result.ptr);
    d.scale = static_cast<int>(d.digits.size());
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// significant == 0 takes the shortest round-trip digits.
DecimalDigits FromFloating(double value, bool isFloat, int significant) {
    DecimalDigits d;
    // Negative zero comes back with the sign set and no digits. RoundDigits and
    // ChooseCustomSection clear that sign; a path that does neither keeps it.
    d.negative = std::signbit(value);
    if (value == 0) return d;
    char buffer[64];
    std::to_chars_result result;
    if (isFloat) {
        // A float was widened to double when it was stored, so narrowing it again is exact.
        // Converting it as a float is what yields "0.1" for 0.1f, rather than the longer digits of
        // the widened double.
        const float f = static_cast<float>(value);
        result = significant > 0
                     ? std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::scientific,
                                     significant - 1)
                     : std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::scientific);
    } else {
        result = significant > 0
                     ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                     significant - 1)
                     : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    }
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');
    // The text looks like "-1.25e-03". Taking only the digit characters drops the sign, which is
    // already recorded, and the point.
    for (char ch : text.substr(0, e)) {
        if (ch >= '0' && ch <= '9') d.digits += ch;
    }
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    // from_chars accepts a leading "-" but not a "+", and to_chars writes the plus for exponents
    // of zero and above.
    if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // Scientific text has one digit before the point, while DecimalDigits has none, hence the
    // extra one: 0.00125 is "1.25e-03", giving digits "125" and scale -2.
    d.scale = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Keeps the first pos digits, rounding half away from zero on the next one.
void RoundDigits(DecimalDigits& d, int pos) {
    // pos may be negative or lie past the last digit. A negative pos leaves i at 0 and fails the
    // equality test below, so the value becomes zero. With pos past the end no rounding takes
    // place, since there is no next digit to look at.
    size_t i = 0;
    while (static_cast<int>(i) < pos && i < d.digits.size())
        ++i;
    if (static_cast<int>(i) == pos && d.At(i) >= '5') {
        // Nines that would carry are dropped instead of being turned into zeros, which also keeps
        // the digits free of trailing zeros: "1299" cut to three digits becomes "13" with the same
        // scale.
        while (i > 0 && d.digits[i - 1] == '9')
            --i;
        if (i > 0) {
            ++d.digits[i - 1];
        } else {
            // The carry ran off the front, so the number gains a place: 9.99 to one decimal has
            // digits "999", scale 1 and pos 2, and becomes "1" with scale 2, that is 10. The same
            // branch rounds 0.5 at pos 0 up to 1.
            ++d.scale;
            d.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && d.digits[i - 1] == '0')
            --i;
    }
    d.digits.resize(i);
    // Nothing is left, so the value takes the normal form of zero. Clearing the sign here is what
    // keeps "-0.00" from appearing when -0.001 is written with two decimals.
    if (i == 0) {
        d.scale = 0;
        d.negative = false;
    }
}

// minDigits pads with zeros but never cuts: 5 with two digits and a plus sign gives "E+05", and
// 123 stays "E+123". The minus is written whatever positiveSign says.
void AppendExponent(std::string& out, int value, char letter, int minDigits, bool positiveSign) {
    out += letter;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (positiveSign) {
        out += '+';
    }
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

// Writes plain notation while the point lies within maxDigits places and at most three zeros
// follow it; otherwise it uses an exponent. 0.0001 has scale -3 and stays plain, 0.00001 has scale
// -4 and becomes "1E-05". The sign is left to the caller.
void AppendGeneral(std::string& out, const DecimalDigits& d, int maxDigits, char exponentLetter) {
    int digPos = d.scale;
    bool scientific = false;
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    size_t ci = 0;
    if (digPos > 0) {
        do {
            // Once the stored digits run out, zeros fill the places up to the point, restoring the
            // trailing zeros that DecimalDigits drops.
            out += ci < d.digits.size() ? d.digits[ci++] : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    // After the loop above digPos is 0, so a negative value here can only come from a number below
    // 0.1. It then counts the zeros between the point and the first digit.
    if (ci < d.digits.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos)
            out += '0';
        out.append(d.digits, ci);
    }
    if (scientific) AppendExponent(out, d.scale - 1, exponentLetter, 2, true);
}

// Expects d to be rounded to precision decimals already; further digits would simply be cut off.
// The sign is left to the caller. A number below one still gets a "0" before the point.
void AppendFixed(std::string& out, const DecimalDigits& d, int precision, bool grouping) {
    int digPos = d.scale;
    size_t ci = 0;
    if (digPos > 0) {
        std::string whole;
        for (int k = 0; k < digPos; ++k)
            whole += ci < d.digits.size() ? d.digits[ci++] : '0';
        if (grouping) {
            for (size_t k = 0; k < whole.size(); ++k) {
                // A comma goes where the count of digits still to come is a multiple of three: in
                // "1234567" that is before k = 1 (six left) and k = 4 (three left), giving
                // "1,234,567".
                if (k > 0 && (whole.size() - k) % 3 == 0) out += ',';
                out += whole[k];
            }
        } else {
            out += whole;
        }
    } else {
        out += '0';
    }
    if (precision > 0) {
        out += '.';
        // A negative scale means zeros right after the point. 0.005 has digits "5" and scale -2,
        // so with precision 3 two zeros are written and one place remains for the 5. The cap at
        // precision matters when the number is smaller than the places shown.
        if (digPos < 0) {
            const int zeros = std::min(-digPos, precision);
            out.append(static_cast<size_t>(zeros), '0');
            precision -= zeros;
        }
        for (; precision > 0; --precision)
            out += ci < d.digits.size() ? d.digits[ci++] : '0';
    }
}

void AppendScientific(std::string& out, const DecimalDigits& d, int precision, char letter) {
    out += d.digits.empty() ? '0' : d.digits[0];
    if (precision > 0) {
        out += '.';
        for (int k = 1; k <= precision; ++k)
            out += d.At(static_cast<size_t>(k)) ? d.digits[k] : '0';
    }
    // The exponent is scale - 1 because one digit stands before the point. Zero has scale 0 and
    // would otherwise show an exponent of -1. At least three exponent digits are written, as in
    // "1.5E+003".
    AppendExponent(out, d.digits.empty() ? 0 : d.scale - 1, letter, 3, true);
}

// Start of the section (0 positive, 1 negative, 2 zero) of a custom format, or of the first
// section when that one is missing or empty.
size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        // Quoted and escaped characters are skipped here so that a ';' inside them does not split
        // the format. ScanCustomSection and WriteCustomSection read quotes and escapes the same
        // way, and all three have to agree.
        if (ch == '\'' || ch == '"') {
            while (src < format.size() && format[src++] != ch) {
            }
        } else if (ch == '\\') {
            if (src < format.size()) ++src;
        } else if (ch == ';') {
            if (--section != 0) continue;
            // In "0;;zero" the negative section is empty, so a negative number gets offset 0, the
            // first section. Offset 0 also tells WriteCustomSection to add the minus itself; a
            // section of its own for negatives has to spell out any sign.
            if (src < format.size() && format[src] != ';') return src;
            return 0;
        }
    }
    return 0;
}

// What the placeholders of one section of a custom format ask for.
struct CustomSection {
    int digitCount = 0;           // digit placeholders ('#' and '0')
    int decimalPos = -1;          // placeholders before the point
    int firstDigit = 0x7FFFFFFF;  // the first '0', counted in placeholders
    int lastDigit = 0;            // placeholders up to the last '0'
    int thousandPos = -1, thousandCount = 0;
    int scaleAdjust = 0;  // powers of ten: '%' multiplies, commas before the point divide
    bool scientific = false, thousandSeps = false;
};

// Reads one section without writing anything. For "#,##0.00" it finds digitCount 6, decimalPos 4,
// firstDigit 3, lastDigit 6 and thousandPos 1; as that comma is not next to the point, it asks for
// group separators.
CustomSection ScanCustomSection(std::string_view format, size_t section) {
    CustomSection c;
    size_t src = section;
    while (src < format.size()) {
        const char ch = format[src++];
        if (ch == ';') break;
        switch (ch) {
            case '#':
                ++c.digitCount;
                break;
            case '0':
                if (c.firstDigit == 0x7FFFFFFF) c.firstDigit = c.digitCount;
                ++c.digitCount;
                c.lastDigit = c.digitCount;
                break;
            case '.':
                if (c.decimalPos < 0) c.decimalPos = c.digitCount;
                break;
            case ',':
                // Commas before the first placeholder or after the point have no effect. For the
                // rest the meaning depends on what follows, so only the position and the length of
                // the run are kept until the end of the section.
                if (c.digitCount > 0 && c.decimalPos < 0) {
                    if (c.thousandPos >= 0) {
                        // Another comma at the same placeholder extends the run: "0,," ends with a
                        // count of 2 and a scaleAdjust of -6, so 1234567 shows as "1". A comma at
                        // a later placeholder proves that the earlier one was a group separator.
                        if (c.thousandPos == c.digitCount) {
                            ++c.thousandCount;
                            break;
                        }
                        c.thousandSeps = true;
                    }
                    c.thousandPos = c.digitCount;
                    c.thousandCount = 1;
                }
                break;
            case '%':
                c.scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size()) ++src;
                break;
            case 'E':
            case 'e':
                // An exponent needs at least one '0', with or without a sign before it; otherwise
                // the letter is plain text. The zeros are skipped here so that they do not count
                // as digit placeholders.
                if ((src < format.size() && format[src] == '0') ||
                    (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                     format[src + 1] == '0')) {
                    while (++src < format.size() && format[src] == '0') {
                    }
                    c.scientific = true;
                }
                break;
            default:
                break;
        }
    }
    if (c.decimalPos < 0) c.decimalPos = c.digitCount;
    if (c.thousandPos >= 0) {
        // Commas right before the point (or the end) divide by a thousand each.
        if (c.thousandPos == c.decimalPos)
            c.scaleAdjust -= c.thousandCount * 3;
        else
            c.thousandSeps = true;
    }
    return c;
}

// The section that writes the number, with the number scaled and rounded for it: a number that
// rounds to zero is written by the zero section (or the first).
size_t ChooseCustomSection(std::string_view format, DecimalDigits& number, CustomSection& c) {
    // Zero is tested before the sign, so a negative zero takes the zero section.
    size_t section = FindSection(format, number.digits.empty() ? 2 : number.negative ? 1 : 0);
    while (true) {
        c = ScanCustomSection(format, section);
        if (number.digits.empty()) {
            number.negative = false;
            number.scale = 0;
            return section;
        }
        // This runs at most once per number, because the loop only repeats after the digits have
        // become empty, and that case returns above.
        number.scale += c.scaleAdjust;
        // In plain notation the digits kept are those before the point plus the decimal
        // placeholders: 12.345 with "0.00" has scale 2 and keeps 2 + 3 - 1 = 4 digits. With an
        // exponent every placeholder takes one significant digit, wherever the point is.
        const int pos = c.scientific ? c.digitCount : number.scale + c.digitCount - c.decimalPos;
        RoundDigits(number, pos);
        if (!number.digits.empty()) return section;
        // With "0;-0;none" the value -0.4 starts in the negative section, rounds to nothing and
        // moves on to "none". If the zero section is the one just used, it is kept, which also
        // ends the loop.
        const size_t zeroSection = FindSection(format, 2);
        if (zeroSection == section) return section;
        section = zeroSection;
    }
}

// Writes the number through the section's characters: placeholders, point, separators, quoted
// and escaped text, the exponent.
std::string WriteCustomSection(std::string_view format, size_t section, const DecimalDigits& number,
                               CustomSection c) {
    // Both are now measured from the point: firstDigit is the least number of whole digits, and
    // lastDigit is minus the number of required decimals. "#,##0.00" gives 1 and -2.
    const int firstDigit = c.firstDigit < c.decimalPos ? c.decimalPos - c.firstDigit : 0;
    const int lastDigit = c.lastDigit > c.decimalPos ? c.decimalPos - c.lastDigit : 0;
    const int decimalPos = c.decimalPos;
    bool scientific = c.scientific;
    int digPos = 0, adjust = 0;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos counts the whole digits still to come and goes below zero within the decimals.
        // adjust compares the number with the placeholders: above zero there are more whole digits
        // than placeholders, below zero that many leading placeholders have no digit.
        digPos = std::max(number.scale, decimalPos);
        adjust = number.scale - decimalPos;
    }

    // Positions (counted in digits from the point) after which a group separator follows.
    std::vector<int> separators;
    if (c.thousandSeps) {
        // This sum is the number of whole digits the value really has. Taking the larger of it and
        // firstDigit puts separators into zero padding too, so 5 with "0,000" gives "0,005".
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = std::max(firstDigit, totalDigits);
        for (int group = 3; group < numDigits; group += 3)
            separators.push_back(group);
    }
    int separatorIndex = static_cast<int>(separators.size()) - 1;
    auto appendSeparator = [&](std::string& out) {
        // Called after a digit is written and before digPos drops, hence the + 1. Separators are
        // used up from the largest position down, that is from left to right in the output.
        if (c.thousandSeps && digPos > 1 && separatorIndex >= 0 && digPos == separators[separatorIndex] + 1) {
            out += ',';
            --separatorIndex;
        }
    };

    std::string out;
    // Only the first section gets an automatic minus. A scale of 0 is left to the end of the
    // function.
    if (number.negative && section == 0 && number.scale != 0) out += '-';
    bool decimalWritten = false;
    size_t cur = 0;
    size_t src = section;
    while (src < format.size()) {
        char ch = format[src++];
        if (ch == ';') break;
        // 1234567 with "#,##0" has scale 7 against 4 placeholders, so three digits come out at the
        // first '#'. The point is included in the test because a format such as ".00" has no
        // placeholder before it: 12.5 must still write "12" first.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // Digits beyond the placeholders all come out at the first one.
            while (adjust > 0) {
                out += number.At(cur) ? number.digits[cur++] : '0';
                appendSeparator(out);
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit = '\0';
                // The placeholder stands to the left of the number's first digit. It writes a zero
                // only from the first '0' onwards: 5 gives "005" with "000" and "5" with "##0".
                if (adjust < 0) {
                    ++adjust;
                    digit = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // When the digits run out, a zero is still due before the point or up to the
                    // last required decimal. So 1200 gets its zeros back even with '#', and 3.5
                    // with "0.00##" stops at "3.50".
                    digit = number.At(cur) ? number.digits[cur++] : digPos > lastDigit ? '0' : '\0';
                }
                if (digit != '\0') {
                    out += digit;
                    appendSeparator(out);
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point appears if decimals are required, or if optional ones have a digit to
                // show: "0.##" writes 3 as "3" and 3.5 as "3.5".
                if (lastDigit < 0 || (decimalPos < c.digitCount && number.At(cur))) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case '%':
                out += '%';
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch)
                    out += format[src++];
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) out += format[src++];
                break;
            case 'E':
            case 'e': {
                // Without an exponent, or after it has been written, the letter is text. Its sign
                // and zeros are copied along with it so that the zeros are not taken for
                // placeholders.
                if (!scientific) {
                    out += ch;
                    if (src < format.size()) {
                        if (format[src] == '+' || format[src] == '-') out += format[src++];
                        while (src < format.size() && format[src] == '0')
                            out += format[src++];
                    }
                    break;
                }
                bool positiveSign = false;
                int zeros = 0;
                // The two accepted forms leave src on the character before the remaining zeros to
                // count: on the first '0', already counted, or on the sign. The increment in the
                // loop below then steps over it.
                if (src < format.size() && format[src] == '0') {
                    ++zeros;
                } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                    positiveSign = true;
                } else if (!(src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0')) {
                    out += ch;
                    break;
                }
                while (++src < format.size() && format[src] == '0')
                    ++zeros;
                // The whole-digit placeholders take decimalPos digits off the power: 1234 with
                // "0.0E+00" is rounded to digits "12" at scale 4, so the exponent is 4 - 1 and the
                // text is "1.2E+03".
                const int exponent = number.digits.empty() ? 0 : number.scale - decimalPos;
                AppendExponent(out, exponent, ch, std::min(zeros, 10), positiveSign);
                scientific = false;
                break;
            }
            default:
                out += ch;
                break;
        }
    }
    // Scale 0 covers values from 0.1 up to one. Their minus is put in front only if the section
    // wrote something, so it never stands alone.
    if (number.negative && section == 0 && number.scale == 0 && !out.empty()) out.insert(out.begin(), '-');
    return out;
}

// The custom numeric format ("0.00", "#,##0", "0%", "0.0E+00", sections split by ";").
std::string FormatCustomNumber(DecimalDigits number, std::string_view format) {
    // number is passed by value because choosing the section scales and rounds it in place, and
    // the writer needs that changed copy together with the scan result.
    CustomSection c;
    const size_t section = ChooseCustomSection(format, number, c);
    return WriteCustomSection(format, section, number, c);
}

// Numeric argument in one of three forms; kind tells which of i, u and d holds the value, and
// isFloat only matters for Floating.
struct Number {
    enum class Kind { Signed, Unsigned, Floating };
    Kind kind = Kind::Signed;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
    bool isFloat = false;

    bool IsFloating() const { return kind == Kind::Floating; }
    bool IsNegative() const {
        return kind == Kind::Signed ? i < 0 : kind == Kind::Floating && std::signbit(d);
    }
    uint64_t Magnitude() const {
        if (kind == Kind::Unsigned) return u;
        // Negating in unsigned arithmetic also covers the smallest int64_t, whose magnitude 2^63
        // does not fit the signed type.
        return i < 0 ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
    }
    // significant == 0: shortest digits of a floating value.
    DecimalDigits Digits(int significant) const {
        if (IsFloating()) return FromFloating(d, isFloat, significant);
        return FromMagnitude(Magnitude(), IsNegative());
    }
};

const char* SpecialText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// The digit count can raise the limit above 15: 1234567890123456 needs 16 digits and has scale 16,
// so it prints in full, while 10^15 has one digit and scale 16 and prints as "1E+15".
void AppendDefaultFloating(std::string& out, double value, bool isFloat, char exponentLetter) {
    if (!std::isfinite(value)) {
        out += SpecialText(value);
        return;
    }
    const DecimalDigits d = FromFloating(value, isFloat, 0);
    if (d.negative) out += '-';
    // Whole numbers up to 15 digits (7 for a float) print in full, larger ones with an exponent.
    AppendGeneral(out, d, std::max(static_cast<int>(d.digits.size()), isFloat ? 7 : 15), exponentLetter);
}

void AppendInteger(std::string& out, const Number& n) {
    if (n.IsNegative()) out += '-';
    out += std::to_string(n.Magnitude());
}

// A precision of -1 means that none was given, and each specifier then applies its own default.
// letter must be an ASCII letter, as clearing bit 0x20 is the whole upper-case conversion; its
// original case still decides the case of hexadecimal digits and of the exponent letter.
bool FormatStandard(const Number& n, char letter, int precision, std::string& out, std::string& error) {
    const char upper = static_cast<char>(letter & ~0x20);
    auto invalid = [&] {
        error = std::string("format specifier \"") + letter + "\" does not apply to " +
                (n.IsFloating() ? "a floating-point number" : "an integer");
        return false;
    };
    switch (upper) {
        case 'D': {
            if (n.IsFloating()) return invalid();
            const std::string digits = std::to_string(n.Magnitude());
            if (n.IsNegative()) out += '-';
            // The sign does not count towards the precision: -42 with "D5" is "-00042".
            if (static_cast<int>(digits.size()) < precision)
                out.append(static_cast<size_t>(precision) - digits.size(), '0');
            out += digits;
            return true;
        }
        case 'X': {
            if (n.IsFloating()) return invalid();
            uint64_t bits = n.kind == Number::Kind::Unsigned ? n.u : static_cast<uint64_t>(n.i);
            // A negative value that fits 32 bits shows its 32-bit two's complement.
            if (n.kind == Number::Kind::Signed && n.i < 0 && n.i >= INT32_MIN) bits &= 0xFFFF'FFFFu;
            char buffer[20];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
            std::string digits(buffer, result.ptr);
            if (letter == 'X') std::transform(digits.begin(), digits.end(), digits.begin(), ::toupper);
            if (static_cast<int>(digits.size()) < precision)
                out.append(static_cast<size_t>(precision) - digits.size(), '0');
            out += digits;
            return true;
        }
        case 'R':
            if (!n.IsFloating()) return invalid();
            AppendDefaultFloating(out, n.d, n.isFloat, 'E');
            return true;
        case 'G':
        case 'F':
        case 'N':
        case 'E':
        case 'P':
            break;
        default:
            error = std::string("unknown format specifier \"") + letter + "\"";
            return false;
    }
    if (n.IsFloating() && !std::isfinite(n.d)) {
        out += SpecialText(n.d);
        return true;
    }
    // Shifts 'G' to 'E' and 'g' to 'e', so the exponent follows the case of the specifier. The
    // value is only used for G.
    const char exponentLetter = static_cast<char>(letter - ('G' - 'E'));
    if (upper == 'G') {
        if (precision <= 0) {
            if (n.IsFloating())
                AppendDefaultFloating(out, n.d, n.isFloat, exponentLetter);
            else
                AppendInteger(out, n);
            return true;
        }
        DecimalDigits d = n.Digits(0);
        // The precision counts significant digits and also sets where the exponent starts: 1234.5
        // with "G3" becomes "123" at scale 4, which is above 3, so it prints as "1.23E+03".
        RoundDigits(d, precision);
        if (d.negative) out += '-';
        AppendGeneral(out, d, precision, exponentLetter);
        return true;
    }
    DecimalDigits d = n.Digits(0);
    switch (upper) {
        case 'F':
        case 'N':
            if (precision < 0) precision = 2;
            // Scale plus precision is the number of digits up to the last decimal shown. 1.005
            // with "F2" has digits "1005" and scale 1, keeps three and rounds up on the 5 to
            // "1.01". The sign may only be read after this call, since it can clear it.
            RoundDigits(d, d.scale + precision);
            if (d.negative) out += '-';
            AppendFixed(out, d, precision, upper == 'N');
            return true;
        case 'E':
            if (precision < 0) precision = 6;
            RoundDigits(d, precision + 1);
            if (d.negative) out += '-';
            AppendScientific(out, d, precision, letter);
            return true;
        default:  // 'P'
            if (precision < 0) precision = 2;
            // Moving the scale by two multiplies by 100 without floating-point error: 0.125 with
            // "P1" goes from scale 0 to 2 and prints "12.5 %".
            if (!d.digits.empty()) d.scale += 2;
            RoundDigits(d, d.scale + precision);
            if (d.negative) out += '-';
            AppendFixed(out, d, precision, true);
            out += " %";
            return true;
    }
}

bool IsAsciiLetter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}
bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// spec must not be empty, as its first character is read at once; FormatValue handles the empty
// case before it gets here.
bool FormatNumber(const Number& n, std::string_view spec, std::string& out, std::string& error) {
    // A letter and at most two digits is a standard format; anything else is custom.
    if (IsAsciiLetter(spec[0]) && std::all_of(spec.begin() + 1, spec.end(), IsDigit)) {
        if (spec.size() > 3) {
            error = "precision of \"" + std::string(spec) + "\" exceeds " + std::to_string(kMaxPrecision);
            return false;
        }
        int precision = -1;
        if (spec.size() > 1) std::from_chars(spec.data() + 1, spec.data() + spec.size(), precision);
        return FormatStandard(n, spec[0], precision, out, error);
    }
    // A custom format has no digits to lay out for NaN or an infinity, so the fixed text replaces
    // the whole section, including its literal text.
    if (n.IsFloating() && !std::isfinite(n.d)) {
        out += SpecialText(n.d);
        return true;
    }
    out += FormatCustomNumber(n.Digits(n.IsFloating() ? (n.isFloat ? 7 : 15) : 0), spec);
    return true;
}

// An empty specifier, as in "{0}" or "{0:}", gives the default text. On failure error is set and
// false returned; the date text goes through its own string, so out only receives it on success.
bool FormatValue(const FormatArg& arg, std::string_view spec, std::string& out, std::string& error) {
    if (spec.empty()) {
        out += ToText(arg);
        return true;
    }
    const FormatArg::Value& value = arg.value();
    if (const auto* dateTime = std::get_if<DateTime>(&value)) {
        std::string text;
        if (!dateTime->TryToString(spec, text)) {
            error = "malformed date-time format \"" + std::string(spec) + "\"";
            return false;
        }
        out += text;
        return true;
    }
    Number n;
    if (const auto* i = std::get_if<int64_t>(&value)) {
        n.kind = Number::Kind::Signed;
        n.i = *i;
    } else if (const auto* u = std::get_if<uint64_t>(&value)) {
        n.kind = Number::Kind::Unsigned;
        n.u = *u;
    } else if (const auto* d = std::get_if<double>(&value)) {
        n.kind = Number::Kind::Floating;
        n.d = *d;
        n.isFloat = arg.isFloat();
    } else {
        // Texts, booleans and null take no format.
        out += ToText(arg);
        return true;
    }
    return FormatNumber(n, spec, out, error);
}

}  // namespace

std::string ToText(const FormatArg& arg) {
    struct Visitor {
        bool isFloat;
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(uint64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            std::string out;
            AppendDefaultFloating(out, v, isFloat, 'E');
            return out;
        }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const DateTime& v) const { return v.ToString(); }
    };
    return std::visit(Visitor{arg.isFloat()}, arg.value());
}

// format must not view the storage of out, which is cleared first and grows while format is still
// being read. After a failure out is empty, never half written.
bool TryFormat(std::string_view format, std::span<const FormatArg> args, std::string& out,
               std::string* error) {
    out.clear();
    auto fail = [&](const std::string& message) {
        if (error != nullptr) *error = "invalid format \"" + std::string(format) + "\": " + message;
        out.clear();
        return false;
    };
    const size_t len = format.size();
    size_t pos = 0;
    while (true) {
        while (pos < len) {
            const char ch = format[pos++];
            if (ch == '}') {
                if (pos < len && format[pos] == '}') {
                    ++pos;
                } else {
                    return fail("unmatched '}' at offset " + std::to_string(pos - 1));
                }
            } else if (ch == '{') {
                if (pos < len && format[pos] == '{') {
                    ++pos;
                } else {
                    // Stepping back onto the brace keeps pos below len, so a lone '{' at the very
                    // end is reported as unmatched instead of being taken for the end of the text.
                    --pos;
                    break;
                }
            }
            out += ch;
        }
        if (pos == len) return true;

        const size_t open = pos++;
        auto unclosed = [&] { return fail("unmatched '{' at offset " + std::to_string(open)); };
        if (pos == len) return unclosed();
        // Blanks are accepted after the index and around the alignment, but not before the index,
        // so "{ 0}" fails here.
        if (!IsDigit(format[pos])) return fail("expected an argument index at offset " + std::to_string(pos));
        int index = 0;
        while (pos < len && IsDigit(format[pos]))
            index = std::min(index * 10 + (format[pos++] - '0'), kIndexLimit);
        while (pos < len && format[pos] == ' ')
            ++pos;

        bool leftAlign = false;
        int width = 0;
        if (pos < len && format[pos] == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ')
                ++pos;
            if (pos < len && format[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            if (pos == len) return unclosed();
            if (!IsDigit(format[pos])) return fail("expected an alignment at offset " + std::to_string(pos));
            while (pos < len && IsDigit(format[pos]))
                width = std::min(width * 10 + (format[pos++] - '0'), kWidthLimit);
            if (width >= kWidthLimit) return fail("alignment too large at offset " + std::to_string(open));
            while (pos < len && format[pos] == ' ')
                ++pos;
        }

        std::string_view spec;
        if (pos < len && format[pos] == ':') {
            const size_t start = ++pos;
            // The specifier runs to the first '}', even within quotes, and keeps its blanks.
            // Braces therefore cannot be part of a specifier.
            while (pos < len && format[pos] != '}') {
                if (format[pos] == '{')
                    return fail("'{' inside the format of the item at offset " + std::to_string(open));
                ++pos;
            }
            spec = format.substr(start, pos - start);
        }
        if (pos == len) return unclosed();
        if (format[pos] != '}')
            return fail("unexpected '" + std::string(1, format[pos]) + "' at offset " + std::to_string(pos));
        ++pos;

        // Checked only once the item has been read to its closing brace, so a syntax error in the
        // item is reported before a bad index.
        if (index >= static_cast<int>(args.size())) {
            return fail("argument index " + std::to_string(index) + " out of range (" +
                        std::to_string(args.size()) + " arguments)");
        }
        std::string text, itemError;
        if (!FormatValue(args[static_cast<size_t>(index)], spec, text, itemError)) return fail(itemError);
        // Padding counts UTF-16 code units, as the scripts count text length.
        const size_t length = Utf16Length(text);
        // Comparing first avoids an unsigned wrap when the text is longer than the width; such
        // text is written whole. "abc" with width 5 gets two blanks.
        const size_t padding = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
        if (!leftAlign) out.append(padding, ' ');
        out += text;
        if (leftAlign) out.append(padding, ' ');
    }
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out, error;
    if (!TryFormat(format, args, out, &error)) throw FormatError(error);
    return out;
}

// The span points into the list's own array, which lives until the end of the caller's full
// expression and so outlasts this call.
std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
    return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
}

}  // namespace engine
