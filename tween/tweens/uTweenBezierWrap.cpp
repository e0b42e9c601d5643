/*
 * Makes the Bezier tween available to Lua and registers its component fields. Lambdas give each
 * overload and default-argument form a distinct function pointer, which the binding groups under
 * one script name. Scripts can supply the curve through SetPath or by assigning path, and the two
 * treat the points differently.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "tween/tweens/uTweenBezier.h"

using namespace engine::lua;
using Brenlow::uTweenBezier;
using engine::Vector3;

namespace u_tween_bezier_wrap {
// The shorter forms let the C++ defaults fill in: duration 1 and delay 0.
constexpr auto kBegin2 = +[](engine::SceneObject* go, bool ui) { return uTweenBezier::Begin(go, ui); };
constexpr auto kBegin3 =
    +[](engine::SceneObject* go, bool ui, float d) { return uTweenBezier::Begin(go, ui, d); };
constexpr auto kBegin4 = +[](engine::SceneObject* go, bool ui, float d, float delay) {
    return uTweenBezier::Begin(go, ui, d, delay);
};
// SetPath is overloaded, so one lambda per point count fixes which version is called.
constexpr auto kPath3 = +[](uTweenBezier& b, Vector3 p0, Vector3 p1, Vector3 p2) { b.SetPath(p0, p1, p2); };
constexpr auto kPath4 =
    +[](uTweenBezier& b, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) { b.SetPath(p0, p1, p2, p3); };
// On an instance with t alone or with t and four points; on the class with t and three points.
constexpr auto kPointAt = +[](uTweenBezier& b, float t) { return b.GetBezierPoint(t); };
constexpr auto kPointCubic = +[](uTweenBezier& b, float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    return b.GetBezierPoint(t, p0, p1, p2, p3);
};
constexpr auto kPointQuadratic =
    +[](float t, Vector3 p0, Vector3 p1, Vector3 p2) { return uTweenBezier::GetBezierPoint(t, p0, p1, p2); };
// Returns a copy of the points, so changing the result does not change the tween until it is
// assigned back. A path that was never set reads as an empty list.
constexpr auto kGetPath = +[](uTweenBezier* b) { return b->path ? *b->path : std::vector<Vector3>{}; };
// Stores the points as given: unlike SetPath there is no division by the screen scale and no jump
// to the first point, even with isUIRT set. The count is not checked until a point is evaluated.
constexpr auto kSetPath = +[](uTweenBezier* b, std::vector<Vector3> p) {
    b->path = std::make_shared<std::vector<Vector3>>(std::move(p));
};
}  // namespace u_tween_bezier_wrap

static void uTweenBezierWrap(Registrar& r) {
    using namespace u_tween_bezier_wrap;
    r.BeginClass<uTweenBezier, Brenlow::uTweener>("uTweenBezier");
    r.Function("Begin", Overloads<kBegin2, kBegin3, kBegin4>);
    r.Function("SetPath", Overloads<kPath3, kPath4>);
    // The three forms take different arguments: the instance with t, t with three points and no
    // instance, or the instance with t and four points.
    r.Function("GetBezierPoint", Overloads<kPointAt, kPointQuadratic, kPointCubic>);
    r.Function("OnDrawGizmos", Function<&uTweenBezier::OnDrawGizmos>);
    r.Variable("target", Getter<&uTweenBezier::target>, Setter<&uTweenBezier::target>);
    r.Variable("path", Getter<kGetPath>, Setter<kSetPath>);
    r.Variable("isWorld", Getter<&uTweenBezier::isWorld>, Setter<&uTweenBezier::isWorld>);
    r.Variable("isUIRT", Getter<&uTweenBezier::isUIRT>, Setter<&uTweenBezier::isUIRT>);
    // Writing runs SetValue, so it moves the object at once, and unlike a sample it does not clamp
    // the value to 0..1.
    r.Variable("value", Getter<&uTweenBezier::value>, Setter<&uTweenBezier::SetValue>);
    // The null setter leaves this without a write function; reading it may perform the rect
    // lookup.
    r.Variable("cachedRectTransform", Getter<&uTweenBezier::cachedRectTransform>, nullptr);
    r.EndClass();
}

namespace {

void RegisteruTweenBezierComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // Only the two placement switches are registered here; target and path are supplied at run
    // time.
    registry.Register<uTweenBezier>("uTweenBezier")
        .Base("uTweener")
        .Field(Member("isWorld", &uTweenBezier::isWorld))
        .Field(Member("isUIRT", &uTweenBezier::isUIRT));
}

const shell::ClassOffer kuTweenBezierOffer{"tween", "Brenlow.uTweenBezier", uTweenBezierWrap,
                                           RegisteruTweenBezierComponents};

}  // namespace
