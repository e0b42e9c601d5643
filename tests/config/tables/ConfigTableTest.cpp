#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"
#include "engine/io/JsonText.h"
#include "engine/text/Format.h"
#include "support/BadInput.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

class ConfigTableTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    LogCapture log;
};

}  // namespace

TEST_F(ConfigTableTest, HeaderOnlyTableHasNoRows) {
    auto table = ConfigTableLoader::LoadTable(R"([["id","name"]])");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->RowCount(), 0);
    EXPECT_EQ(table->GetRowById(1), nullptr);
    EXPECT_EQ(table->GetIdAt(0), 0);
    ConfigRowSequence rows = table->Rows();
    EXPECT_TRUE(rows.begin() == rows.end());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ConfigTableTest, LooksUpRowsByIdAndPosition) {
    // The id column stands second; id 5 appears twice and the later row is the one found.
    auto table = ConfigTableLoader::LoadTable(R"([
        ["name","id","layer_order"],
        ["first",5,1],
        ["other",6,2],
        ["second",5,3]])");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->IdColumn(), 1);
    EXPECT_EQ(table->RowCount(), 3);
    const ConfigRow* row = table->GetRowById(5);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Get<std::string>("name"), "second");
    EXPECT_EQ(row->GetInt("layer_order"), 3);
    EXPECT_EQ(table->GetRowById(7), nullptr);
    EXPECT_EQ(table->GetIdAt(1), 6);
    EXPECT_EQ(table->GetIdAt(3), 0);
    EXPECT_EQ(table->GetIdAt(-1), 0);
    EXPECT_TRUE(log.Entries().empty());

    // Every row read refills the table's one row object.
    const ConfigRow* a = table->GetRowAt(0);
    const ConfigRow* b = table->GetRowAt(1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->Get<std::string>("name"), "other");

    EXPECT_EQ(table->GetRowAt(3), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ConfigTable.GetRowAt]"));
}

TEST_F(ConfigTableTest, IdCellsConvertLikeIntegerCells) {
    auto table = ConfigTableLoader::LoadTable(R"([
        ["id","tag"],
        [7,"int"],[8.0,"double"],["9","text"],[" 10 ","spaced"],[2.5,"half down"],[3.5,"half up"],
        [true,"bool"],[null,"null"]])");
    ASSERT_TRUE(table);
    const struct {
        int32_t id;
        const char* tag;
    } cases[] = {{7, "int"},       {8, "double"},  {9, "text"}, {10, "spaced"},
                 {2, "half down"}, {4, "half up"}, {1, "bool"}, {0, "null"}};
    for (const auto& c : cases) {
        const ConfigRow* row = table->GetRowById(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(row->Get<std::string>("tag"), c.tag);
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ConfigTableTest, BadIdCellFailsEveryLookupWithALog) {
    auto table = ConfigTableLoader::LoadTable(R"([["id","v"],[1,"a"],["abc","b"],[3,"c"]])");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetRowById(1), nullptr);
    EXPECT_EQ(table->GetRowById(3), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("id cell of row 2"));
    // The rows stay readable by position.
    EXPECT_EQ(table->GetIdAt(2), 3);
    EXPECT_EQ(table->GetIdAt(1), 0);
    EXPECT_EQ(table->GetRowAt(2)->Get<std::string>("v"), "c");
}

