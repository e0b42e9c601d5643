#pragma once
#include <simdjson.h>

#include "engine/io/JsonText.h"

namespace engine {

// The depth limit to give a simdjson DOM parser for kJsonMaxDepth: simdjson counts the root's
// container as a level below its limit.
inline constexpr size_t kJsonDomMaxDepth = kJsonMaxDepth + 1;

// A simdjson DOM parser that refuses documents nested deeper than kJsonMaxDepth (the parse gives
// simdjson::DEPTH_ERROR), as every reader of outside JSON does.
inline simdjson::dom::parser JsonDomParser() {
    simdjson::dom::parser parser;
    if (parser.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, kJsonDomMaxDepth) != simdjson::SUCCESS)
        throw std::bad_alloc();
    return parser;
}

}  // namespace engine
