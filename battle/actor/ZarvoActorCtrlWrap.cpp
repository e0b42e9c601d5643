/*
 * Offers the actor controller and the RootType enum to Lua and registers the controller as a
 * component. Captureless lambdas give the C++ overloads and default arguments a plain function for
 * each argument count, and ZarvoActorCtrlWrap groups them under one script name. Two ClassOffer
 * objects carry the wrap functions.
 */
#include <string>

#include "battle/actor/ZarvoActorCtrl.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "resources/pools/PoolCtrl.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace zarvo_actor_ctrl_wrap {
using Z = ZarvoActorCtrl;
// The qualified name calls the pool base directly, without virtual dispatch. The form with two ids
// further down reaches the actor's own Initialize, which sets up animation, voices and the placed
// height.
constexpr auto kInit0 = +[](Z& z) { z.GameBase::PoolCtrl::Initialize(false); };
constexpr auto kInit1 = +[](Z& z, bool followPause) { z.GameBase::PoolCtrl::Initialize(followPause); };
constexpr auto kInit2 = +[](Z& z, int32_t formation, int32_t force) { z.Initialize(formation, force); };
constexpr auto kPlay1 = +[](Z& z, AnimType kind) { z.PlayAnim(kind); };
constexpr auto kPlay2 = +[](Z& z, AnimType kind, float fade) { z.PlayAnim(kind, fade); };
constexpr auto kStop0 = +[](Z& z) { z.StopAnim(); };
constexpr auto kStop1 = +[](Z& z, AnimType kind) { z.StopAnim(kind); };
// A default argument is not part of a function's type, so a bound &Z::Die would demand the effect
// name. This form lets the C++ default apply.
constexpr auto kDie0 = +[](Z& z) { z.Die(); };
// Leaves follow at false and lifetime at 15, the defaults in the class; the next form leaves out
// just the lifetime.
constexpr auto kEffect2 = +[](Z& z, std::string name, RootType kind) { return z.PlayEffect(name, kind); };
constexpr auto kEffect3 =
    +[](Z& z, std::string name, RootType kind, bool follow) { return z.PlayEffect(name, kind, follow); };
constexpr auto kRelease0 = +[](Z& z) { z.Release(); };
constexpr auto kRelease1 = +[](Z& z, float delay) { z.Release(delay); };
// Scripts get the short voice forms alone: played at the origin, once, and without lowering the
// music.
constexpr auto kVoice = +[](Z& z, VoiceType kind) { return z.PlayVoice(kind); };
constexpr auto kRandomVoice = +[](Z& z, VoiceType a, VoiceType b) { return z.RandomPlayVoice(a, b); };
// The two ids are members of the pooled-actor base, which scripts do not see.
constexpr auto kGetForce = +[](Z* z) { return z->ForceID; };
constexpr auto kSetForce = +[](Z* z, int32_t v) { z->ForceID = v; };
constexpr auto kGetFormation = +[](Z* z) { return z->FormationID; };
constexpr auto kSetFormation = +[](Z* z, int32_t v) { z->FormationID = v; };
}  // namespace zarvo_actor_ctrl_wrap

