#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "tween/tweens/uTweenScrollbar.h"

using namespace engine::lua;
using Brenlow::uTweenScrollbar;

namespace u_tween_scrollbar_wrap {
constexpr auto kCache = +[](uTweenScrollbar* t) { return t->cacheScrollbar(); };
constexpr auto kSetValue = +[](uTweenScrollbar* t, float v) { t->SetScrollbarValue(v); };
}  // namespace u_tween_scrollbar_wrap

static void uTweenScrollbarWrap(Registrar& r) {
    using namespace u_tween_scrollbar_wrap;
    r.BeginClass<uTweenScrollbar, Brenlow::uTweenValue<float>>("uTweenScrollbar");
    r.Function("Begin", Function<&uTweenScrollbar::Begin>);
    r.Variable("NeedCarry", Getter<&uTweenScrollbar::NeedCarry>, Setter<&uTweenScrollbar::NeedCarry>);
    r.Variable("cacheScrollbar", Getter<kCache>, nullptr);
    r.Variable("ScrollbarValue", nullptr, Setter<kSetValue>);
    r.EndClass();
}

namespace {

void RegisteruTweenScrollbarComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<uTweenScrollbar>("uTweenScrollbar")
        .Base("uTweener")
        .Field(Member("from", &uTweenScrollbar::from))
        .Field(Member("to", &uTweenScrollbar::to))
        .Field(Member("NeedCarry", &uTweenScrollbar::NeedCarry));
}

const shell::ClassOffer kuTweenScrollbarOffer{"tween", "Brenlow.uTweenScrollbar", uTweenScrollbarWrap,
                                              RegisteruTweenScrollbarComponents};

}  // namespace
