/*
 * Makes HighLightHelper known twice: to Lua, as a class derived from Component with a readable and
 * writable highlight_obj, and to the component registry. The offer at the end hands both functions
 * over together.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "shell/display/DisplayHelpers.h"

using namespace engine::lua;

namespace high_light_helper_wrap {

void HighLightHelperWrap(Registrar& r) {
    r.BeginClass<HighLightHelper, engine::Component>("HighLightHelper");
    r.Variable("highlight_obj", Getter<&HighLightHelper::highlight_obj>,
               Setter<&HighLightHelper::highlight_obj>);
    r.EndClass();
}

void RegisterHighLightHelperComponents(engine::ComponentRegistry& registry) {
    // The handle goes in through Ref, not Field, as it refers to a scene object instead of holding
    // a plain value.
    registry.Register<HighLightHelper>("HighLightHelper")
        .Ref("highlight_obj", &HighLightHelper::highlight_obj);
}

const shell::ClassOffer kHighLightHelperOffer{"shell", "HighLightHelper", HighLightHelperWrap,
                                              RegisterHighLightHelperComponents};

}  // namespace high_light_helper_wrap
