/*
 * Checks trimming, splitting, ASCII case mapping and replacing on UTF-8 strings given as raw
 * bytes. Bytes outside ASCII must come through case mapping unchanged, and malformed sequences
 * must survive trimming.
 */
#include <gtest/gtest.h>

#include "engine/text/StringUtil.h"

using namespace engine;

// E3 80 80 is U+3000 and C2 A0 is U+00A0; both count as space at the ends.
TEST(StringUtil, TrimsAsciiAndUnicodeSpace) {
    struct Case {
        const char* text;
        const char* both;
        const char* start;
        const char* end;
    } cases[] = {
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\t\r\n x\n", "x", "x\n", "\t\r\n x"},
        {"\xE3\x80\x80\xE6\x96\x87\xC2\xA0", "\xE6\x96\x87", "\xE6\x96\x87\xC2\xA0",
         "\xE3\x80\x80\xE6\x96\x87"},
        {"", "", "", ""},
        {"   ", "", "", ""},
        {"\xFF \xE3\x80", "\xFF \xE3\x80", "\xFF \xE3\x80", "\xFF \xE3\x80"},  // malformed bytes stay
        {"\xC0\xA0x", "\xC0\xA0x", "\xC0\xA0x", "\xC0\xA0x"},  // an overlong space is no space
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trim(c.text), c.both) << c.text;
        EXPECT_EQ(TrimStart(c.text), c.start) << c.text;
        EXPECT_EQ(TrimEnd(c.text), c.end) << c.text;
    }
}

TEST(StringUtil, SplitKeepsEmptyPieces) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Split("a,,b", ','), (V{"a", "", "b"}));
    // Splitting gives one piece more than there are separators, so empty text gives one empty
    // piece.
    EXPECT_EQ(Split("", ','), (V{""}));
    EXPECT_EQ(Split(",a,", ','), (V{"", "a", ""}));
    EXPECT_EQ(Split("a/b", ','), (V{"a/b"}));
}

TEST(StringUtil, CaseAndReplace) {
    EXPECT_EQ(ToLowerAscii("AbC\xE4\xB8\xAD"), "abc\xE4\xB8\xAD");
    EXPECT_EQ(ToUpperAscii("aBc\xC3\xA9"), "ABC\xC3\xA9");
    EXPECT_EQ(ReplaceAll("a.b.c", ".", "/"), "a/b/c");
    // The scan goes left to right without overlap: the first two letters become b and one a is
    // left.
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    // Inserted text is not searched again, or this would never end.
    EXPECT_EQ(ReplaceAll("aXa", "a", "aa"), "aaXaa");
    EXPECT_EQ(ReplaceAll("x", "", "y"), "x");
    EXPECT_EQ(ReplaceAll("", "a", "b"), "");
}
