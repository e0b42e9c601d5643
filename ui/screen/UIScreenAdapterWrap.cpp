/*
 * Makes the popup placer usable from Lua and from scene data. The wrap function exposes
 * AdaptScreen as the one callable method, and the component registration lets the type be found by
 * name; a single offer carries both.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/screen/UIScreenAdapter.h"

using namespace engine::lua;

namespace ui_screen_adapter_wrap {

void UIScreenAdapterWrap(Registrar& r) {
    // Functions have to be added between BeginClass and EndClass to belong to this class.
    r.BeginClass<UIScreenAdapter, engine::Component>("UIScreenAdapter");
    r.Function("AdaptScreen", Function<&UIScreenAdapter::AdaptScreen>);
    r.EndClass();
}

void RegisterUIScreenAdapterComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIScreenAdapter>("UIScreenAdapter");
}

const shell::ClassOffer kUIScreenAdapterOffer{"ui", "UIScreenAdapter", UIScreenAdapterWrap,
                                              RegisterUIScreenAdapterComponents};

}  // namespace ui_screen_adapter_wrap
