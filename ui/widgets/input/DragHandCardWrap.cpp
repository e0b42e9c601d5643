/*
 * Offers DragHandCard to two sides: DragHandCardWrap binds its methods and public fields for Lua,
 * and RegisterDragHandCardComponents describes the plain fields to the component registry. The
 * offer at the end joins both under one class name.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/widgets/WidgetWraps.h"
#include "ui/widgets/input/DragHandCard.h"

using namespace engine::lua;

namespace drag_hand_card_wrap {

using D = DragHandCard;

void DragHandCardWrap(Registrar& r) {
    using namespace widget_wraps;
    r.BeginClass<D, engine::Component>("DragHandCard");
    r.Function("OnEnable", Function<&D::OnEnable>);
    r.Function("SetParent", Function<&D::SetParent>);
    // The handler is a template argument, so each binding is a function of its own, fixed at
    // compile time.
    RegisterPointer<D, &D::OnBeginDrag>(r, "OnBeginDrag");
    RegisterPointer<D, &D::OnDrag>(r, "OnDrag");
    RegisterPointer<D, &D::OnEndDrag>(r, "OnEndDrag");
    RegisterPointer<D, &D::OnPointerDown>(r, "OnPointerDown");
    RegisterPointer<D, &D::OnPointerUp>(r, "OnPointerUp");
    // DropHandCard reads this handle too, to tell whether a card has been lifted, so a script that
    // changes it also changes what drop targets react to.
    Var<&D::m_DraggingIcon>(r, "m_DraggingIcon");
    Var<&D::hasScroll>(r, "hasScroll");
    Var<&D::isDragX>(r, "isDragX");
    Var<&D::isDragY>(r, "isDragY");
    Var<&D::minDragOffset>(r, "minDragOffset");
    Var<&D::maxConstraintOffset>(r, "maxConstraintOffset");
    Var<&D::isSelf>(r, "isSelf");
    Var<&D::timeDelay>(r, "timeDelay");
    Var<&D::DragParam>(r, "DragParam");
    Var<&D::DropParam>(r, "DropParam");
    Var<&D::DragBeginFun>(r, "DragBeginFun");
    Var<&D::DragEndFun>(r, "DragEndFun");
    Var<&D::OnDragStay>(r, "OnDragStay");
    r.EndClass();
}

void RegisterDragHandCardComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // The script functions and the dragging icon are left out, so they start empty and are filled
    // at run time. A new plain field that both sides should know needs a line here and one in
    // DragHandCardWrap.
    registry.Register<D>("DragHandCard")
        .Field("hasScroll", &D::hasScroll)
        .Field("isDragX", &D::isDragX)
        .Field("isDragY", &D::isDragY)
        .Field(Member("minDragOffset", &D::minDragOffset))
        .Field(Member("maxConstraintOffset", &D::maxConstraintOffset))
        .Field("isSelf", &D::isSelf)
        .Field(Member("timeDelay", &D::timeDelay))
        .Field(Member("DragParam", &D::DragParam))
        .Field(Member("DropParam", &D::DropParam));
}

const shell::ClassOffer kDragHandCardOffer{"ui", "DragHandCard", DragHandCardWrap,
                                           RegisterDragHandCardComponents};

}  // namespace drag_hand_card_wrap