TEST_F(ConfigTableTest, TypedCellReads) {
    auto table = ConfigTableLoader::LoadTable(R"([
        ["id","num","ratio","half","text","flag","none","list","obj","big","word"],
        [1,12,0.5,2.5,"abc",true,null,[1,"two",[3]],{"k":"v"},3000000000,"x"]])");
    ASSERT_TRUE(table);
    const ConfigRow* row = table->GetRowById(1);
    ASSERT_NE(row, nullptr);

    // No conversion: a number asked for as text is logged and gives none; the value itself is there.
    EXPECT_EQ(row->Get<std::string_view>("num"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cast Int64 to String : 12"));
    ASSERT_TRUE(row->GetValue("num"));
    EXPECT_EQ(row->GetValue("num")->Kind(), ConfigCellKind::Int);
    EXPECT_EQ(row->GetValue("num")->AsInt(), 12);
    EXPECT_EQ(row->Get<double>("ratio"), 0.5);
    EXPECT_EQ(row->Get<bool>("flag"), true);
    EXPECT_EQ(row->Get<std::string_view>("text"), "abc");
    EXPECT_FALSE(row->GetValue("none"));
    EXPECT_FALSE(row->GetValue("missing"));
    ASSERT_TRUE(row->Get<ConfigObject>("obj"));
    EXPECT_EQ((*row->Get<ConfigObject>("obj"))->at("k"), "v");
    EXPECT_TRUE(row->Contains("none"));
    EXPECT_FALSE(row->Contains("missing"));
    log.Clear();

    EXPECT_EQ(row->GetInt("missing"), 0);
    EXPECT_EQ(row->GetInt("none"), 0);
    EXPECT_EQ(row->GetInt("flag"), 1);
    EXPECT_EQ(row->GetInt("half"), 2);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(row->GetInt("big"), 0);
    EXPECT_EQ(row->GetInt("word"), 0);
    EXPECT_EQ(row->GetInt("list"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    log.Clear();

    auto list = row->GetList("list");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_TRUE((*list)[0].is_number_integer());
    EXPECT_EQ((*list)[1], "two");
    EXPECT_TRUE((*list)[2].is_array());
    EXPECT_EQ(row->GetList("missing"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing Can't convert to array."));
}

// Cells stand after nested ones of any depth, and a row's cell positions are found once: reads
// of rows back and forth, with ids read by position in between, each find their own row's cells.
TEST_F(ConfigTableTest, CellsOfRowsReadInAnyOrder) {
    auto table = ConfigTableLoader::LoadTable(R"([
        ["list","id","obj","name"],
        [[1,[2,3]],10,{"a":[4],"b":{"c":5}},"ten"],
        [[],20,{},"twenty"],
        [[6],30,{"d":null},"thirty"]])");
    ASSERT_TRUE(table);
    const ConfigColumn name = table->Column("name");
    const ConfigRow* row = table->GetRowAt(2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Get<std::string>(name), "thirty");
    EXPECT_EQ(table->GetIdAt(0), 10);
    EXPECT_EQ(row->GetInt("id"), 30);
    EXPECT_EQ(**row->Get<ConfigArray>("list"), ConfigJson::parse("[6]"));

    row = table->GetRowById(10);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Get<std::string>(name), "ten");
    EXPECT_EQ(**row->Get<ConfigObject>("obj"), ConfigJson::parse(R"({"a":[4],"b":{"c":5}})"));
    EXPECT_EQ(**row->Get<ConfigArray>("list"), ConfigJson::parse("[1,[2,3]]"));
    EXPECT_EQ(table->GetRowAt(1)->GetList("list"), std::vector<ConfigJson>{});

    std::vector<std::string> names;
    for (const ConfigRow& r : table->Rows())
        names.push_back(*r.Get<std::string>(name) + "=" + std::to_string(r.GetInt("id")));
    EXPECT_EQ(names, (std::vector<std::string>{"ten=10", "twenty=20", "thirty=30"}));

    // A table that reads another document finds that document's cells.
    std::string seen;
    for (const char* bytes : {R"([["id","name"],[1,"a"]])", R"([["id","name"],[[2,[3]],"b"]])"}) {
        for (const ConfigRow& r : ConfigTableLoader::ReadRows(bytes))
            seen += r.Get<std::string>("name").value_or("none") + ";";
    }
    EXPECT_EQ(seen, "a;b;");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ConfigTableTest, RowsOfAnotherWidthAreReportedAndShortOnesCannotBeRead) {
    auto table = ConfigTableLoader::LoadTable(R"([["id","a","b"],[1,"x","y"],[2,"x"],[3,"x","y","extra"]])");
    ASSERT_TRUE(table);
    ASSERT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(log.Entries()[0].text, "表格第2行数据出错，标题数：3，列数：2");
    EXPECT_EQ(log.Entries()[1].text, "表格第3行数据出错，标题数：3，列数：4");
    log.Clear();

    EXPECT_EQ(table->GetRowById(2), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "row 2 has 2 cells for 3 columns"));
    ASSERT_NE(table->GetRowById(3), nullptr);
    EXPECT_EQ(table->GetRowById(3)->Get<std::string>("b"), "y");

    // A traversal stops at the short row and says so.
    ConfigRowSequence rows = table->Rows();
    int seen = 0;
    for (const ConfigRow& row : rows) {
        EXPECT_EQ(row.GetInt("id"), 1);
        ++seen;
    }
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(rows.Failed());
}

TEST_F(ConfigTableTest, IdColumnRules) {
    // Without an "id" column the table still loads; lookups compare the first column.
    auto noId = ConfigTableLoader::LoadTable(R"([["key","v"],[4,"four"]])");
    ASSERT_TRUE(noId);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "数据表中没有id列！！"));
    ASSERT_NE(noId->GetRowById(4), nullptr);
    EXPECT_EQ(noId->GetRowById(4)->Get<std::string>("v"), "four");

    // Two "id" columns: the first counts, and rows cannot be read since a name repeats.
    log.Clear();
    auto twoIds = ConfigTableLoader::LoadTable(R"([["v","id","id"],["a",1,2]])");
    ASSERT_TRUE(twoIds);
    EXPECT_EQ(twoIds->IdColumn(), 1);
    EXPECT_EQ(twoIds->GetIdAt(0), 1);
    EXPECT_EQ(twoIds->GetRowAt(0), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "names column \"id\" twice"));
}

