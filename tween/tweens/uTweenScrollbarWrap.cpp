#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "tween/tweens/uTweenScrollbar.h"

using namespace engine::lua;
using Brenlow::uTweenScrollbar;

static void uTweenScrollbarWrap(Registrar& r) {
    r.BeginClass<uTweenScrollbar, Brenlow::uTweenValue<float>>("uTweenScrollbar");
    r.Function("Begin", Function<&uTweenScrollbar::Begin>);
    r.Variable("NeedCarry", Getter<&uTweenScrollbar::NeedCarry>, Setter<&uTweenScrollbar::NeedCarry>);
    r.Variable("cacheScrollbar", Getter<&uTweenScrollbar::cacheScrollbar>, nullptr);
    r.Variable("ScrollbarValue", nullptr, Setter<&uTweenScrollbar::SetScrollbarValue>);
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
