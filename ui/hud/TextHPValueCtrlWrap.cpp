/*
 * Offers the battle text component to two sides of the program: Lua scripts, and the registry that
 * gives components their template fields. One function binds the methods and prefab handles for
 * Lua, the other lists the fields by name, and the constant at the end hands both over as a single
 * offer under "ui". The two lists differ: m_damageOffset is a template field only, while the
 * methods exist only on the script side. A new public member therefore has to be added to
 * whichever list needs it.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolCtrl.h"
#include "shell/ClassOffer.h"
#include "ui/UiScriptWraps.h"
#include "ui/hud/TextHPValueCtrl.h"

using namespace engine::lua;

namespace text_hp_value_ctrl_wrap {

// The quoted names are what scripts look up, separate from the C++ names passed beside them.
// Spellings such as DisplayTexCritical and DisplayTexSkill2 are part of that contract, so changing
// a string here breaks the scripts that call it, while the compiler reports nothing.
void TextHPValueCtrlWrap(Registrar& r) {
    using namespace ui_wraps;
    using T = TextHPValueCtrl;
    // Everything up to EndClass is added to this class, with engine::Component as its base.
    r.BeginClass<T, engine::Component>("TextHPValueCtrl");
    r.Function("AddPool", Function<&T::AddPool>);
    r.Function("SetPoolItemData", Function<&T::SetPoolItemData>);
    r.Function("ResetDamageOffset", Function<&T::ResetDamageOffset>);
    r.Function("DisplayText", Function<&T::DisplayText>);
    r.Function("DisplaySprite", Function<&T::DisplaySprite>);
    r.Function("DisplayTextDamage", Function<&T::DisplayTextDamage>);
    r.Function("DisplayTextRecover", Function<&T::DisplayTextRecover>);
    r.Function("DisplayTexCritical", Function<&T::DisplayTexCritical>);
    r.Function("DisplayImgDefense", Function<&T::DisplayImgDefense>);
    r.Function("DisplayTexSkillDescribe", Function<&T::DisplayTexSkillDescribe>);
    r.Function("DisplayTexSkill2", Function<&T::DisplayTexSkill2>);
    r.Function("DisplayTexBuffBenefit", Function<&T::DisplayTexBuffBenefit>);
    r.Function("DisplayTexBuffHarmful", Function<&T::DisplayTexBuffHarmful>);
    r.Function("OnDestroy", Function<&T::OnDestroy>);
    // The handles are bound as variables and not as functions, so a script reaches a prefab by
    // plain field access.
    Var<&T::m_kTextDamage>(r, "m_kTextDamage");
    Var<&T::m_kTextRecover>(r, "m_kTextRecover");
    Var<&T::m_kTextCritical>(r, "m_kTextCritical");
    Var<&T::m_kImgDefense>(r, "m_kImgDefense");
    Var<&T::m_kTextSkillDescribe>(r, "m_kTextSkillDescribe");
    Var<&T::m_kTextSkill2>(r, "m_kTextSkill2");
    Var<&T::m_kTextBuffBenefit>(r, "m_kTextBuffBenefit");
    Var<&T::m_kTextBuffHarmful>(r, "m_kTextBuffHarmful");
    Var<&T::Prefabs>(r, "Prefabs");
    r.EndClass();
}

void RegisterTextHPValueCtrlComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    using engine::fields::RefList;
    // Single object handles go through Ref, the list of handles through RefList, and the plain
    // vector through Member. The strings are the keys on the template side, so renaming a C++
    // field must leave them as they are.
    registry.Register<TextHPValueCtrl>("TextHPValueCtrl")
        .Ref("m_kTextDamage", &TextHPValueCtrl::m_kTextDamage)
        .Ref("m_kTextRecover", &TextHPValueCtrl::m_kTextRecover)
        .Ref("m_kTextCritical", &TextHPValueCtrl::m_kTextCritical)
        .Ref("m_kImgDefense", &TextHPValueCtrl::m_kImgDefense)
        .Ref("m_kTextSkillDescribe", &TextHPValueCtrl::m_kTextSkillDescribe)
        .Ref("m_kTextSkill2", &TextHPValueCtrl::m_kTextSkill2)
        .Ref("m_kTextBuffBenefit", &TextHPValueCtrl::m_kTextBuffBenefit)
        .Ref("m_kTextBuffHarmful", &TextHPValueCtrl::m_kTextBuffHarmful)
        .Field(RefList("Prefabs", &TextHPValueCtrl::Prefabs))
        .Field(Member("m_damageOffset", &TextHPValueCtrl::m_damageOffset));
}

const shell::ClassOffer kTextHPValueCtrlOffer{"ui", "TextHPValueCtrl", TextHPValueCtrlWrap,
                                              RegisterTextHPValueCtrlComponents};

}  // namespace text_hp_value_ctrl_wrap