TEST_F(ConfigTableTest, DocumentsThatAreNoTableGiveNone) {
    const struct {
        const char* bytes;
        bool nullDocument;
    } cases[] = {{"", true},
                 {"  \n", true},
                 {"null", true},
                 {"[[\"id\"],", false},
                 {"[]", false},
                 {"[1,2]", false},
                 {"{\"id\":1}", false},
                 {"[[5,\"id\"]]", false},
                 {"[[\"id\"]] [", false},
                 {"[[\"id\"],[1]]]", false}};
    for (const auto& c : cases) {
        log.Clear();
        EXPECT_EQ(ConfigTableLoader::LoadTable(c.bytes), nullptr) << c.bytes;
        EXPECT_EQ(log.Count(LogLevel::Exception), 1u) << c.bytes;
        EXPECT_EQ(log.Contains(LogLevel::Error, ConfigTableLoader::NullDocumentError), c.nullDocument)
            << c.bytes;
    }
}

TEST_F(ConfigTableTest, ByteOrderMarkIsSkipped) {
    const std::string text = R"([["id","name"],[1,"剑"]])";
    auto plain = ConfigTableLoader::LoadTable(text);
    auto marked = ConfigTableLoader::LoadTable("\xEF\xBB\xBF" + text);
    ASSERT_TRUE(plain && marked);
    EXPECT_EQ(plain->GetRowById(1)->Get<std::string>("name"), "剑");
    EXPECT_EQ(marked->GetRowById(1)->Get<std::string>("name"), "剑");
}

TEST_F(ConfigTableTest, ReadRowsStreamsThroughTheSharedTable) {
    ConfigRowSequence rows = ConfigTableLoader::ReadRows(R"([["id","ab_name"],[1,"a"],[2,"b"]])");
    std::string names;
    for (int pass = 0; pass < 2; ++pass) {
        for (const ConfigRow& row : rows)
            names += *row.Get<std::string>("ab_name");
    }
    EXPECT_EQ(names, "abab");
    EXPECT_FALSE(rows.Failed());
    EXPECT_EQ(ConfigTableLoader::SharedTable().RowCount(), 2);

    ConfigRowSequence noId = ConfigTableLoader::ReadRows(R"([["key"],[1]])");
    EXPECT_TRUE(noId.begin() == noId.end());
    EXPECT_FALSE(noId.Failed());

    ConfigRowSequence broken = ConfigTableLoader::ReadRows("[[\"id\"],[1,");
    EXPECT_TRUE(broken.begin() == broken.end());
    EXPECT_TRUE(broken.Failed());
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
}

