#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "ui/UiWraps.h"
#include "ui/widgets/tutorial/TutorialCircle.h"

using namespace engine::lua;

void TutorialCircleWrap(Registrar& r) {
    using Circle = TutorialCircle;
    r.BeginClass<Circle, engine::Component>("TutorialCircle");
    r.Function("FocusTarget", Function<&Circle::FocusTarget>);
    r.Function("RefreshCenter", Function<&Circle::RefreshCenter>);
    r.Function("HideCirlce", Function<&Circle::HideCirlce>);
    r.Variable("IsHollowEvent", Getter<&Circle::IsHollowEvent>, Setter<&Circle::IsHollowEvent>);
    r.Variable("MaxRadius", Getter<&Circle::MaxRadius>, Setter<&Circle::MaxRadius>);
    r.Variable("AnimTime", Getter<&Circle::AnimTime>, Setter<&Circle::AnimTime>);
    r.EndClass();
}