static void ZarvoActorCtrlWrap(Registrar& r) {
    using namespace zarvo_actor_ctrl_wrap;
    r.BeginClass<Z, GameBase::PoolCtrl>("ZarvoActorCtrl");
    // The candidates of a set differ in their number of arguments: 0, 1 or 2 here, and 2, 3 or 4
    // for PlayEffect. A new overload with a count already taken would have to be told apart by its
    // types.
    r.Function("Initialize", Overloads<kInit0, kInit1, kInit2>);
    r.Function("DoEmotion", Function<&Z::DoEmotion>);
    r.Function("PlayAnim", Overloads<kPlay1, kPlay2>);
    r.Function("StopAnim", Overloads<kStop0, kStop1>);
    r.Function("PauseAnime", Function<&Z::PauseAnime>);
    r.Function("Sample", Function<&Z::Sample>);
    r.Function("IsPlayingAnim", Function<&Z::IsPlayingAnim>);
    r.Function("IsPlayingAnyAnim", Function<&Z::IsPlayingAnyAnim>);
    r.Function("PlaySpeIdle", Function<&Z::PlaySpeIdle>);
    r.Function("Hurt", Function<&Z::Hurt>);
    r.Function("Die", Overloads<kDie0, &Z::Die>);
    r.Function("GetRoot", Function<&Z::GetRoot>);
    r.Function("PlayEffect", Overloads<kEffect2, kEffect3, &Z::PlayEffect>);
    r.Function("GetNodePosition", Function<&Z::GetNodePosition>);
    r.Function("Show", Function<&Z::Show>);
    r.Function("Pause", Function<&Z::Pause>);
    r.Function("Release", Overloads<kRelease0, kRelease1>);
    r.Function("PlayVoice", Function<kVoice>);
    r.Function("RandomPlayVoice", Function<kRandomVoice>);
    // A script may also set the controller. Initialize keeps one that is already there and makes
    // its own just when the pointer is empty.
    r.Variable("m_kAnimCtrl", Getter<&Z::m_kAnimCtrl>, Setter<&Z::m_kAnimCtrl>);
    r.Variable("ForceID", Getter<kGetForce>, Setter<kSetForce>);
    r.Variable("FormationID", Getter<kGetFormation>, Setter<kSetFormation>);
    r.Variable("EyeRowCol", Getter<&Z::EyeRowCol>, Setter<&Z::EyeRowCol>);
    r.Variable("MouthRowCol", Getter<&Z::MouthRowCol>, Setter<&Z::MouthRowCol>);
    // Bound to the two methods and not to the transform, so scripts do not see the hidden depth:
    // an actor hidden at y -998 reads as 2.
    r.Variable("ActorPosition", Getter<&Z::GetActorPosition>, Setter<&Z::SetActorPosition>);
    r.EndClass();
}

static void RootTypeWrap(Registrar& r) {
    using namespace zarvo_actor_ctrl_wrap;
    // The script names of the node kinds, in value order.
    static const char* const kNames[kRootTypeCount] = {
        "ROOT",       "BODY",       "SHADOW",     "SALARM",     "CHEST",      "CAST",       "HEAD",
        "SOCKET_001", "SOCKET_002", "SOCKET_003", "SOCKET_004", "SOCKET_005", "SOCKET_006", "SOCKET_007",
        "SOCKET_008", "SOCKET_009", "SOCKET_010", "SOCKET_011", "SOCKET_012", "SOCKET_013", "SOCKET_014",
        "SOCKET_015", "SOCKET_016", "SOCKET_017", "SOCKET_018", "SOCKET_019", "SOCKET_020", "NAME_01",
        "ROOT_BUFF",  "COLLIDER",   "EYE_01",     "EYE_02",     "MOUTH_01",
    };
    // The loop index is the script value, so the table must keep the order of RootType. Some
    // script names differ from the C++ ones: value 4 is CHEST here and BIP01_SPINE1 there.
    r.BeginEnum<RootType>("RootType");
    for (int32_t i = 0; i < kRootTypeCount; ++i)
        r.EnumValue(kNames[i], i);
    r.EndEnum();
}

namespace {

void RegisterZarvoActorCtrlComponents(engine::ComponentRegistry& registry) {
    registry.Register<ZarvoActorCtrl>("ZarvoActorCtrl");
}

const shell::ClassOffer kZarvoActorCtrlOffer{"battle", "ZarvoActorCtrl", ZarvoActorCtrlWrap,
                                             RegisterZarvoActorCtrlComponents};
// An enum has no component to register, hence the null in the last place.
const shell::ClassOffer kRootTypeOffer{"battle", "RootType", RootTypeWrap, nullptr};

}  // namespace
