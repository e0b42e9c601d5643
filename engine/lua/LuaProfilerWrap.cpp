#include "engine/lua/BindingWraps.h"
#include "engine/lua/LuaDescribe.h"
#include "engine/lua/LuaRegistrar.h"

namespace engine::lua {

namespace {
int Nothing(lua_State*) {
    return 0;
}
[[maybe_unused]] const bool kNothingDescribed =
    (RecordDescription(Nothing, [] { return std::string(".(any...) => nothing"); }), true);
}  // namespace

// The binding layer's profiler: sample marks that cost nothing unless a profiler replaces them.
void LuaProfilerWrap(Registrar& r) {
    r.BeginStaticLib("LuaProfiler");
    r.Function("BeginSample", Nothing);
    r.Function("EndSample", Nothing);
    r.EndStaticLib();
}

}  // namespace engine::lua
