/*
 * Makes the focus circle available in two ways: as a class that scripts can call and tune, and as
 * a component whose fields are registered by name. One offer carries both functions.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/UiWraps.h"
#include "ui/widgets/tutorial/TutorialCircle.h"

using namespace engine::lua;

namespace tutorial_circle_wrap {

void TutorialCircleWrap(Registrar& r) {
    using Circle = TutorialCircle;
    r.BeginClass<Circle, engine::Component>("TutorialCircle");
    r.Function("FocusTarget", Function<&Circle::FocusTarget>);
    r.Function("RefreshCenter", Function<&Circle::RefreshCenter>);
    // Scripts reach the method by this exact string, so changing its spelling would break their
    // calls.
    r.Function("HideCirlce", Function<&Circle::HideCirlce>);
    r.Variable("IsHollowEvent", Getter<&Circle::IsHollowEvent>, Setter<&Circle::IsHollowEvent>);
    r.Variable("MaxRadius", Getter<&Circle::MaxRadius>, Setter<&Circle::MaxRadius>);
    r.Variable("AnimTime", Getter<&Circle::AnimTime>, Setter<&Circle::AnimTime>);
    r.EndClass();
}

void RegisterTutorialCircleComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // The target rectangle is registered here but not bound in the script class above, so scripts
    // get no access to it through that class. The other three fields appear in both places, and
    // their names have to stay in step.
    registry.Register<TutorialCircle>("TutorialCircle")
        .Ref("_targetRect", &TutorialCircle::_targetRect)
        .Field(Member("IsHollowEvent", &TutorialCircle::IsHollowEvent))
        .Field(Member("MaxRadius", &TutorialCircle::MaxRadius))
        .Field(Member("AnimTime", &TutorialCircle::AnimTime));
}

const shell::ClassOffer kTutorialCircleOffer{"ui", "TutorialCircle", TutorialCircleWrap,
                                             RegisterTutorialCircleComponents};

}  // namespace tutorial_circle_wrap
