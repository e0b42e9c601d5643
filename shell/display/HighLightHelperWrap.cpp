#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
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

const shell::ClassOffer kHighLightHelperOffer{"shell", "HighLightHelper", HighLightHelperWrap, nullptr};

}  // namespace high_light_helper_wrap
