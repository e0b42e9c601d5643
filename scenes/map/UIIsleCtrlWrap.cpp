/*
 * Makes UIIsleCtrl reachable by name from outside C++: one function declares the pool calls and
 * the scroll callback to scripts, the other declares the references that content fills in. The
 * offer at the end carries both under one class name.
 */
#include "engine/anim/Animator.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "scenes/map/UIIsleCtrl.h"
#include "shell/ClassOffer.h"
#include "ui/ScriptFunctionWraps.h"

using namespace engine::lua;

static void UIIsleCtrlWrap(Registrar& r) {
    using C = UIIsleCtrl;
    r.BeginClass<C, engine::Component>("UIIsleCtrl");
    r.Function("GetPointer", Function<&C::GetPointer>);
    r.Function("ReleasePointer", Function<&C::ReleasePointer>);
    // Registered as a variable, since scripts assign their own function here.
    ScriptFunctionVariable<C, &C::CellScrolledAction>::Register(r, "CellScrolledAction");
    r.EndClass();
}

namespace {

void RegisterUIIsleCtrlComponents(engine::ComponentRegistry& registry) {
    // The prefab field is bound together with heldTemplate, so that the asset content named for it
    // is kept along with the reference.
    registry.Register<UIIsleCtrl>("UIIsleCtrl")
        .Ref("_pointerParent", &UIIsleCtrl::_pointerParent)
        .Field(engine::fields::TemplateMember("_pointerPrefab", &UIIsleCtrl::_pointerPrefab,
                                              &UIIsleCtrl::heldTemplate))
        .Ref("_cellScroll", &UIIsleCtrl::_cellScroll);
}

const shell::ClassOffer kUIIsleCtrlOffer{"scenes", "UIIsleCtrl", UIIsleCtrlWrap,
                                         RegisterUIIsleCtrlComponents};

}  // namespace
