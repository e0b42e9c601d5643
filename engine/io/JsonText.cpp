#include "engine/io/JsonText.h"

namespace engine {

std::string JsonDepthError(std::string_view text, size_t limit) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > limit)
                    return "the JSON nests deeper than " + std::to_string(limit) + " levels (at byte " +
                           std::to_string(i) + ")";
                break;
            case ']':
            case '}':
                // An unbalanced close is the parser's to refuse; the count just does not go below 0.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return {};
}

}  // namespace engine
