/*
 * Opens the attacher to scripts and registers the fields that content can set. Scripts change the
 * settings and then call Refill or OnCreate to get copies made with them; _prefab has no script
 * variable here and comes in through the registered fields.
 */
#include "engine/assets/AssetFields.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/WidgetWraps.h"
#include "ui/widgets/effects/UIEffAttacher.h"

using namespace engine::lua;

namespace ui_eff_attacher_wrap {

using U = UIEffAttacher;

void UIEffAttacherWrap(Registrar& r) {
    using namespace widget_wraps;
    r.BeginClass<U, engine::Component>("UIEffAttacher");
    r.Function("Play", Function<&U::Play>);
    r.Function("Stop", Function<&U::Stop>);
    r.Function("PlayAll", Function<&U::PlayAll>);
    r.Function("StopAll", Function<&U::StopAll>);
    r.Function("Refill", Function<&U::Refill>);
    // Bound to Awake, so unlike Refill it also makes slots for parents added since the last
    // set-up.
    r.Function("OnCreate", Function<&U::Awake>);
    Var<&U::ChangeEffTransform>(r, "ChangeEffTransform");
    Var<&U::EffectPos>(r, "EffectPos");
    // Has to be set along with ChangeEffTransform: left at its zero default, it scales the new
    // copies to nothing.
    Var<&U::EffectScale>(r, "EffectScale");
    // The script name differs from the registered field name, though both reach the same member.
    // Play and Stop read it on each call, so a change needs no refill.
    Var<&U::GameObjectCtrl>(r, "NorrelCtrl");
    Var<&U::EffectParents>(r, "EffectParents");
    r.EndClass();
}

void RegisterUIEffAttacherComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    using engine::fields::RefList;
    using engine::fields::TemplateMember;
    registry.Register<U>("UIEffAttacher")
        .Field(TemplateMember("_prefab", &U::_prefab, &U::heldTemplate))
        .Field("ChangeEffTransform", &U::ChangeEffTransform)
        .Field(Member("EffectPos", &U::EffectPos))
        .Field(Member("EffectScale", &U::EffectScale))
        .Field("GameObjectCtrl", &U::GameObjectCtrl)
        .Field(RefList("EffectParents", &U::EffectParents));
}

const shell::ClassOffer kUIEffAttacherOffer{"ui", "UIEffAttacher", UIEffAttacherWrap,
                                            RegisterUIEffAttacherComponents};

}  // namespace ui_eff_attacher_wrap