TEST_F(ConfigTableTest, GeneralDocuments) {
    EXPECT_EQ(ConfigTableLoader::Serialize(ConfigJson{{"key", 1}}), R"({"key":1})");
    EXPECT_EQ(ConfigTableLoader::Serialize(std::map<std::string, std::string>{{"a", "b"}}), R"({"a":"b"})");

    auto map =
        ConfigTableLoader::Deserialize<std::map<std::string, std::string>>("\xEF\xBB\xBF{\"a\":\"b\"}");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->at("a"), "b");
    // 64-bit integers stay exact and member order is kept.
    auto tree = ConfigTableLoader::Deserialize<ConfigJson>(R"({"z":9007199254740993,"a":1})");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->at("z").get<int64_t>(), 9007199254740993);
    EXPECT_EQ(tree->begin().key(), "z");
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_EQ(ConfigTableLoader::Deserialize<ConfigJson>("null"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, ConfigTableLoader::NullDocumentError));
    EXPECT_EQ((ConfigTableLoader::Deserialize<std::map<std::string, std::string>>("{\"a\":1}")),
              std::nullopt);
    EXPECT_EQ(ConfigTableLoader::Deserialize<ConfigJson>("{"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Exception), 2u);
}

// A wide header over many empty rows once made the loader reserve width x rows cells (2.3 GB
// for this 72 KB file); what the table keeps must follow what the document holds.
TEST_F(ConfigTableTest, AWideHeaderOverShortRowsCostsNoMoreThanTheDocument) {
    std::ifstream file(CLIENT_SOURCE_DIR "/tests/config/data/table-wide-header.json", std::ios::binary);
    ASSERT_TRUE(file);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::string document = bytes.str();

    auto table = ConfigTableLoader::LoadTable(document);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->RowCount(), 12000);
    EXPECT_FALSE(table->HasIdColumn());
    EXPECT_LE(table->StorageBytes(), 32 * document.size());
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
    EXPECT_EQ(table->GetRowAt(0), nullptr);  // the header names "" twelve thousand times
}

// Cells nest no deeper than every other reader of outside JSON allows (the parser's own limit was
// twice as deep); the general reader refuses the same.
TEST_F(ConfigTableTest, DocumentsNestedBeyondTheLimitAreRefused) {
    const std::string within = R"([["id","v"],[1,)" + NestedArrays(engine::kJsonMaxDepth - 2) + "]]";
    const std::string beyond = R"([["id","v"],[1,)" + NestedArrays(engine::kJsonMaxDepth - 1) + "]]";
    auto table = ConfigTableLoader::LoadTable(within);
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->GetRowById(1));
    EXPECT_EQ(ConfigTableLoader::LoadTable(beyond), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Exception, "[ConfigTableLoader.LoadTable]The JSON document was too deep"));

    log.Clear();
    EXPECT_EQ(ConfigTableLoader::Deserialize<ConfigJson>(BadInput("globalvars-deep.json")), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Exception,
                             "[ConfigTableLoader.Deserialize]the JSON nests deeper than 512 levels"));
}

namespace {

// The rows of a table document larger than the size above which tables are read in pieces: texts
// full of brackets, escaped quotes and backslashes, doubles a float holds exactly and others,
// integers of every width, atoms, nested lists and objects, rows between pieces on lines of their
// own, a text and a list each longer than a piece. Row `shortRow` lacks its last cell.
struct LargeTable {
    static constexpr int kColumns = 8;
    std::vector<std::string> rows;  // the header first
    int shortRow = 0;

