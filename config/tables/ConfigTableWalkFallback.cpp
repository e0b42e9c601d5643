// The table walk with the parser's portable implementation.
#include "config/tables/ConfigTableBuilder.h"

// The included walk forms the rest of this body; the alias `od`, declared before it, binds it to
// the simdjson implementation this build selects.
template <>
ConfigTable::LoadOutcome ConfigTable::Walk<ConfigTable::Walker::Fallback>(const char* padded, size_t length,
                                                                         size_t capacity, Builder& builder,
                                                                         std::string& error) {
    namespace od = simdjson::ondemand;
#include "config/tables/ConfigTableWalk.inl"
}
