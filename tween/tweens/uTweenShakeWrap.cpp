#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "tween/tweens/uTweenShake.h"

using namespace engine::lua;
using Brenlow::uTweenShake;
using engine::Vector3;

namespace u_tween_shake_wrap {
constexpr auto kBegin2 =
    +[](engine::SceneObject* go, Vector3 limit) { return uTweenShake::Begin(go, limit); };
constexpr auto kBegin3 =
    +[](engine::SceneObject* go, Vector3 limit, float d) { return uTweenShake::Begin(go, limit, d); };
constexpr auto kBegin4 = +[](engine::SceneObject* go, Vector3 limit, float d, float delay) {
    return uTweenShake::Begin(go, limit, d, delay);
};
constexpr auto kGetSpace = +[](uTweenShake* s) { return static_cast<int32_t>(s->space); };
constexpr auto kSetSpace = +[](uTweenShake* s, int32_t v) { s->space = static_cast<Brenlow::ShakeSpace>(v); };
}  // namespace u_tween_shake_wrap

static void uTweenShakeWrap(Registrar& r) {
    using namespace u_tween_shake_wrap;
    r.BeginClass<uTweenShake, Brenlow::uTweener>("uTweenShake");
    r.Function("Begin", Overloads<kBegin2, kBegin3, kBegin4>);
    r.Function("SetShakeType", Function<&uTweenShake::SetShakeType>);
    r.Variable("space", Getter<kGetSpace>, Setter<kSetSpace>);
    r.Variable("shakeType", Getter<&uTweenShake::shakeType>, Setter<&uTweenShake::shakeType>);
    r.Variable("value", Getter<&uTweenShake::value>, Setter<&uTweenShake::SetValue>);
    r.Variable("target", Getter<&uTweenShake::target>, nullptr);
    r.EndClass();
}

namespace {

void RegisteruTweenShakeComponents(engine::ComponentRegistry& registry) {
    registry.Register<uTweenShake>("uTweenShake").Base("uTweener");
}

const shell::ClassOffer kuTweenShakeOffer{"tween", "Brenlow.uTweenShake", uTweenShakeWrap,
                                          RegisteruTweenShakeComponents};

}  // namespace
