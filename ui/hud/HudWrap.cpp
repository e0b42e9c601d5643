/*
 * Builds the script classes for the head-up texts, count-downs and followers, the preview cameras,
 * the shrinking text and the dolls. Each wrap function opens a class or enum on the registrar it
 * is given, adds entries and closes it again, so the calls between a begin and its end belong to
 * that one type. Small captureless lambdas adapt what cannot be bound directly, such as overloads,
 * default arguments and accessor methods. The functions keep no state and only fill the registrar.
 */
#include "engine/anim/Animation.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolCtrl.h"
#include "resources/pools/PooledActorCtrl.h"
#include "shell/ScriptValueWraps.h"
#include "ui/UiWraps.h"
#include "ui/hud/BattleCountDown.h"
#include "ui/hud/CountDownTimer.h"
#include "ui/hud/DelayTimeRemove.h"
#include "ui/hud/HpBarFollow3DNorrel.h"
#include "ui/hud/TextHPValueCtrl.h"
#include "ui/hud/UIImageText.h"
#include "ui/preview/CameraPreview.h"
#include "ui/preview/DollControl.h"
#include "ui/preview/RTCameraCtrl.h"
#include "ui/text/ShrinkText.h"

using namespace engine::lua;

// The script registrations of the head-up texts, count-downs and followers.
namespace hud_wrap {

// Binds a member under a script name for both reading and writing. Read-only entries call Variable
// themselves with a null setter.
template <auto Member>
void Var(Registrar& r, const char* name) {
    r.Variable(name, Getter<Member>, Setter<Member>);
}

// SetValue is overloaded, so its plain address would be ambiguous as a template argument; each
// lambda picks one overload. The leading plus turns the lambda into a function pointer.
constexpr auto kSetValueText = +[](UIImageText& t, std::string text) { t.SetValue(text); };
constexpr auto kSetValueNumber = +[](UIImageText& t, int32_t n) { t.SetValue(n); };
// StartTimer's default finish argument is lost in a function pointer, so the one-argument call is
// a separate entry that passes 0 through the default.
constexpr auto kStart1 = +[](CountDownTimer& t, int32_t time) { t.StartTimer(time); };
constexpr auto kStart2 = +[](CountDownTimer& t, int32_t time, int32_t arg) { t.StartTimer(time, arg); };

}  // namespace hud_wrap

// Stands at global scope, apart from the function of the same name in
// hp_bar_follow_3d_norrel_wrap; a change to what scripts see has to be made in both to keep them
// alike.
void HpBarFollow3DGameObjectWrap(Registrar& r) {
    using namespace hud_wrap;
    using H = HpBarFollow3DNorrel;
    r.BeginClass<H, engine::Component>("HpBarFollow3DGameObject");
    r.Function("SetTransformOffset", Function<&H::SetTransformOffset>);
    Var<&H::ExtraScale>(r, "ExtraScale");
    r.EndClass();
}

void DelayTimeRemoveWrap(Registrar& r) {
    using namespace hud_wrap;
    using D = DelayTimeRemove;
    r.BeginClass<D, engine::Component>("DelayTimeRemove");
    r.Function("SetDelayCallBack", Function<&D::SetDelayCallBack>);
    // A second request with the same id takes the place of the first, while SetDelayCallBack
    // requests pile up beside each other.
    r.Function("SetDelayCallBackById", Function<&D::SetDelayCallBackById>);
    // Assigning this from a script schedules nothing; only the two calls above start a timer.
    Var<&D::Func>(r, "Func");
    r.EndClass();
}

void BattleCountDownWrap(Registrar& r) {
    using namespace hud_wrap;
    using B = BattleCountDown;
    r.BeginClass<B, engine::Component>("BattleCountDown");
    r.Function("SetStartTime", Function<&B::SetStartTime>);
    // Bound as plain members, so a script write goes straight into the object without passing
    // through SetStartTime.
    Var<&B::m_currentTime>(r, "m_currentTime");
    Var<&B::m_countNumber>(r, "m_countNumber");
    r.EndClass();
}

