/*
 * Makes the animation control and its kinds available to scripts. The small functions in
 * animation_ctrl_wrap give each script call form a plain function with a fixed signature;
 * AnimationCtrlWrap registers them beside the methods that can be bound directly, and AnimTypeWrap
 * registers the kinds as an enum. The two offers at the end file both under "battle", the name by
 * which AddBattleWraps asks for them.
 */
#include <memory>
#include <utility>

#include "battle/actor/AnimationCtrl.h"
#include "battle/actor/ZarvoActorCtrl.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"

using engine::AnimationWrapMode;
using namespace engine::lua;

namespace animation_ctrl_wrap {
using A = AnimationCtrl;
// The script's object is held by a shared pointer. The leading plus turns the lambda into a
// function pointer, which the binding templates take as an argument.
constexpr auto kNew = +[](ZarvoActorCtrl* actor) { return std::make_shared<A>(actor); };
constexpr auto kCall1 = +[](A& a, AnimType kind) { return a.CallAnim(kind); };
// The trailing bool of this and the longer forms is accepted and ignored; it must stay in the
// signature because scripts pass it. This form behaves exactly like the one without it.
constexpr auto kCall2 = +[](A& a, AnimType kind, bool) { return a.CallAnim(kind); };
// This form has no speed, so 1 is passed on. That matters for the attack, prepare and skill kinds,
// whose state speed is set from it.
constexpr auto kCall4 = +[](A& a, AnimType kind, float fade, AnimationWrapMode wrap, bool) {
    return a.CallAnim(kind, fade, wrap, 1);
};
constexpr auto kCall5 = +[](A& a, AnimType kind, float fade, AnimationWrapMode wrap, float speed, bool) {
    return a.CallAnim(kind, fade, wrap, speed);
};
// The layer arrives as a script number and is cut towards zero, so 1.9 becomes layer 1.
constexpr auto kWithTime =
    +[](A& a, AnimType kind, float fade, AnimationWrapMode wrap, double layer, float speed, float fraction) {
        a.CallAnimWithTime(kind, fade, wrap, static_cast<int32_t>(layer), speed, fraction);
    };
// Stop is overloaded, so its plain address would be ambiguous as a template argument; each lambda
// names one of the two.
constexpr auto kStop0 = +[](A& a) { a.Stop(); };
constexpr auto kStop1 = +[](A& a, AnimType kind) { a.Stop(kind); };
}  // namespace animation_ctrl_wrap

static void AnimationCtrlWrap(Registrar& r) {
    using namespace animation_ctrl_wrap;
    // What is registered from here to EndClass belongs to this class, so a new method goes between
    // the two.
    r.BeginClass<A>("AnimationCtrl");
    r.Function("SetAnimNames", Function<&A::SetAnimNames>);
    r.Function("SetAnimName", Function<&A::SetAnimName>);
    r.Function("CallAnimWithTime", Function<kWithTime>);
    r.Function("GetAnimLength", Function<&A::GetAnimLength>);
    r.Function("GetRemainLength", Function<&A::GetRemainLength>);
    r.Function("PlayGetHeroAnim", Function<&A::PlayGetHeroAnim>);
    // The forms take one, two, four or five arguments after the object; there is none with three.
    // A new form should differ from these in its arguments, so that the choice stays clear.
    r.Function("CallAnim", Overloads<kCall1, kCall2, kCall4, kCall5>);
    r.Function("PlaySpeIdle", Function<&A::PlaySpeIdle>);
    r.Function("Stop", Overloads<kStop0, kStop1>);
    r.Function("SetAnimSpeed", Function<&A::SetAnimSpeed>);
    r.Function("Sample", Function<&A::Sample>);
    r.Function("Pause", Function<&A::Pause>);
    r.Function("IsPlayingAnim", Function<&A::IsPlayingAnim>);
    r.Function("IsPlaying", Function<&A::IsPlaying>);
    r.Function("New", Function<kNew>);
    r.EndClass();
}

