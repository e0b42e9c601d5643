/*
 * Converts text between UTF-8 and UTF-16 both ways, and decodes and encodes whole texts by
 * encoding. Decoding takes a leading byte order mark off and reports it through the enum, while
 * encoding writes none, even for Utf8Bom.
 */
#include <gtest/gtest.h>

#include "engine/text/Utf.h"

using namespace engine;

TEST(Utf, RoundTripsAndCountsCodeUnits) {
    struct Case {
        std::string utf8;
        size_t units;
    } cases[] = {{"", 0},
                 {"abc", 3},
                 {"\xE4\xB8\xAD\xE6\x96\x87", 2},
                 {"\xF0\x9F\x98\x80", 2},
                 {std::string("a\0b", 3), 3}};
    for (auto& c : cases) {
        auto u16 = Utf8ToUtf16(c.utf8);
        EXPECT_EQ(u16.size(), c.units);
        // The count must agree with the real conversion: the four bytes F0 9F 98 80 need a
        // surrogate pair, so 2 units.
        EXPECT_EQ(Utf16Length(c.utf8), c.units);
        EXPECT_EQ(Utf16ToUtf8(u16), c.utf8);
    }
}

TEST(Utf, MalformedInputBecomesReplacement) {
    // The literal is split because a would otherwise be read as another hex digit of the escape.
    EXPECT_EQ(Utf8ToUtf16("\xFF"
                          "a"),
              std::u16string(u"\xFFFD"
                             "a"));
    // A cut-off sequence gives one U+FFFD for each of its two bytes.
    EXPECT_EQ(Utf8ToUtf16("\xE4\xB8"), std::u16string(u"\xFFFD\xFFFD"));
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Utf, DecodesByteOrderMarks) {
    TextEncoding e;
    EXPECT_EQ(DecodeText("\xEF\xBB\xBFhi", &e), "hi");
    EXPECT_EQ(e, TextEncoding::Utf8Bom);
    // The length is passed because the text holds zero bytes, where a plain C string would end.
    EXPECT_EQ(DecodeText(std::string("\xFF\xFEh\0i\0", 6), &e), "hi");
    EXPECT_EQ(e, TextEncoding::Utf16LE);
    EXPECT_EQ(DecodeText(std::string("\xFE\xFF\0h\0i", 6), &e), "hi");
    EXPECT_EQ(e, TextEncoding::Utf16BE);
    EXPECT_EQ(DecodeText("plain", &e), "plain");
    EXPECT_EQ(e, TextEncoding::Utf8);
}

TEST(Utf, EncodesWithoutMarks) {
    EXPECT_EQ(EncodeText("h\xE4\xB8\xAD", TextEncoding::Utf8), "h\xE4\xB8\xAD");
    EXPECT_EQ(EncodeText("h\xE4\xB8\xAD", TextEncoding::Utf8Bom), "h\xE4\xB8\xAD");
    EXPECT_EQ(EncodeText("h\xE4\xB8\xAD", TextEncoding::Utf16LE), std::string("h\0\x2D\x4E", 4));
    EXPECT_EQ(EncodeText("h\xF0\x9F\x98\x80", TextEncoding::Utf16BE), std::string("\0h\xD8\x3D\xDE\x00", 6));
}