void TextHPValueCtrlWrap(Registrar& r) {
    using namespace hud_wrap;
    using T = TextHPValueCtrl;
    r.BeginClass<T, engine::Component>("TextHPValueCtrl");
    // Must come before DisplayText or DisplaySprite with the same pool name; an unknown name
    // throws, and so does registering a name twice.
    r.Function("AddPool", Function<&T::AddPool>);
    // Sets up the eight built-in pools that the calls from DisplayTextDamage to
    // DisplayTexBuffHarmful draw from; without it they throw.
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
    // A second call finds the pool lists empty and gives up no hold twice.
    r.Function("OnDestroy", Function<&T::OnDestroy>);
    // These eight templates are read when SetPoolItemData runs, so a script has to assign them
    // before that call; a later change does not reach pools already made.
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

void CountDownTimerWrap(Registrar& r) {
    using namespace hud_wrap;
    using C = CountDownTimer;
    r.BeginClass<C, engine::Component>("CountDownTimer");
    // Both forms share one script name, with one or two numbers after the object.
    r.Function("StartTimer", Overloads<kStart1, kStart2>);
    // Shows the given time and stops the count, so it is no way to adjust a running timer.
    r.Function("SetTime", Function<&C::SetTime>);
    // Returns the whole seconds left as of the last update. After PauseTimer, a script can pass
    // this number to StartTimer to go on, which also makes it the new full length for the
    // progress.
    r.Function("GetSavedTime", Function<&C::GetSavedTime>);
    r.Function("PauseTimer", Function<&C::PauseTimer>);
    // The value set here goes first in both callbacks' arguments while it is present, ahead of the
    // finish argument or the fraction.
    r.Function("SetSelf", Function<&C::SetSelf>);
    // Read at the moment of the call, so a handler may be assigned or replaced while the timer
    // runs; an unset one is skipped.
    Var<&C::OnTimerFinished>(r, "OnTimerFinished");
    Var<&C::OnTimerProgressUpdated>(r, "OnTimerProgressUpdated");
    r.EndClass();
}

void UIImageTextWrap(Registrar& r) {
    using namespace hud_wrap;
    r.BeginClass<UIImageText, engine::Component>("UIImageText");
    r.Function("SetSprite", Function<&UIImageText::SetSprite>);
    // One script name takes either a number or a text.
    r.Function("SetValue", Overloads<kSetValueNumber, kSetValueText>);
    Var<&UIImageText::RawImg>(r, "RawImg");
    r.EndClass();
}

namespace hud_wrap {
// The one-argument form leaves the bloom choice to AddRTCamrea's own default.
constexpr auto kAdd1 = +[](int32_t key) { RTCameraCtrl::AddRTCamrea(key); };
constexpr auto kAdd2 = +[](int32_t key, bool bloom) { RTCameraCtrl::AddRTCamrea(key, bloom); };
// Copies the name into a string, so the getter hands out a value of its own.
constexpr auto kName = +[]() { return std::string(RTCameraCtrl::Name); };
// The culling mask as the script's number's 32 bits (-1 is every layer).
constexpr auto kSetTexture = +[](int32_t key, std::shared_ptr<engine::Texture> texture, Mask32 mask) {
    RTCameraCtrl::SetRTCameraTexture(key, std::move(texture), mask.bits);
};
}  // namespace hud_wrap

// Has no base class in its registration, unlike the components around it. Its camera calls go by
// an integer key and not by an object reference.
void RTCameraCtrlWrap(Registrar& r) {
    using namespace hud_wrap;
    using R = RTCameraCtrl;
    r.BeginClass<R>("RTCameraCtrl");
    r.Function("HideRTCameraObj", Function<&R::HideRTCameraObj>);
    r.Function("DeleteRTCameraObj", Function<&R::DeleteRTCameraObj>);
    // The spelling is what scripts call by, so correcting it here alone would break them.
    r.Function("AddRTCamrea", Overloads<kAdd1, kAdd2>);
    r.Function("GetRTCamreaObj", Function<&R::GetRTCamreaObj>);
    r.Function("GetRTCamrea", Function<&R::GetRTCamrea>);
    r.Function("SetRTCameraTexture", Function<kSetTexture>);
    // Gives scripts a way to make an instance, which the component classes here do not offer.
    r.Function("New", Function<&Make<R>>);
    Var<&R::OneOffset>(r, "OneOffset");
    Var<&R::antiAliasing>(r, "antiAliasing");
    Var<&R::texture_depth>(r, "texture_depth");
    // The null setter makes the name read-only for scripts.
    r.Variable("Name", Getter<kName>, nullptr);
    Var<&R::rt_texture_format>(r, "rt_texture_format");
    r.EndClass();
}

void CameraPreviewWrap(Registrar& r) {
    using namespace hud_wrap;
    r.BeginClass<CameraPreview, engine::Component>("CameraPreview");
    r.Function("SetCamera", Function<&CameraPreview::SetCamera>);
    Var<&CameraPreview::ObjectCamera>(r, "ObjectCamera");
    r.EndClass();
}

// Derives from the engine's text class and adds a single entry, so the rest of its script
// interface is that of the base.
void ShrinkTextWrap(Registrar& r) {
    using namespace hud_wrap;
    r.BeginClass<ShrinkText, engine::Text>("ShrinkText");
    r.Variable("VisibleLines", Getter<&ShrinkText::VisibleLines>, nullptr);
    r.EndClass();
}

namespace hud_wrap {
using Loaded = DollControl::LoadedAction;
// The short form stops at the loaded action and leaves the pool camera flag and the two sizes to
// CreateDollAsync's defaults.
constexpr auto kAsync11 =
    +[](std::string model, int32_t scale, std::string name, engine::Transform* parent, engine::Vector3 pos,
        engine::Vector3 euler, DollTypeEnum type, bool nav, bool ui, bool collider, Loaded loaded) {
        return DollControl::CreateDollAsync(model, scale, name, parent, pos, euler, type, nav, ui, collider,
                                            loaded);
    };
// The long form passes all fourteen arguments; a parameter added to CreateDollAsync has to be
// added here too before scripts can give it.
constexpr auto kAsync14 = +[](std::string model, int32_t scale, std::string name, engine::Transform* parent,
                              engine::Vector3 pos, engine::Vector3 euler, DollTypeEnum type, bool nav,
                              bool ui, bool collider, Loaded loaded, bool poolCamera, int32_t w, int32_t h) {
    return DollControl::CreateDollAsync(model, scale, name, parent, pos, euler, type, nav, ui, collider,
                                        loaded, poolCamera, w, h);
};
// These take the doll by pointer and call its accessors, so that the properties below can be read
// as if they were fields.
constexpr auto kModelName = +[](DollControl* d) { return d->ModelName; };
// Takes the text by value and moves it in, which saves a second copy.
constexpr auto kSetModelName = +[](DollControl* d, std::string name) { d->ModelName = std::move(name); };
constexpr auto kActorCtrl = +[](DollControl* d) { return d->ActorCtrl(); };
constexpr auto kModelObj = +[](DollControl* d) { return d->ModelObj(); };
constexpr auto kDollObj = +[](DollControl* d) { return d->DollObj(); };
constexpr auto kIsDie = +[](DollControl* d) { return d->IsDie(); };
constexpr auto kAniCtrl = +[](DollControl* d) { return d->AniCtrl(); };
constexpr auto kNavAgent = +[](DollControl* d) { return d->NavAgent(); };
constexpr auto kTextureRTObj = +[](DollControl* d) { return d->TextureRTObj(); };
}  // namespace hud_wrap

void DollControlWrap(Registrar& r) {
    using namespace hud_wrap;
    using D = DollControl;
    r.BeginClass<D, engine::Component>("DollControl");
    r.Function("CreateDoll", Function<&D::CreateDoll>);
    // Chosen between the forms with eleven and fourteen arguments.
    r.Function("CreateDollAsync", Overloads<kAsync11, kAsync14>);
    r.Function("SetLayerID", Function<&D::SetLayerID>);
    r.Function("SetRTWidthAndHeight", Function<&D::SetRTWidthAndHeight>);
    r.Function("TryReCreateDoll", Function<&D::TryReCreateDoll>);
    r.Function("SetImageRT", Function<&D::SetImageRT>);
    r.Function("SetModelActive", Function<&D::SetModelActive>);
    r.Function("SetBornPos", Function<&D::SetBornPos>);
    r.Function("SetPosRot", Function<&D::SetPosRot>);
    r.Function("SetPosRotScale", Function<&D::SetPosRotScale>);
    r.Function("SetRot", Function<&D::SetRot>);
    r.Function("SetPosOffset", Function<&D::SetPosOffset>);
    r.Function("SetActorCtrl", Function<&D::SetActorCtrl>);
    r.Function("SetCustomCtrlModel", Function<&D::SetCustomCtrlModel>);
    r.Function("DeleteModel", Function<&D::DeleteModel>);
    r.Function("Die", Function<&D::Die>);
    r.Function("ReDoReleaseResource", Function<&D::ReDoReleaseResource>);
    r.Function("Release", Function<&D::Release>);
    // Callable from scripts as well as being a method of the component.
    r.Function("OnDestroy", Function<&D::OnDestroy>);
    Var<&D::DollType>(r, "DollType");
    Var<&D::IsUpdate>(r, "IsUpdate");
    Var<&D::ModelScale>(r, "ModelScale");
    Var<&D::HPOffsetY>(r, "HPOffsetY");
    Var<&D::IsUIShow>(r, "IsUIShow");
    Var<&D::m_imageRT>(r, "m_imageRT");
    Var<&D::IsCustomCtrlModel>(r, "IsCustomCtrlModel");
    // Goes through the two lambdas instead of Var but stays readable and writable.
    r.Variable("ModelName", Getter<kModelName>, Setter<kSetModelName>);
    // From here on the entries have no setter: scripts can read the doll's parts and state but
    // replace them only through the calls above.
    r.Variable("ActorCtrl", Getter<kActorCtrl>, nullptr);
    r.Variable("AniCtrl", Getter<kAniCtrl>, nullptr);
    r.Variable("ModelObj", Getter<kModelObj>, nullptr);
    r.Variable("DollObj", Getter<kDollObj>, nullptr);
    r.Variable("IsDie", Getter<kIsDie>, nullptr);
    r.Variable("NavAgent", Getter<kNavAgent>, nullptr);
    r.Variable("TextureRTObj", Getter<kTextureRTObj>, nullptr);
    r.EndClass();
}

void DollTypeEnumWrap(Registrar& r) {
    using namespace hud_wrap;
    using D = DollTypeEnum;
    r.BeginEnum<D>("DollTypeEnum");
    // The first entry is written out as a std::pair because the bare braces after it take their
    // type from it. A new enumerator needs an entry here before scripts can use its name.
    for (auto [name, value] : {std::pair{"None", D::None},
                               {"Player", D::Player},
                               {"Pet", D::Pet},
                               {"Monster", D::Monster},
                               {"Treasure", D::Treasure},
                               {"ExploreArea", D::ExploreArea},
                               {"OtherPlayer", D::OtherPlayer},
                               {"OtherTarget", D::OtherTarget},
                               {"UIShow", D::UIShow},
                               {"UIShowRt", D::UIShowRt},
                               {"Npc", D::Npc}})
        r.EnumValue(name, static_cast<int32_t>(value));
    r.EndEnum();
}
