/*
 * Checks the character conversions that WordHelper applies to text and the Dict tables of
 * ideographs, with single characters chosen at the edges of each range. A character outside a
 * conversion's range must come back unchanged. The two digit conversions cover different symbols,
 * so their expectations are not interchangeable.
 */
#include <gtest/gtest.h>

#include "config/filters/Dict.h"
#include "config/filters/WordHelper.h"

using Quorin::Dict;
using Quorin::WordHelper;

// 0x9FA6 and 0xFF5F lie just past the ideographs and the full-width forms, so both stay as they
// are. ❸ becomes a digit here, but ③ and ⑵ do not.
TEST(WordHelperTest, ToSenseWordFoldsCaseWidthDigitSymbolsAndScript) {
    const std::vector<std::pair<char16_t, char16_t>> cases = {
        {u'A', u'a'},   {u'z', u'z'},     {u'Ａ', u'a'},  {u'ａ', u'a'},    {0xFF00, u' '}, {u'！', u'!'},
        {u'❸', u'3'},   {u'⓪', u'0'},     {u'➀', u'1'},   {u'➒', u'9'},     {u'㈨', u'9'},  {u'③', u'③'},
        {u'⑵', u'⑵'},   {u'⒐', u'⒐'},     {u'㊂', u'㊂'}, {u'國', u'国'},   {u'萬', u'万'}, {u'丟', u'丢'},
        {u'国', u'国'}, {0x9FA6, 0x9FA6}, {u'@', u'@'},   {0xFF5F, 0xFF5F},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(WordHelper::ToSenseWord(in), out) << std::hex << int(in);
    EXPECT_EQ(WordHelper::ToSenseIllegalWords(u"ＡB國❸"), u"ab国3");
}

TEST(WordHelperTest, NontextIsWhatIsNotLetterDigitSpaceOrIdeographAfterFolding) {
    EXPECT_FALSE(WordHelper::HasNontext(u"abc123"));
    EXPECT_FALSE(WordHelper::HasNontext(u""));
    EXPECT_FALSE(WordHelper::HasNontext(u"ABC 中文"));
    EXPECT_TRUE(WordHelper::HasNontext(u"abc!"));
    EXPECT_TRUE(WordHelper::HasNontext(u"ABC!"));
    // A rejected character is replaced by U+0001 rather than removed, so the text keeps its length
    // and positions.
    EXPECT_EQ(WordHelper::RemoveNontext(u"a!b"), std::u16string(u"a\u0001b"));
    EXPECT_EQ(WordHelper::RemoveNontext(u"A國"), u"A國");  // kept unfolded
}

TEST(WordHelperTest, WidthScriptAndDigitConversions) {
    std::u16string ascii;
    for (char16_t c = 0x20; c <= 0x7E; ++c)
        ascii += c;
    EXPECT_EQ(WordHelper::ToSBC(u" !A"), u"\u3000！Ａ");
    // All 95 printable ASCII characters must survive the way to full width and back, including the
    // space, which travels as U+3000.
    EXPECT_EQ(WordHelper::ToDBC(WordHelper::ToSBC(ascii)), ascii);
    // ToDBC leaves 0xFF00 alone, whereas ToSenseWord turns it into a space.
    EXPECT_EQ(WordHelper::ToDBC(std::u16string(1, 0xFF00)), std::u16string(1, 0xFF00));

    EXPECT_EQ(WordHelper::ToTraditionalChinese(u"万个国爱龙并一a"), u"萬個國愛龍并一a");
    EXPECT_EQ(WordHelper::ToSimplifiedChinese(u"萬國丟a"), u"万国丢a");
    // Unlike ToSenseWord, this converts ① and ⑵ too, but ㊀ stays.
    EXPECT_EQ(WordHelper::TransitionToNumberString(u"①⑵❸㊀x"), u"123㊀x");
}

TEST(DictTest, LookupsAnswerTheirTablesAndTheTablesHaveOneEntryPerIdeograph) {
    // 20,902 entries cover 0x4E00 to 0x9FA5, one for each ideograph, so a character's index is its
    // code minus 0x4E00.
    EXPECT_EQ(Dict::Simplified.size(), 20902u);
    EXPECT_EQ(Dict::Traditional.size(), 20902u);
    EXPECT_EQ(Dict::strChineseFirstPY.size(), 20902u);
    EXPECT_EQ(Dict::nums1.size(), 73u);
    EXPECT_EQ(Dict::nums2, u"0123456789123456789123456789123456789123456789123456789123456789");

    // This lookup answers 万 for 萬 and the next one the reverse, so choose between them by these
    // results and not by name.
    EXPECT_EQ(Dict::SimplifiedToTraditional(u'萬'), u'万');
    EXPECT_EQ(Dict::TraditionalToSimplified(u'万'), u'萬');
    EXPECT_EQ(Dict::SimplifiedToTraditional(u'a'), u'a');
    EXPECT_EQ(Dict::GetFirstPinYin(u'中'), u'Z');
    EXPECT_EQ(Dict::GetFirstPinYin(u'爱'), u'A');
    EXPECT_EQ(Dict::GetFirstPinYin(u'一'), u'Y');
    EXPECT_EQ(Dict::GetFirstPinYin(u'龙'), u'L');
    EXPECT_EQ(Dict::GetFirstPinYin(u'a'), u'a');
    // Its index would be 20,902, the first one past the table, so the character itself is
    // returned.
    EXPECT_EQ(Dict::GetFirstPinYin(0x9FA6), 0x9FA6);
    for (char16_t letter : Dict::strChineseFirstPY)
        ASSERT_TRUE(letter >= u'A' && letter <= u'Z' && letter != u'I' && letter != u'V');
}
