#include "engine/lua/LuaDescribe.h"

#include <unordered_map>

namespace engine::lua {

namespace {
// Filled while the program starts (from the generated functions' own static records) and only
// read afterwards.
std::unordered_map<lua_CFunction, Describer>& Descriptions() {
    static std::unordered_map<lua_CFunction, Describer> map;
    return map;
}
}  // namespace

void RecordDescription(lua_CFunction fn, Describer describe) {
    Descriptions()[fn] = describe;
}

std::optional<std::string> DescribeFunction(lua_CFunction fn) {
    auto it = Descriptions().find(fn);
    if (it == Descriptions().end()) return std::nullopt;
    return it->second();
}

std::string ClassName(const void* tag, const char* fallback) {
    const ClassInfo* info = FindClassInfo(tag);
    return info ? info->qualifiedName : fallback;
}

}  // namespace engine::lua
