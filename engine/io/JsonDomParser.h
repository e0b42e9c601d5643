#pragma once
#include <simdjson.h>

#include "engine/io/JsonText.h"

namespace engine {

// A simdjson DOM parser that refuses documents nested deeper than kJsonMaxDepth (the parse gives
// simdjson::DEPTH_ERROR), as every reader of outside JSON does.
inline simdjson::dom::parser JsonDomParser() {
    simdjson::dom::parser parser;
    // simdjson counts the root's container as a level below its limit.
    if (parser.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, kJsonMaxDepth + 1) != simdjson::SUCCESS)
        throw std::bad_alloc();
    return parser;
}

}  // namespace engine
