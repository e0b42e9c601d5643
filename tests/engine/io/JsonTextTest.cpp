#include <gtest/gtest.h>

#include "engine/io/JsonDomParser.h"
#include "engine/io/JsonText.h"
#include "support/BadInput.h"

using namespace engine;

TEST(JsonText, DepthCountsBracketsOutsideStrings) {
    struct Case {
        std::string text;
        size_t limit;
        bool refused;
    } cases[] = {
        {"[[1]]", 2, false},
        {"[[[1]]]", 2, true},
        {R"({"a":{"b":[]}})", 3, false},
        {R"({"a":{"b":[]}})", 2, true},
        {"[[1],[2],[3]]", 2, false},  // siblings do not add up
        {R"(["[[[[{{{{"])", 1, false},
        {R"(["\"[[[[", "\\", "]"])", 1, false},  // escaped quotes and backslashes stay inside
        {R"(["\\"[[)", 1, true},                 // the string ended before the brackets
        {"]]]][[", 2, false},                    // closes before opens are the parser's to refuse
        {"1", 0, false},
        {"[]", 0, true},
        {"", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!JsonDepthError(c.text, c.limit).empty(), c.refused) << c.text << " limit " << c.limit;

    EXPECT_EQ(JsonDepthError(NestedArrays(kJsonMaxDepth)), "");
    EXPECT_EQ(JsonDepthError(NestedArrays(kJsonMaxDepth + 1)),
              "the JSON nests deeper than 512 levels (at byte 512)");
}

TEST(JsonText, ParseRefusesDeepTextsAndGivesTheParsersMessage) {
    std::string error;
    auto deep = ParseJsonText(BadInput("globalvars-deep.json"), &error);
    EXPECT_TRUE(deep.is_discarded());
    EXPECT_EQ(error.rfind("the JSON nests deeper than 512 levels", 0), 0u) << error;

    auto bad = ParseJsonText("{nope", &error);
    EXPECT_TRUE(bad.is_discarded());
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;

    auto limit = ParseJsonText(NestedArrays(kJsonMaxDepth), &error);
    ASSERT_TRUE(limit.is_array());
    auto ordered = ParseJsonText<nlohmann::ordered_json>(R"({"b":1,"a":2})");
    EXPECT_EQ(ordered.begin().key(), "b");
    EXPECT_TRUE(ParseJsonText("").is_discarded());
}

// The simdjson readers refuse at the same depth as the text check.
TEST(JsonText, DomParserRefusesAtTheSameDepth) {
    simdjson::dom::parser parser = JsonDomParser();
    simdjson::dom::element root;
    const std::string within = NestedArrays(kJsonMaxDepth), beyond = NestedArrays(kJsonMaxDepth + 1);
    EXPECT_EQ(parser.parse(within).get(root), simdjson::SUCCESS);
    EXPECT_EQ(parser.parse(beyond).get(root), simdjson::DEPTH_ERROR);
    // A larger document after a small one keeps the limit.
    const std::string wide = "[" + std::string(100000, ' ') + NestedArrays(kJsonMaxDepth + 1) + "]";
    EXPECT_EQ(parser.parse(wide).get(root), simdjson::DEPTH_ERROR);
}
