#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "tween/TweenWraps.h"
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

void uTweenGameObjectTranslateWrap(Registrar& r) {
    using namespace u_tween_game_object_translate_wrap;
    Moves<uTweenGameObjectTranslate>::Wrap<uTweenValue<engine::Handle<SceneObject>>>(
        r, "uTweenGameObjectTranslate");
}

void uTweenGameObjectTranslatePosToScreenWrap(Registrar& r) {
    using namespace u_tween_game_object_translate_wrap;
    Moves<uTweenGameObjectTranslatePosToScreen>::Wrap<uTweenValue<engine::Handle<SceneObject>>>(
        r, "uTweenGameObjectTranslatePosToScreen");
}
