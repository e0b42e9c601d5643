#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "config/tables/JsonElementEnds.h"

namespace {

// The same search a byte at a time.
size_t ByteByByte(const std::string& content, size_t from, size_t least) {
    int depth = 0;
    bool inText = false;
    for (size_t i = from; i < content.size(); ++i) {
        const char c = content[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if ((c == ']' || c == '}') && --depth == 0 && i + 1 >= from + least) {
            return i + 1;
        }
    }
    return content.size();
}

// A JSON text whose bytes are mostly what the search must see through: brackets, escaped quotes and
// runs of backslashes of every length, at every place in the 64-byte blocks.
std::string TrickyText(std::mt19937& random) {
    static const char* const pieces[] = {"],[", "\\\"",    "\\\\", "\\\\\\\"", "{",  "}",
                                         "[[",  "\\u00e9", "\\n",  "对话",     "ab", ","};
    std::string text = "\"";
    const unsigned count = random() % 12;
    for (unsigned i = 0; i < count; ++i)
        text += pieces[random() % std::size(pieces)];
    return text + "\"";
}

std::string Element(std::mt19937& random, int depth) {
    switch (depth > 2 ? random() % 3 : random() % 5) {
        case 0:
            return TrickyText(random);
        case 1:
            return std::to_string(random() % 100000);
        case 2:
            return "null";
        case 3: {
            std::string list = "[";
            for (unsigned i = 0, n = random() % 4; i < n; ++i)
                list += (i ? "," : "") + Element(random, depth + 1);
            return list + "]";
        }
        default: {
            std::string object = "{";
            for (unsigned i = 0, n = random() % 3; i < n; ++i)
                object += (i ? "," : "") + TrickyText(random) + ":" + Element(random, depth + 1);
            return object + "}";
        }
    }
}

}  // namespace

TEST(JsonElementEnd, CutsAfterTheFirstElementThatEndsFarEnough) {
    const struct {
        const char* content;
        size_t from, least, end;
    } cases[] = {
        {"[1],[2],[3]", 0, 1, 3},
        {"[1],[2],[3]", 0, 4, 7},
        {"[1],[2],[3]", 4, 1, 7},
        {"[1],[2],[3]", 0, 100, 11},
        {R"(["a],[b"],[2])", 0, 1, 9},       // brackets in a text
        {R"(["a\"],[\"b"],[2])", 0, 1, 13},  // escaped quotes
        {R"(["a\\"],[2])", 0, 1, 7},         // an escaped backslash before the closing quote
        {R"({"k":[1,2]},[3])", 0, 1, 11},    // an object element
        {"[[1,[2]],[3]],[4]", 0, 1, 13},     // nested arrays end inside it
        {"1,2,[3],4", 0, 1, 7},              // scalar elements are no place to cut
        {"1,2,3", 0, 1, 5},
        {"", 0, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonElementEnd(c.content, c.from, c.least), c.end) << c.content << " from " << c.from;
}

// Generated contents put every kind of byte at every place in the blocks the search reads: each cut
// is where a plain byte-by-byte search puts it.
TEST(JsonElementEnd, FindsWhatAByteByByteSearchFinds) {
    std::mt19937 random(45);
    for (int round = 0; round < 40; ++round) {
        std::string content;
        std::vector<size_t> starts;
        for (int i = 0, n = 1 + static_cast<int>(random() % 60); i < n; ++i) {
            if (i) content += random() % 2 ? "," : " ,\n  ";
            starts.push_back(content.size());
            content += Element(random, 0);
        }
        for (size_t from : starts) {
            for (size_t least : {size_t{1}, size_t{17}, size_t{64}, size_t{100}, size_t{700}}) {
                ASSERT_EQ(JsonElementEnd(content, from, least), ByteByByte(content, from, least))
                    << "round " << round << ", from " << from << ", least " << least << ": " << content;
            }
        }
    }
}
