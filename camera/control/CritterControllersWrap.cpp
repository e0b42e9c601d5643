// The script registrations of the tap and rotate controllers.
#include "camera/CameraWraps.h"
#include "camera/control/CritterRotateController.h"
#include "camera/control/CritterTapController.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"

using namespace engine::lua;

namespace critter_controllers_wrap {
// Written by hand so that an argument that is not a function, such as nil, reaches the controller
// as nullptr instead of failing the type check. Index 1 is the controller itself, index 2 the
// handler.
int AddClickEvent(lua_State* L) {
    return Guard(L, [&] {
        detail::Self<CritterTapController>(L)->AddClickEvent(
            lua_isfunction(L, 2) ? MakeScriptFunction(Stack<LuaFunction>::Check(L, 2)) : nullptr);
        // The number of Lua results: none.
        return 0;
    });
}

// Lets a handle member pass as a plain object pointer, which the script getters and setters work
// with. The member is a template argument, so each variable gets its own pair of static functions
// whose addresses can be given to Getter and Setter.
template <class T, engine::Handle<engine::SceneObject> T::*Member>
struct ObjectVariable {
    // Resolves the handle at each read, so a script sees the object the handle holds at that
    // moment, or null.
    static engine::SceneObject* Get(T* self) { return (self->*Member).Get(); }
    static void Set(T* self, engine::SceneObject* object) { (self->*Member).Reset(object); }
};
using TapObject = ObjectVariable<CritterTapController, &CritterTapController::tapGameObject>;
using RotateObject = ObjectVariable<CritterRotateController, &CritterRotateController::rotateGameObject>;
using TextureObject = ObjectVariable<CritterRotateController, &CritterRotateController::RTTextureObj>;
}  // namespace critter_controllers_wrap

namespace critter_controllers_wrap {

// Script names and member names differ here: "tapNorrel" reads and writes tapGameObject, while the
// component registration below calls the same member "tapGameObject".
void CritterTapControllerWrap(Registrar& r) {
    r.BeginClass<CritterTapController, engine::Component>("CritterTapController");
    r.Function("AddClickEvent", AddClickEvent);
    r.Function("ClearClickEvent", Function<&CritterTapController::ClearClickEvent>);
    // The layer is written through MaskSetter, unlike the other variables, which use the ordinary
    // Setter.
    r.Variable("layer", Getter<&CritterTapController::layer>, MaskSetter<&CritterTapController::layer>);
    r.Variable("tapNorrel", Getter<&TapObject::Get>, Setter<&TapObject::Set>);
    r.Variable("penetrateUGUI", Getter<&CritterTapController::penetrateUGUI>,
               Setter<&CritterTapController::penetrateUGUI>);
    r.EndClass();
}

// Exposes settings alone and no functions, since the controller acts on touches by itself.
// "rotateNorrel" stands for rotateGameObject, whereas RTTextureObj keeps its name.
void CritterRotateControllerWrap(Registrar& r) {
    r.BeginClass<CritterRotateController, engine::Component>("CritterRotateController");
    r.Variable("rotateNorrel", Getter<&RotateObject::Get>, Setter<&RotateObject::Set>);
    r.Variable("RTTextureObj", Getter<&TextureObject::Get>, Setter<&TextureObject::Set>);
    r.Variable("CanUICamera", Getter<&CritterRotateController::CanUICamera>,
               Setter<&CritterRotateController::CanUICamera>);
    r.EndClass();
}

// The click handler is not among the fields; it comes from scripts through AddClickEvent.
void RegisterCritterTapControllerComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<CritterTapController>("CritterTapController")
        .Ref("tapGameObject", &CritterTapController::tapGameObject)
        .Field(Member("layer", &CritterTapController::layer))
        .Field(Member("penetrateUGUI", &CritterTapController::penetrateUGUI));
}

// Joins the script wrap and the component registration of the tap controller; the rotate
// controller has an offer of its own, so each can change separately.
const shell::ClassOffer kCritterTapControllerOffer{"camera", "CritterTapController", CritterTapControllerWrap,
                                                   RegisterCritterTapControllerComponents};

// Covers the same three members that scripts can set, but the handles go in directly through Ref,
// without the ObjectVariable adapter.
void RegisterCritterRotateControllerComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<CritterRotateController>("CritterRotateController")
        .Ref("rotateGameObject", &CritterRotateController::rotateGameObject)
        .Ref("RTTextureObj", &CritterRotateController::RTTextureObj)
        .Field(Member("CanUICamera", &CritterRotateController::CanUICamera));
}

const shell::ClassOffer kCritterRotateControllerOffer{"camera", "CritterRotateController",
                                                      CritterRotateControllerWrap,
                                                      RegisterCritterRotateControllerComponents};

}  // namespace critter_controllers_wrap
