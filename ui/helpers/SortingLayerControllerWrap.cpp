/*
 * Exposes SortingLayerController twice: to Lua as a class derived from Component, and to the
 * component registry with its four settings. One class offer carries both functions to the shell
 * under "ui".
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/helpers/SortingLayerController.h"

using namespace engine::lua;

namespace sorting_layer_controller_wrap {

void SortingLayerControllerWrap(Registrar& r) {
    r.BeginClass<SortingLayerController, engine::Component>("SortingLayerController");
    // Scripts that change the object's children or parent can call this to gather the renderers
    // afresh and apply the layer again. It must stand between BeginClass and EndClass.
    r.Function("SetLayerSelf", Function<&SortingLayerController::SetLayerSelf>);
    r.EndClass();
}

void RegisterSortingLayerControllerComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<SortingLayerController>("SortingLayerController")
        .Field(Member("layerSettingType", &SortingLayerController::layerSettingType))
        .Field(Member("autoSetting", &SortingLayerController::autoSetting))
        .Field(Member("fixedPanelId", &SortingLayerController::fixedPanelId))
        .Field(Member("orderOpValue", &SortingLayerController::orderOpValue));
}

const shell::ClassOffer kSortingLayerControllerOffer{
    "ui", "SortingLayerController", SortingLayerControllerWrap, RegisterSortingLayerControllerComponents};

}  // namespace sorting_layer_controller_wrap
