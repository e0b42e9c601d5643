/*
 * Pins down the text formats the resource update reads and writes: the JSON bundle list, the MD5
 * file beside it, the client version table and the zip info text. Text goes straight into the
 * static functions of FileListFormat, except for the MD5 check and the damaged fixtures, which go
 * through files. Logging is part of the expected result: refused list text gives one error line,
 * while empty text gives no list and no line at all. The last test covers the sum of bundle sizes,
 * which stops at the largest value instead of wrapping.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Md5.h"
#include "resources/update/FileListFormat.h"
#include "support/TempFolder.h"

using engine::LogCapture;
using engine::LogLevel;

// Entries are found by their JSON key, not by their "name" member: the second key contains the
// quote characters themselves, so looking up a.bndl without them finds nothing although an entry
// has that name. 5000000000 is above 2^32 = 4294967296 and would be cut short in a 32-bit size.
// The unknown member "extra" is passed over.
TEST(FileListFormat, AListKeepsTheFileOrderAndSizesBeyond32Bits) {
    auto list = FileListFormat::Parse(R"({
        "ui/b.bndl": {"name": "ui/b.bndl", "size": 5000000000, "assetsMD5": "c1", "MD5": "m1", "extra": [1, 2]},
        "\"a.bndl\"": {"name": "a.bndl", "size": 7, "assetsMD5": null, "MD5": "m2"},
        "Android": {"size": 0}
    })");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Keys(), (std::vector<std::string>{"ui/b.bndl", "\"a.bndl\"", "Android"}));
    const AssetBundleMD5* b = list->Find("ui/b.bndl");
    ASSERT_TRUE(b);
    EXPECT_EQ(*b, (AssetBundleMD5{"ui/b.bndl", 5000000000, "c1", "m1"}));
    EXPECT_EQ(list->Find("\"a.bndl\"")->assetsMD5, "") << "null reads as empty";
    EXPECT_EQ(list->Find("Android")->name, "") << "a missing member reads as empty";
    EXPECT_FALSE(list->Find("a.bndl"));

    // The three bytes EF BB BF are the UTF-8 byte order mark, which is skipped before the opening
    // brace.
    auto withBom = FileListFormat::Parse("\xEF\xBB\xBF{\"x\": {\"size\": 1}}");
    ASSERT_TRUE(withBom);
    EXPECT_EQ(withBom->Find("x")->size, 1);
    // An empty object is a valid list without entries, unlike empty text, which is no list.
    EXPECT_TRUE(FileListFormat::Parse("{}")->Empty());
}

TEST(FileListFormat, DamagedListsAreRefusedWithALogLineAndEmptyTextIsNoList) {
    // Each text breaks the format in its own way: wrong top-level type, missing brace, an entry
    // that is no object, a member of the wrong type, a fraction as size, or further text after a
    // complete object.
    for (const char* bad : {"[]", "{", "{\"a\": 1}", "{\"a\": {\"size\": \"12\"}}", "{\"a\": {\"name\": 3}}",
                            "{\"a\": {\"size\": 1.5}}", "{} x", "{\"a\": {}} {}", "nul"}) {
        LogCapture log;
        EXPECT_FALSE(FileListFormat::Parse(bad)) << bad;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << bad;
    }
    LogCapture log;
    EXPECT_FALSE(FileListFormat::Parse(""));
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(FileListFormat, TheIndentedFormReadsBackTheSameList) {
    ABFileList list;
    list.Set("b", {"b", 12, "c", "d"});
    list.Set("q\"\\\n\x01", {"q\"\\\n\x01", 5000000000, "", "m"});
    EXPECT_EQ(FileListFormat::WriteIndented(list),
              "{\n"
              "  \"b\": {\n"
              "    \"name\": \"b\",\n"
              "    \"size\": 12,\n"
              "    \"assetsMD5\": \"c\",\n"
              "    \"MD5\": \"d\"\n"
              "  },\n"
              "  \"q\\\"\\\\\\n\\u0001\": {\n"
              "    \"name\": \"q\\\"\\\\\\n\\u0001\",\n"
              "    \"size\": 5000000000,\n"
              "    \"assetsMD5\": \"\",\n"
              "    \"MD5\": \"m\"\n"
              "  }\n"
              "}");
    EXPECT_EQ(FileListFormat::Parse(FileListFormat::WriteIndented(list)), list);
    EXPECT_EQ(FileListFormat::WriteIndented(ABFileList{}), "{}");
}

TEST(FileListFormat, AnMd5LineMatchesWhateverWhiteSpaceEndsIt) {
    TempFolder tmp;
    const std::string listPath = tmp.Write("FileList.json", "{\"a\": {\"size\": 1}}");
    // The hash is taken over the same bytes that were written to the list file, so the two
    // literals must be changed together.
    const std::string md5 = engine::Md5Hex("{\"a\": {\"size\": 1}}");
    struct Case {
        std::string md5File;
        bool matches;
    } cases[] = {
        {md5, true},
        {md5 + "\r\n", true},
        {md5 + "\r", true},
        {md5 + "  \t\n", true},
        {md5 + " \r\nsecond line", true},
        {"\xEF\xBB\xBF" + md5, true},
        {" " + md5, false},   // only the end is trimmed
        {"\n" + md5, false},  // the first line is empty
        {std::string(md5.size(), '0'), false},
        {[&] {
             // Upper case changes only the digits a to f, so this case differs from the real hash
             // as long as the hash holds one of them.
             std::string upper = md5;
             for (char& c : upper)
                 c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return upper;
         }(),
         false},  // the comparison is exact
        {"", false},
    };
    for (const Case& c : cases) {
        // Only the MD5 file is rewritten for each case; the list stays the same, so the MD5 text
        // alone decides the result.
        const std::string md5Path = tmp.Write("FileList.json.md5", c.md5File);
        LogCapture log;
        EXPECT_EQ(FileListFormat::ReadAndCheckFileListMD5(listPath, md5Path), c.matches) << c.md5File;
    }
    LogCapture log;
    // The last case left the MD5 file empty, so the good line is written again. The log then shows
    // the text after trimming, without the line end.
    tmp.Write("FileList.json.md5", md5 + "\r\n");
    FileListFormat::ReadAndCheckFileListMD5(listPath, tmp / "FileList.json.md5");
    EXPECT_TRUE(log.Contains("ReadAndCheckFileListMD5: File=[" + md5 + "], Calc=[" + md5 + "]"));
    EXPECT_FALSE(FileListFormat::ReadAndCheckFileListMD5(tmp / "missing.json", tmp / "FileList.json.md5"));
    EXPECT_FALSE(FileListFormat::ReadAndCheckFileListMD5(listPath, tmp / "missing.md5"));
}

// No value and an empty string mean different things. Without a data row or readable JSON there is
// no version at all; a data row whose version is missing or not text gives an empty string.
TEST(FileListFormat, TheClientVersionIsTheFirstDataRowsVersionText) {
    struct Case {
        const char* text;
        std::optional<std::string> version;
    } cases[] = {
        {R"([["id","version"],[1,"1.2.3"],[2,"9.9.9"]])", "1.2.3"},
        {R"([["id","version"]])", std::nullopt},  // a header only: no version
        {"", std::nullopt},
        {"not json", std::nullopt},
        {R"([["id","name"],[1,"x"]])", ""},     // no version column
        {R"([["id","version"],[1,123]])", ""},  // a version that is no text
        {R"([["id","version"],[1,null]])", ""},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(FileListFormat::ClientVersionOf(c.text), c.version) << c.text;
    }
}

// The first line is the total, the second another number, and each later line names a part. The
// second number does not limit the parts: 3 is followed by two names and both are listed. An
// unreadable total counts as 0 and drops the parts, while an unreadable second line is logged but
// keeps them.
TEST(FileListFormat, ZipInfoListsItsPartsUnlessTheTotalIsZeroOrUnreadable) {
    struct Case {
        const char* text;
        int32_t total;
        std::vector<std::string> parts;
        const char* error;  // logged, or nullptr
    } cases[] = {
        {"45\n3\npart1.zip\r\npart2.zip\n", 45, {"part1.zip", "part2.zip"}, nullptr},
        {" 1 \r\n0\r\nsolo.zip", 1, {"solo.zip"}, nullptr},
        {"0\n0\nignored.zip\n", 0, {}, nullptr},
        {"many\n0\na.zip\n", 0, {}, "Read zipInfoFile Error 0"},
        {"2\nx\na.zip\n", 2, {"a.zip"}, "Read zipInfoFile Error 1"},
        {"", 0, {}, nullptr},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto info = FileListFormat::ReadZipInfo(c.text);
        EXPECT_EQ(info.total, c.total) << c.text;
        EXPECT_EQ(info.parts, c.parts) << c.text;
        if (c.error)
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.text;
        else
            EXPECT_EQ(log.Count(LogLevel::Error), 0u) << c.text;
    }
}

// A length is a whole number from 0 to 2^63 - 1: a negative one, or one past 64 bits, refuses the
// list (it would make the download's total negative, or overflow it).
TEST(FileListFormat, NegativeAndOutOfRangeSizesRefuseTheList) {
    for (const char* fixture : {"fl-negative.json", "fl-hugeneg.json", "fl-overint.json"}) {
        SCOPED_TRACE(fixture);
        auto text =
            engine::files::ReadBytes(std::string(CLIENT_SOURCE_DIR) + "/tests/fixtures/bad-input/" + fixture);
        ASSERT_TRUE(text);
        LogCapture log;
        EXPECT_FALSE(FileListFormat::Parse(*text));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"size\" is")) << "the line names the size";
    }
    // 9223372036854775807 is 2^63 - 1, the largest size accepted; one more is refused. 1e3 equals
    // 1000 but is refused for its form, as is -0.0.
    auto largest = FileListFormat::Parse(R"({"a": {"size": 9223372036854775807}, "b": {"size": 0}})");
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->Find("a")->size, INT64_MAX);
    for (const char* bad : {R"({"a": {"size": 9223372036854775808}})", R"({"a": {"size": -1}})",
                            R"({"a": {"size": 1e3}})", R"({"a": {"size": -0.0}})"}) {
        LogCapture log;
        EXPECT_FALSE(FileListFormat::Parse(bad)) << bad;
    }
}

// The sum saturates: INT64_MAX - 1 plus 2 gives INT64_MAX. A negative operand counts as 0 on
// either side, so 7 plus -3 stays 7 and twice INT64_MIN gives 0.
TEST(AssetBundleMD5, SizesAddWithoutOverflow) {
    const struct {
        int64_t total, size, sum;
    } cases[] = {
        {0, 5, 5},
        {INT64_MAX - 1, 1, INT64_MAX},
        {INT64_MAX, INT64_MAX, INT64_MAX},
        {INT64_MAX - 1, 2, INT64_MAX},
        {7, -3, 7},
        {INT64_MIN, INT64_MIN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssetBundleMD5::AddSize(c.total, c.size), c.sum) << c.total << " + " << c.size;
}
