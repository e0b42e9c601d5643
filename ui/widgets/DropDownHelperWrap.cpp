/*
 * Exposes DropDownHelper to Lua and registers it as a component. The methods are bound by member
 * pointer, with no wrappers between, so their C++ parameter lists are also the script signatures.
 */
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/UiScriptWraps.h"
#include "ui/widgets/DropDownHelper.h"

using namespace engine::lua;

namespace drop_down_helper_wrap {

void DropDownHelperWrap(Registrar& r) {
    r.BeginClass<DropDownHelper, engine::Component>("DropDownHelper");
    r.Function("AddOption", Function<&DropDownHelper::AddOption>);
    r.Function("GetDropDownValue", Function<&DropDownHelper::GetDropDownValue>);
    r.Function("SetValue", Function<&DropDownHelper::SetValue>);
    // Binds two members under one name: the std::function that the C++ side calls and the script
    // value that is read back, so both must belong to the same callback.
    ui_wraps::CallbackVariable<DropDownHelper, void(int), &DropDownHelper::OnOptionsChanged,
                               &DropDownHelper::onOptionsChangedValue>::Register(r, "OnOptionsChanged");
    r.EndClass();
}

void RegisterDropDownHelperComponents(engine::ComponentRegistry& registry) {
    registry.Register<DropDownHelper>("DropDownHelper");
}

const shell::ClassOffer kDropDownHelperOffer{"ui", "DropDownHelper", DropDownHelperWrap,
                                             RegisterDropDownHelperComponents};

}  // namespace drop_down_helper_wrap