    explicit LargeTable(uint32_t seed) {
        std::mt19937 random(seed);
        static const char* const texts[] = {"],[",        "\\\"", "\\\\", "\\\\\\\"", "{\\\"k\\\":[1]}",
                                            "\\u00e9\\n", "对话", "ab",   ""};
        static const char* const doubles[] = {
            "0.1",        "1.5",  "-0.0",      "1e300",  "3.4028234663852886e38", "1.401298464324817e-45",
            "16777217.0", "0.25", "123456.75", "-2.5e-8"};
        static const char* const integers[] = {"0",
                                               "-1",
                                               "2147483647",
                                               "-2147483648",
                                               "2147483648",
                                               "-9223372036854775808",
                                               "9223372036854775807",
                                               "18446744073709551615"};
        rows.push_back(R"(["id","name","ratio","count","flag","nothing","steps","extra"])");
        std::string longText(ConfigTable::kPieceBytes * 2, 'x');
        std::string longList = "[";
        for (size_t i = 0; i < ConfigTable::kPieceBytes / 4; ++i)
            longList += (i ? "," : "") + std::to_string(i % 1000);
        longList += "]";
        size_t bytes = rows[0].size();
        for (int id = 1; id <= 16000 || bytes < ConfigTable::kReadInPiecesAbove * 3 / 2; ++id) {
            std::string name;
            for (unsigned i = 0, n = random() % 8; i < n; ++i)
                name += texts[random() % std::size(texts)];
            if (id == 9000) name = longText;
            std::string row = "[" + std::to_string(id * 7 + 3) + ",\"" + name + "\"," +
                              doubles[random() % std::size(doubles)] + "," +
                              integers[random() % std::size(integers)] + "," +
                              (random() % 2 ? "true" : "false") + ",null," +
                              (id == 12000 ? longList : "[" + std::to_string(id) + ",[2,3.5]]") + "," +
                              R"({"k":)" + std::to_string(id % 7) + R"(,"s":"v\"]"}])";
            if (id == 15000) {
                shortRow = static_cast<int>(rows.size());
                row = "[" + std::to_string(id * 7 + 3) + ",\"short\",1,2,true,null,[]]";
            }
            bytes += row.size() + 1;
            rows.push_back(std::move(row));
        }
    }
    // The rows joined as they stand, the separators varied.
    std::string Document() const {
        std::string json = "[";
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i) json += i % 3 == 0 ? ",\n  " : (i % 3 == 1 ? "," : " ,\t");
            json += rows[i];
        }
        return json + "]\n";
    }
};

bool SameCell(const ConfigCell& cell, const ConfigJson& expected) {
    if (expected.is_number_float() ||
        (expected.is_number_unsigned() && expected.get<uint64_t>() > INT64_MAX)) {
        // The very bits, so a float-sized double and -0.0 keep theirs.
        return cell.Kind() == ConfigCellKind::Double &&
               std::bit_cast<uint64_t>(cell.AsDouble()) == std::bit_cast<uint64_t>(expected.get<double>());
    }
    return cell.ToJson() == expected;
}

}  // namespace

