/*
 * Opens the card to scripts and registers what content can configure. The three script functions
 * have a variable but no registered field, so they are left for a script to set; the integers and
 * the highlight object can come from either side. Each function has its own pair of integers,
 * passed along when it is called.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/widgets/WidgetWraps.h"
#include "ui/widgets/input/ClickHandCard.h"

using namespace engine::lua;

namespace click_hand_card_wrap {

using C = ClickHandCard;

void ClickHandCardWrap(Registrar& r) {
    using namespace widget_wraps;
    r.BeginClass<C, engine::Component>("ClickHandCard");
    // Called from a script, this hides the highlight; it does not enable the card.
    r.Function("OnEnable", Function<&C::OnEnable>);
    // The handlers that take event data go through RegisterPointer rather than Function. Called
    // from a script they do the same work as for a real pointer: OnPointerEnter, for example,
    // shows the highlight and calls the enter function.
    RegisterPointer<C, &C::OnPointerEnter>(r, "OnPointerEnter");
    // Down and up have empty bodies in the card, so calling them has no effect.
    RegisterPointer<C, &C::OnPointerDown>(r, "OnPointerDown");
    RegisterPointer<C, &C::OnPointerUp>(r, "OnPointerUp");
    RegisterPointer<C, &C::OnPointerClick>(r, "OnPointerClick");
    RegisterPointer<C, &C::OnPointerExit>(r, "OnPointerExit");
    Var<&C::OnPointerClickFun>(r, "OnPointerClickFun");
    Var<&C::OnPointerClickParam1>(r, "OnPointerClickParam1");
    Var<&C::OnPointerClickParam2>(r, "OnPointerClickParam2");
    Var<&C::receivingObject>(r, "receivingObject");
    Var<&C::OnPointerEnterFun>(r, "OnPointerEnterFun");
    Var<&C::OnPointerEnterParam1>(r, "OnPointerEnterParam1");
    Var<&C::OnPointerEnterParam2>(r, "OnPointerEnterParam2");
    Var<&C::OnPointerExitFun>(r, "OnPointerExitFun");
    Var<&C::OnPointerExitParam1>(r, "OnPointerExitParam1");
    Var<&C::OnPointerExitParam2>(r, "OnPointerExitParam2");
    r.EndClass();
}

void RegisterClickHandCardComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<C>("ClickHandCard")
        .Field(Member("OnPointerClickParam1", &C::OnPointerClickParam1))
        .Field(Member("OnPointerClickParam2", &C::OnPointerClickParam2))
        .Ref("receivingObject", &C::receivingObject)
        .Field(Member("OnPointerEnterParam1", &C::OnPointerEnterParam1))
        .Field(Member("OnPointerEnterParam2", &C::OnPointerEnterParam2))
        .Field(Member("OnPointerExitParam1", &C::OnPointerExitParam1))
        .Field(Member("OnPointerExitParam2", &C::OnPointerExitParam2));
}

const shell::ClassOffer kClickHandCardOffer{"ui", "ClickHandCard", ClickHandCardWrap,
                                            RegisterClickHandCardComponents};

}  // namespace click_hand_card_wrap
