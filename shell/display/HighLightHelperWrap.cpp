#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "shell/ShellWraps.h"
#include "shell/display/DisplayHelpers.h"

using namespace engine::lua;

void HighLightHelperWrap(Registrar& r) {
    r.BeginClass<HighLightHelper, engine::Component>("HighLightHelper");
    r.Variable("highlight_obj", Getter<&HighLightHelper::highlight_obj>,
               Setter<&HighLightHelper::highlight_obj>);
    r.EndClass();
}