// A large table is parsed in pieces of whole rows: every cell reads as the document has it (read
// by the general JSON reader), rows are found by id across the pieces, and a row of the wrong width
// is told by its place in the whole document.
TEST_F(ConfigTableTest, ALargeTableReadInPiecesGivesEveryCellAsTheDocumentHasIt) {
    const LargeTable large(45);
    const std::string document = large.Document();
    ASSERT_GT(document.size(), ConfigTable::kReadInPiecesAbove + ConfigTable::kPieceBytes * 4);
    std::string why;
    const ConfigJson expected = engine::ParseJsonText<ConfigJson>(document, &why);
    ASSERT_TRUE(expected.is_array()) << why;

    auto table = ConfigTableLoader::LoadTable(document);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->RowCount(), static_cast<int>(expected.size()) - 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             engine::Format("表格第{0}行数据出错，标题数：8，列数：7", {large.shortRow})));
    const ConfigJson& header = expected[0];
    for (int position = 0; position < table->RowCount(); ++position) {
        const ConfigJson& want = expected[static_cast<size_t>(position) + 1];
        if (position + 1 == large.shortRow) continue;
        const ConfigRow* row = table->GetRowById(want[0].get<int32_t>());
        ASSERT_NE(row, nullptr) << "row " << position;
        for (int c = 0; c < LargeTable::kColumns; ++c) {
            const std::string column = header[static_cast<size_t>(c)].get<std::string>();
            const std::optional<ConfigCell> cell = row->GetValue(column);
            const ConfigJson& value = want[static_cast<size_t>(c)];
            if (value.is_null()) {
                EXPECT_FALSE(cell) << "row " << position << ", " << column;
            } else {
                ASSERT_TRUE(cell) << "row " << position << ", " << column;
                ASSERT_TRUE(SameCell(*cell, value))
                    << "row " << position << ", " << column << ": " << value.dump();
            }
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
}

// A large document with a fault after its first pieces is refused as a small one is: nothing but a
// JSON array of arrays is a table, whatever lies between the pieces. The table keeps what it had.
TEST_F(ConfigTableTest, ALargeDocumentWithAFaultBeyondItsFirstPiecesIsRefused) {
    const LargeTable large(7);
    const std::vector<std::string>& rows = large.rows;
    auto join = [&](size_t from, size_t to) {
        std::string s;
        for (size_t i = from; i < to; ++i)
            s += (i > from ? "," : "") + rows[i];
        return s;
    };
    const size_t middle = rows.size() * 3 / 4;
    const std::string head = join(0, middle), tail = join(middle, rows.size());
    const std::string longRow = "[1,\"" + std::string(ConfigTable::kPieceBytes * 2, 'x') + "\"]";
    const struct {
        std::string document;
        std::string error;  // a part of the error logged, when it is the table's own
    } cases[] = {
        {"[" + head + "," + tail + ",]", ""},         // a comma too many at the end
        {"[" + head + "," + longRow + ",]", ""},      // the same after a row longer than a piece
        {"[" + head + ",," + tail + "]", ""},         // two commas
        {"[" + head + " " + tail + "]", ""},          // no comma
        {"[," + head + "," + tail + "]", ""},         // a comma first
        {"[" + head + "," + tail, ""},                // not closed
        {"[" + head + "," + tail + "] [[1]]", ""},    // more after the end
        {"[" + head + ",[1,tru]," + tail + "]", ""},  // a value that is none
        {"[" + head + ",[1,\"open]]", ""},            // a text not closed
        {"[" + head + ",5," + tail + "]",
         "element " + std::to_string(middle) + " of the document is not an array"},
        {"{\"rows\":[" + head + "]}", "the document is not an array of arrays"},
    };
    ConfigRowSequence good = ConfigTableLoader::ReadRows(R"([["id","name"],[1,"kept"]])");
    ASSERT_TRUE(good.begin() != good.end());
    for (const auto& c : cases) {
        ASSERT_GT(c.document.size(), ConfigTable::kReadInPiecesAbove);
        log.Clear();
        EXPECT_EQ(ConfigTableLoader::LoadTable(c.document), nullptr)
            << c.document.substr(c.document.size() - 40);
        EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
        if (!c.error.empty()) {
            EXPECT_TRUE(log.Contains(LogLevel::Exception, c.error)) << c.error;
        }

        ConfigRowSequence broken = ConfigTableLoader::ReadRows(c.document);
        EXPECT_TRUE(broken.begin() == broken.end());
        EXPECT_TRUE(broken.Failed());
        EXPECT_EQ(ConfigTableLoader::SharedTable().RowCount(), 1);
        EXPECT_EQ(ConfigTableLoader::SharedTable().GetRowById(1)->Get<std::string>("name"), "kept");
    }
}
