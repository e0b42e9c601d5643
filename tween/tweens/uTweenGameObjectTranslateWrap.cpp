#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "tween/tweens/uTweenGameObjectTranslate.h"

using namespace engine::lua;
using namespace Brenlow;
using engine::SceneObject;

namespace u_tween_game_object_translate_wrap {
template <class C>
struct Moves {
    static constexpr auto begin3 =
        +[](SceneObject* m, SceneObject* f, SceneObject* t) { return C::Begin(m, f, t); };
    static constexpr auto begin4 =
        +[](SceneObject* m, SceneObject* f, SceneObject* t, float d) { return C::Begin(m, f, t, d); };
    static constexpr auto begin5 = +[](SceneObject* m, SceneObject* f, SceneObject* t, float d, float delay) {
        return C::Begin(m, f, t, d, delay);
    };
    static constexpr auto get = +[](C* t) { return t->position(); };
    static constexpr auto set = +[](C* t, engine::Vector3 v) { t->SetPosition(v); };
    template <class Base>
    static void Wrap(Registrar& r, const char* name) {
        r.BeginClass<C, Base>(name);
        r.Function("Begin", Overloads<begin3, begin4, begin5>);
        r.Variable("value", Getter<get>, Setter<set>);
        r.EndClass();
    }
};
}  // namespace u_tween_game_object_translate_wrap

static void uTweenGameObjectTranslateWrap(Registrar& r) {
    using namespace u_tween_game_object_translate_wrap;
    Moves<uTweenGameObjectTranslate>::Wrap<uTweenValue<engine::Handle<SceneObject>>>(
        r, "uTweenGameObjectTranslate");
}

static void uTweenGameObjectTranslatePosToScreenWrap(Registrar& r) {
    using namespace u_tween_game_object_translate_wrap;
    Moves<uTweenGameObjectTranslatePosToScreen>::Wrap<uTweenValue<engine::Handle<SceneObject>>>(
        r, "uTweenGameObjectTranslatePosToScreen");
}

namespace {

void RegisteruTweenGameObjectTranslateComponents(engine::ComponentRegistry& registry) {
    registry.Register<uTweenGameObjectTranslate>("uTweenGameObjectTranslate").Base("uTweener");
}

void RegisteruTweenGameObjectComponents(engine::ComponentRegistry& registry) {
    registry.Register<uTweenGameObject>("uTweenGameObject").Base("uTweener");
}

void RegisteruTweenGameObjectTranslatePosToScreenComponents(engine::ComponentRegistry& registry) {
    registry.Register<uTweenGameObjectTranslatePosToScreen>("uTweenGameObjectTranslatePosToScreen")
        .Base("uTweenGameObject");
}

const shell::ClassOffer kuTweenGameObjectTranslateOffer{"tween", "Brenlow.uTweenGameObjectTranslate",
                                                        uTweenGameObjectTranslateWrap,
                                                        RegisteruTweenGameObjectTranslateComponents};
const shell::ClassOffer kuTweenGameObjectOffer{"tween", nullptr, RegisteruTweenGameObjectComponents};
const shell::ClassOffer kuTweenGameObjectTranslatePosToScreenOffer{
    "tween", "Brenlow.uTweenGameObjectTranslatePosToScreen", uTweenGameObjectTranslatePosToScreenWrap,
    RegisteruTweenGameObjectTranslatePosToScreenComponents};

}  // namespace
