/*
 * Makes DollControl and DollTypeEnum available to Lua and offers both to the shell. Each wrap
 * function opens a class or an enum on the Registrar, adds its entries and closes it, so a new
 * entry has to stand between the Begin and End calls. Methods are bound by pointer, except where a
 * script may leave out arguments or a name needs its own reader and writer; small adapters serve
 * those cases. The two ClassOffer constants tie a script name to its wrap function and, for
 * DollControl alone, to a component registration.
 */
#include <string>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavAgent.h"
#include "engine/ui/Image.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/PooledActorCtrl.h"
#include "shell/ClassOffer.h"
#include "ui/UiScriptWraps.h"
#include "ui/preview/DollControl.h"

using namespace engine::lua;

namespace doll_control_wrap {

using Loaded = DollControl::LoadedAction;
// The form with 11 arguments. The unary plus turns the captureless lambda into a plain function
// pointer, which Overloads can take as a template argument. The call stops at loaded, so
// CreateDollAsync's own declaration settles what the remaining values are.
constexpr auto kAsync11 =
    +[](std::string model, int32_t scale, std::string name, engine::Transform* parent, engine::Vector3 pos,
        engine::Vector3 euler, DollTypeEnum type, bool nav, bool ui, bool collider, Loaded loaded) {
        return DollControl::CreateDollAsync(model, scale, name, parent, pos, euler, type, nav, ui, collider,
                                            loaded);
    };
// The form with 14 arguments adds poolCamera, w and h behind the same first 11, so a change to the
// shared part has to be made in both adapters.
constexpr auto kAsync14 = +[](std::string model, int32_t scale, std::string name, engine::Transform* parent,
                              engine::Vector3 pos, engine::Vector3 euler, DollTypeEnum type, bool nav,
                              bool ui, bool collider, Loaded loaded, bool poolCamera, int32_t w, int32_t h) {
    return DollControl::CreateDollAsync(model, scale, name, parent, pos, euler, type, nav, ui, collider,
                                        loaded, poolCamera, w, h);
};
// The deduced return type drops any reference, so the getter hands out a value, not an alias into
// the doll.
constexpr auto kModelName = +[](DollControl* d) { return d->ModelName; };
constexpr auto kSetModelName = +[](DollControl* d, std::string name) { d->ModelName = std::move(name); };

void DollControlWrap(Registrar& r) {
    using namespace ui_wraps;
    using D = DollControl;
    r.BeginClass<D, engine::Component>("DollControl");
    r.Function("CreateDoll", Function<&D::CreateDoll>);
    // Both argument counts share one script name; a further form needs its own adapter in this
    // list.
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
    r.Function("OnDestroy", Function<&D::OnDestroy>);
    Var<&D::DollType>(r, "DollType");
    Var<&D::IsUpdate>(r, "IsUpdate");
    Var<&D::ModelScale>(r, "ModelScale");
    Var<&D::HPOffsetY>(r, "HPOffsetY");
    Var<&D::IsUIShow>(r, "IsUIShow");
    Var<&D::m_imageRT>(r, "m_imageRT");
    Var<&D::IsCustomCtrlModel>(r, "IsCustomCtrlModel");
    r.Variable("ModelName", Getter<kModelName>, Setter<kSetModelName>);
    // From here to TextureRTObj the setter's place holds nullptr, so these names get a reader but
    // no writer.
    r.Variable("ActorCtrl", Getter<&D::ActorCtrl>, nullptr);
    r.Variable("AniCtrl", Getter<&D::AniCtrl>, nullptr);
    r.Variable("ModelObj", Getter<&D::ModelObj>, nullptr);
    r.Variable("DollObj", Getter<&D::DollObj>, nullptr);
    r.Variable("IsDie", Getter<&D::IsDie>, nullptr);
    r.Variable("NavAgent", Getter<&D::NavAgent>, nullptr);
    r.Variable("TextureRTObj", Getter<&D::TextureRTObj>, nullptr);
    r.EndClass();
}

void DollTypeEnumWrap(Registrar& r) {
    using D = DollTypeEnum;
    r.BeginEnum<D>("DollTypeEnum");
    // The first element has to spell out std::pair, because the list's element type is deduced
    // from it alone; the plain braces after it are then converted to that type.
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

void RegisterDollControlComponents(engine::ComponentRegistry& registry) {
    registry.Register<DollControl>("DollControl");
}

const shell::ClassOffer kDollControlOffer{"ui", "DollControl", DollControlWrap,
                                          RegisterDollControlComponents};
// An enum has no component to register, hence the nullptr.
const shell::ClassOffer kDollTypeEnumOffer{"ui", "DollTypeEnum", DollTypeEnumWrap, nullptr};

}  // namespace doll_control_wrap
