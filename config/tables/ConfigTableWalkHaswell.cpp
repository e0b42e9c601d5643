// The table walk with the parser's AVX2 implementation: this file alone is built for processors
// that have it (see config/CMakeLists.txt), and runs only where the parser finds them.
#include "config/tables/ConfigTableBuilder.h"

#if SIMDJSON_CAN_ALWAYS_RUN_HASWELL
template <>
ConfigTable::LoadOutcome ConfigTable::Walk<ConfigTable::Walker::Haswell>(const char* padded, size_t length,
                                                                        size_t capacity, Builder& builder,
                                                                        std::string& error) {
    static_assert(std::is_same_v<simdjson::ondemand::parser, simdjson::haswell::ondemand::parser>);
    namespace od = simdjson::haswell::ondemand;
#include "config/tables/ConfigTableWalk.inl"
}
#else
// Built without AVX2: the portable walk.
template <>
ConfigTable::LoadOutcome ConfigTable::Walk<ConfigTable::Walker::Haswell>(const char* padded, size_t length,
                                                                        size_t capacity, Builder& builder,
                                                                        std::string& error) {
    return Walk<Walker::Fallback>(padded, length, capacity, builder, error);
}
#endif
