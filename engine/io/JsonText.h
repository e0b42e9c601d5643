#pragma once
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The deepest nesting of arrays and objects that a reader of outside JSON accepts. Whatever walks
// a parsed document (copies, dumps, the template and field readers, conversions to script values)
// recurses once per level, so a deeper document is refused before it is parsed. The simdjson
// readers give their parsers the same limit.
inline constexpr size_t kJsonMaxDepth = 512;

// Empty when `text` nests arrays and objects no deeper than `limit`; else the refusal to log
// ("the JSON nests deeper than 512 levels (at byte 2050)"). The scan counts brackets outside
// strings only and reads nothing else, so a text that is no JSON is left to the parser.
std::string JsonDepthError(std::string_view text, size_t limit = kJsonMaxDepth);

// Outside JSON text parsed after the depth check: the document, or a discarded value with the
// reason in *error (the depth refusal or the parser's message). Never throws.
template <class Json = nlohmann::json>
Json ParseJsonText(std::string_view text, std::string* error = nullptr) {
    std::string refusal = JsonDepthError(text);
    if (refusal.empty()) {
        try {
            return Json::parse(text);
        } catch (const std::exception& e) {
            refusal = e.what();
        }
    }
    if (error) *error = std::move(refusal);
    return Json(Json::value_t::discarded);
}

}  // namespace engine
