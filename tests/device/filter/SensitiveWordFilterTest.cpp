#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/tables/ConfigSource.h"
#include "device/filter/SensitiveWordFilter.h"
#include "engine/base/Log.h"
#include "support/ConfigTables.h"

namespace {

class SensitiveWordFilterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SensitiveWordFilter::ResetClassState();
        SetConfigSource(tables);
        tables->files["normal/BadWords"] = R"([["id","string"],[1,"bad"],[2,"坏人"]])";
        tables->files["normal/CodeRanges"] = R"([["id","from","to"],[1,"41","5A"],[2,"61","7a"]])";
    }
    void TearDown() override {
        SetConfigSource(nullptr);
        SensitiveWordFilter::ResetClassState();
    }
    SensitiveWordFilter& Filter() { return SensitiveWordFilter::GetInst(); }

    std::shared_ptr<testing_support::ConfigTables> tables = std::make_shared<testing_support::ConfigTables>();
    engine::LogCapture logs;
};

}  // namespace

TEST_F(SensitiveWordFilterTest, LoadsBothTablesAndAnswersTheThreeQuestions) {
    EXPECT_FALSE(Filter().Loaded());
    EXPECT_FALSE(Filter().IsValidName(u"Abc")) << "no filter loaded: a name check fails closed";
    ASSERT_TRUE(Filter().Init());
    EXPECT_TRUE(Filter().Loaded());
    EXPECT_TRUE(Filter().HasBadWord(u"a bad day"));
    EXPECT_EQ(Filter().Replace(u"他是坏人吗", u'*'), u"他是**吗");
    EXPECT_FALSE(Filter().HasInvalidChar(u"AZaz"));
    EXPECT_TRUE(Filter().HasInvalidChar(u"A["));  // 0x5B lies just past the first range
    EXPECT_FALSE(Filter().HasInvalidChar(u""));
    EXPECT_TRUE(Filter().IsValidName(u"Rin"));
    EXPECT_FALSE(Filter().IsValidName(u"Rin bad"));  // the space is in no range
    EXPECT_FALSE(Filter().IsValidName(u"abadname"));

    // A second load after the tables changed keeps only the second load's words.
    tables->files["normal/BadWords"] = R"([["id","string"],[1,"worse"]])";
    ASSERT_TRUE(Filter().Init());
    EXPECT_FALSE(Filter().HasBadWord(u"bad"));
    EXPECT_TRUE(Filter().HasBadWord(u"worse"));

    // Release drops the words and keeps the ranges.
    Filter().Release();
    EXPECT_FALSE(Filter().Loaded());
    EXPECT_FALSE(Filter().HasBadWord(u"worse"));
    EXPECT_FALSE(Filter().HasInvalidChar(u"Az"));
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0u);
}

// Ranges are inclusive UTF-16 code units searched whatever their order; an absent bound counts as
// 0, a reversed range covers nothing, a bound above 0xFFFF is clipped, and a character outside the
// basic plane needs both its surrogates covered.
TEST_F(SensitiveWordFilterTest, RangeCases) {
    struct Case {
        const char* table;
        std::u16string text;
        bool invalid;
    };
    const Case cases[] = {
        {R"([["id","from","to"]])", u"", false},
        {R"([["id","from","to"]])", u"a", true},
        {R"([["id","to"],[1,"7f"]])", u"\u0000~\u007f", false},
        {R"([["id","to"],[1,"7f"]])", u"\u0080", true},
        {R"([["id","from","to"],[1,"5A","41"]])", u"M", true},
        {R"([["id","from","to"],[1,"0xFFFE","FFFFFFFF"]])", u"\uffff", false},
        {R"([["id","from","to"],[1,"10000","FFFFFFFF"]])", u"\uffff", true},
        {R"([["id","from","to"],[1,"D800","DBFF"]])", u"\U0001F600", true},
        {R"([["id","from","to"],[1,"D800","DBFF"],[2,"DC00","DFFF"]])", u"\U0001F600", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        tables->files["normal/CodeRanges"] = c.table;
        EXPECT_TRUE(Filter().Init());
        EXPECT_EQ(Filter().HasInvalidChar(c.text), c.invalid);
    }
}

// Many overlapping ranges of every width, some reversed, some past the basic plane, some touching
// end to end: every code unit is allowed exactly when a search through the ranges in table order
// finds one that covers it.
TEST_F(SensitiveWordFilterTest, ManyOverlappingRangesAllowWhatASearchOfTheRangesFinds) {
    uint32_t seed = 99;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 4;
    };
    for (size_t count : {1u, 7u, 300u, 2000u}) {
        std::vector<CodeRange> ranges;
        for (size_t i = 0; i < count; ++i) {
            const uint32_t from = next() % 0x10100, width = next() % (count < 100 ? 0x4000 : 0x20);
            ranges.push_back(i % 5 == 4 ? CodeRange{from + width, from} : CodeRange{from, from + width});
        }
        ranges.push_back({0xFFF0, 0xFFFFFFFFu});
        ranges.push_back({0x100, 0x1FF});
        ranges.push_back({0x200, 0x200});
        Filter().SetCodeRanges(ranges);
        // Every unit for the smaller tables, every 13th for the largest.
        for (uint32_t u = 0; u <= 0xFFFF; u += count > 1000 ? 13 : 1) {
            bool covered = false;
            for (const CodeRange& r : ranges)
                if (r.from <= u && u <= r.to) {
                    covered = true;
                    break;
                }
            const std::u16string text(1, static_cast<char16_t>(u));
            if (Filter().HasInvalidChar(text) == covered) {
                ADD_FAILURE() << "unit " << u << " of " << count << " ranges";
                break;
            }
        }
    }
}

// A row without a word is logged and skipped, the words after it still load; a bad range bound
// ends the range table there (the rows before it stay), and the load reports the failure.
TEST_F(SensitiveWordFilterTest, BadRowsAreLoggedAndTheRestStays) {
    tables->files["normal/BadWords"] = R"([["id","string"],[1,"bad"],[2,""],[3,null],[4,"evil"]])";
    tables->files["normal/CodeRanges"] = R"([["id","from","to"],[1,"41","5A"],[2,"zz","7a"],[3,"30","39"]])";
    EXPECT_FALSE(Filter().Init());
    EXPECT_TRUE(Filter().HasBadWord(u"bad"));
    EXPECT_TRUE(Filter().HasBadWord(u"evil"));
    EXPECT_FALSE(Filter().HasInvalidChar(u"AB"));
    EXPECT_TRUE(Filter().HasInvalidChar(u"1"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "normal/BadWords row 2 skipped"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "normal/BadWords row 3 skipped"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "\"from\" is no hexadecimal number of 32 bits: zz"));

    // A missing table is an error of its own; the other still loads.
    tables->files.erase("normal/BadWords");
    logs.Clear();
    EXPECT_FALSE(Filter().Init());
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "the table normal/BadWords is missing"));
    EXPECT_TRUE(Filter().Loaded());
    EXPECT_FALSE(Filter().HasBadWord(u"bad"));
}

TEST(ParseHexBound, AcceptsUnsignedHexOf32BitsOnly) {
    EXPECT_EQ(ParseHexBound("7f"), 0x7Fu);
    EXPECT_EQ(ParseHexBound("0x4E00"), 0x4E00u);
    EXPECT_EQ(ParseHexBound("FFFFFFFF"), 0xFFFFFFFFu);
    for (const char* bad : {"", "0x", "100000000", "-1", "zz", "12 ", "+1"})
        EXPECT_EQ(ParseHexBound(bad), std::nullopt) << bad;
}