// Scripts see the enum's own numbers, the same ones that index kRules, so a kind's name and number
// must stay together. The order of the list has no effect on the values. A kind added to AnimType
// needs an entry here before scripts can name it.
static void AnimTypeWrap(Registrar& r) {
    using namespace animation_ctrl_wrap;
    // The script names of the kinds; a name of the script interface without a kind of this type
    // is not registered, and the kinds it does not name follow under their own names.
    static const std::pair<const char*, AnimType> kNames[] = {
        {"IDLE", AnimType::IDLE},
        {"IDLE2", AnimType::IDLE2},
        {"SPE_IDLE", AnimType::SPE_IDLE},
        {"BORN", AnimType::BORN},
        {"BORN2", AnimType::BORN2},
        {"DASH", AnimType::DASH},
        {"DASH_BACK", AnimType::DASH_BACK},
        {"ATTACK", AnimType::ATTACK},
        {"ATTACK2", AnimType::ATTACK2},
        {"PREPARE", AnimType::PREPARE},
        {"SKILL1", AnimType::SKILL1},
        {"SKILL2", AnimType::SKILL2},
        {"SKILL3", AnimType::SKILL3},
        {"SKILL4", AnimType::SKILL4},
        {"SKILL5", AnimType::SKILL5},
        {"SKILL6", AnimType::SKILL6},
        {"SKILL7", AnimType::SKILL7},
        {"SKILL8", AnimType::SKILL8},
        {"SKILL9", AnimType::SKILL9},
        {"SKILL10", AnimType::SKILL10},
        {"HURT", AnimType::HURT},
        {"WIN1", AnimType::WIN1},
        {"WIN2", AnimType::WIN2},
        {"DIE", AnimType::DIE},
        {"ATTACK_SPE", AnimType::ATTACK_SPE},
        {"WAVE", AnimType::WAVE},
        {"DRAWCARD1", AnimType::DRAWCARD1},
        {"DRAWCARD2", AnimType::DRAWCARD2},
        {"DRAWCARD3", AnimType::DRAWCARD3},
        {"SHOW2", AnimType::SHOW2},
        {"SHOW3", AnimType::SHOW3},
        {"COLLECT_1", AnimType::COLLECT_1},
        {"RUN2", AnimType::RUN2},
        {"RUN3", AnimType::RUN3},
        {"FALLDOWN1", AnimType::FALLDOWN1},
        {"SLIDE1", AnimType::SLIDE1},
        {"SNAREORB_FLY1", AnimType::SNAREORB_FLY1},
        {"SNAREORB_FLY2", AnimType::SNAREORB_FLY2},
        {"SNAREORB_FLY3", AnimType::SNAREORB_FLY3},
        {"SNAREORB_FLY4", AnimType::SNAREORB_FLY4},
        {"FISHING1", AnimType::FISHING1},
        {"FISHING2", AnimType::FISHING2},
        {"FISHING3", AnimType::FISHING3},
        {"FISHING4", AnimType::FISHING4},
        {"FISHING5", AnimType::FISHING5},
        {"FISHING6", AnimType::FISHING6},
        {"FISHING7", AnimType::FISHING7},
        {"RUN", AnimType::RUN},
        {"IDLE_UPPER", AnimType::IDLE_UPPER},
        {"SHOW1", AnimType::SHOW1},
        {"RUN1", AnimType::RUN1},
        {"IDLE_UPPER_RESET", AnimType::IDLE_UPPER_RESET},
    };
    r.BeginEnum<AnimType>("AnimType");
    for (const auto& [name, kind] : kNames)
        r.EnumValue(name, static_cast<int32_t>(kind));
    r.EndEnum();
}

namespace {

// Built during static initialization, before main runs. The first string has to match the one
// AddBattleWraps passes, or the class is not among those it adds.
const shell::ClassOffer kAnimationCtrlOffer{"battle", "AnimationCtrl", AnimationCtrlWrap, nullptr};
const shell::ClassOffer kAnimTypeOffer{"battle", "AnimType", AnimTypeWrap, nullptr};

}  // namespace
