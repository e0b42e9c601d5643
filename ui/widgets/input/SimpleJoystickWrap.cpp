#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/input/CustomJoystick.h"

using namespace engine::lua;

namespace simple_joystick_wrap {
using Joystick = Kestrix::SimpleJoystick;
template <auto Method>
constexpr auto kHandler = +[](Joystick& s, engine::PointerEventData* d) {
    if (d) (s.*Method)(*d);
};
// A handle field as a read-write object variable.
template <class T, engine::Handle<T> Joystick::*Field>
struct HandleField {
    static T* Get(Joystick* s) { return (s->*Field).Get(); }
    static void Set(Joystick* s, T* v) { (s->*Field).Reset(v); }
    static void Register(Registrar& r, const char* name) { r.Variable(name, Getter<&Get>, Setter<&Set>); }
};

void CustomJoystickWrap(Registrar& r) {
    using Custom = Kestrix::CustomJoystick;
    r.BeginClass<Custom, Joystick>("CustomJoystick");
    r.Function("OnDrag", Function<kHandler<&Joystick::OnDrag>>);
    r.Variable("ignorePower", Getter<&Custom::ignorePower>, Setter<&Custom::ignorePower>);
    r.Variable("partNum", Getter<&Custom::partNum>, Setter<&Custom::partNum>);
    r.Variable("useAngleOffset", Getter<&Custom::useAngleOffset>, Setter<&Custom::useAngleOffset>);
    r.Variable("AngleOffset", Getter<&Custom::AngleOffset>, Setter<&Custom::AngleOffset>);
    r.EndClass();
}

void SimpleJoystickWrap(Registrar& r) {
    r.BeginClass<Joystick, engine::Component>("SimpleJoystick");
    r.Function("SetBaseImageOffset", Function<&Joystick::SetBaseImageOffset>);
    r.Function("SetHideOnReleaseState", Function<&Joystick::SetHideOnReleaseState>);
    r.Function("OnDrag", Function<kHandler<&Joystick::OnDrag>>);
    r.Function("OnPointerUp", Function<kHandler<&Joystick::OnPointerUp>>);
    r.Function("OnPointerDown", Function<kHandler<&Joystick::OnPointerDown>>);
    r.Function("OnPointerExit", Function<kHandler<&Joystick::OnPointerExit>>);
    r.Function("SetCanClick", Function<&Joystick::SetCanClick>);
    r.Variable("MovementRange", Getter<&Joystick::MovementRange>, Setter<&Joystick::MovementRange>);
    r.Variable("HideOnRelease", Getter<&Joystick::HideOnRelease>, Setter<&Joystick::HideOnRelease>);
    r.Variable("MoveBase", Getter<&Joystick::MoveBase>, Setter<&Joystick::MoveBase>);
    r.Variable("SnapsToFinger", Getter<&Joystick::SnapsToFinger>, Setter<&Joystick::SnapsToFinger>);
    HandleField<engine::Image, &Joystick::JoystickBase>::Register(r, "JoystickBase");
    HandleField<engine::Image, &Joystick::Stick>::Register(r, "Stick");
    HandleField<engine::Graphic, &Joystick::ClickBG>::Register(r, "ClickBG");
    r.Variable("IsPanCheckMode", Getter<&Joystick::IsPanCheckMode>, Setter<&Joystick::IsPanCheckMode>);
    r.Variable("CanUIPenetrate", Getter<&Joystick::CanUIPenetrate>, Setter<&Joystick::CanUIPenetrate>);
    HandleField<engine::RectTransform, &Joystick::TouchZone>::Register(r, "TouchZone");
    HandleField<engine::Camera, &Joystick::CurrentEventCamera>::Register(r, "CurrentEventCamera");
    r.EndClass();
}

void RegisterSimpleJoystickComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    using Kestrix::SimpleJoystick;
    registry.Register<SimpleJoystick>("SimpleJoystick")
        .Field(Member("MovementRange", &SimpleJoystick::MovementRange))
        .Field(Member("HorizontalAxisName", &SimpleJoystick::HorizontalAxisName))
        .Field(Member("VerticalAxisName", &SimpleJoystick::VerticalAxisName))
        .Field(Member("HideOnRelease", &SimpleJoystick::HideOnRelease))
        .Field(Member("MoveBase", &SimpleJoystick::MoveBase))
        .Field(Member("SnapsToFinger", &SimpleJoystick::SnapsToFinger))
        .Field(Member("JoystickMoveAxis", &SimpleJoystick::JoystickMoveAxis))
        .Ref("JoystickBase", &SimpleJoystick::JoystickBase)
        .Ref("Stick", &SimpleJoystick::Stick)
        .Ref("ClickBG", &SimpleJoystick::ClickBG)
        .Field(Member("IsPanCheckMode", &SimpleJoystick::IsPanCheckMode))
        .Field(Member("CanUIPenetrate", &SimpleJoystick::CanUIPenetrate))
        .Ref("TouchZone", &SimpleJoystick::TouchZone);
}

void RegisterCustomJoystickComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    using Kestrix::CustomJoystick;
    registry.Register<CustomJoystick>("CustomJoystick")
        .Base("SimpleJoystick")
        .Field(Member("ignorePower", &CustomJoystick::ignorePower))
        .Field(Member("partNum", &CustomJoystick::partNum))
        .Field(Member("useAngleOffset", &CustomJoystick::useAngleOffset))
        .Field(Member("AngleOffset", &CustomJoystick::AngleOffset));
}

const shell::ClassOffer kSimpleJoystickOffer{"ui", "Kestrix.SimpleJoystick", SimpleJoystickWrap,
                                             RegisterSimpleJoystickComponents};
const shell::ClassOffer kCustomJoystickOffer{"ui", "Kestrix.CustomJoystick", CustomJoystickWrap,
                                             RegisterCustomJoystickComponents};

}  // namespace simple_joystick_wrap
