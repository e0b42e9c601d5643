/*
 * Offers DropHandCard to Lua and to the component registry, with one function for each side and an
 * offer that joins them under one class name.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/widgets/WidgetWraps.h"
#include "ui/widgets/input/DropHandCard.h"

using namespace engine::lua;

namespace drop_hand_card_wrap {

using D = DropHandCard;

void DropHandCardWrap(Registrar& r) {
    using namespace widget_wraps;
    r.BeginClass<D, engine::Component>("DropHandCard");
    r.Function("OnEnable", Function<&D::OnEnable>);
    // The three pointer handlers are bound through RegisterPointer, while OnEnable, which takes no
    // event data, goes through Function.
    RegisterPointer<D, &D::OnDrop>(r, "OnDrop");
    RegisterPointer<D, &D::OnPointerEnter>(r, "OnPointerEnter");
    RegisterPointer<D, &D::OnPointerExit>(r, "OnPointerExit");
    Var<&D::receivingObject>(r, "receivingObject");
    // A script sets its callbacks through these function fields; DropHandCard calls them with the
    // dragged card's integers, so the param fields bound beside them do not affect the calls.
    Var<&D::GetDropFun>(r, "GetDropFun");
    Var<&D::DropParam>(r, "DropParam");
    Var<&D::OnPointerEnterFun>(r, "OnPointerEnterFun");
    Var<&D::OnPointerEnterParam1>(r, "OnPointerEnterParam1");
    Var<&D::OnPointerEnterParam2>(r, "OnPointerEnterParam2");
    Var<&D::OnPointerExitFun>(r, "OnPointerExitFun");
    Var<&D::OnPointerExitParam1>(r, "OnPointerExitParam1");
    Var<&D::OnPointerExitParam2>(r, "OnPointerExitParam2");
    r.EndClass();
}

void RegisterDropHandCardComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // The highlight object is an object reference and goes through Ref, the integers through
    // Member. The three script functions are not registered and stay empty until set at run time.
    registry.Register<D>("DropHandCard")
        .Ref("receivingObject", &D::receivingObject)
        .Field(Member("DropParam", &D::DropParam))
        .Field(Member("OnPointerEnterParam1", &D::OnPointerEnterParam1))
        .Field(Member("OnPointerEnterParam2", &D::OnPointerEnterParam2))
        .Field(Member("OnPointerExitParam1", &D::OnPointerExitParam1))
        .Field(Member("OnPointerExitParam2", &D::OnPointerExitParam2));
}

const shell::ClassOffer kDropHandCardOffer{"ui", "DropHandCard", DropHandCardWrap,
                                           RegisterDropHandCardComponents};

}  // namespace drop_hand_card_wrap
