/*
 * Binds the tutorial guide for scripts and registers its scene references as component fields. The
 * script side gets the step functions, the three callbacks and Circle; the proxy, mask, forwarder
 * and arrow references go through the component registry instead. A single offer hands over both
 * functions.
 */
#include <string>

#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/widgets/HollowOutMask.h"
#include "ui/widgets/WidgetWraps.h"
#include "ui/widgets/input/EventForward.h"
#include "ui/widgets/tutorial/TutorialHelper.h"

using namespace engine::lua;

namespace tutorial_helper_wrap {

using T = TutorialHelper;

// FindNorrel's last argument has a default: scripts call it with three arguments or four.
constexpr auto kFind3 =
    +[](T& t, std::string path, float wait, float timeout) { t.FindNorrel(path, wait, timeout); };
// A pointer to a method loses its default arguments, so each call form needs a function of its
// own. The leading plus turns the lambda into a plain function pointer, which can serve as a
// template argument.
constexpr auto kFind4 = +[](T& t, std::string path, float wait, float timeout, bool ignoreActive) {
    t.FindNorrel(path, wait, timeout, ignoreActive);
};

void TutorialHelperWrap(Registrar& r) {
    using namespace widget_wraps;
    r.BeginClass<T, engine::Component>("TutorialHelper");
    r.Function("Wait", Function<&T::Wait>);
    r.Function("ForwardEvent", Function<&T::ForwardEvent>);
    r.Function("SetTarget", Function<&T::SetTarget>);
    r.Function("ArrowFollow", Function<&T::ArrowFollow>);
    r.Function("ReleaseFollow", Function<&T::ReleaseFollow>);
    r.Function("CoypBatch", Function<&T::CoypBatch>);
    // The two forms share one script name, and the three-argument one leaves ignoreActive at
    // false.
    r.Function("FindNorrel", Overloads<kFind3, kFind4>);
    // The callbacks are bound as variables, so a script should assign FindAction before it calls
    // FindNorrel.
    Var<&T::FindAction>(r, "FindAction");
    Var<&T::AnyClickAction>(r, "AnyClickAction");
    Var<&T::EventAction>(r, "EventAction");
    Var<&T::Circle>(r, "Circle");
    r.EndClass();
}

void RegisterTutorialHelperComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // These names identify the fields to the registry and have to match the names used in stored
    // data.
    registry.Register<T>("TutorialHelper")
        .Ref("m_transProxy", &T::m_transProxy)
        .Ref("m_transBlock", &T::m_transBlock)
        .Ref("m_hollowMask", &T::m_hollowMask)
        .Ref("m_forward", &T::m_forward)
        .Ref("Circle", &T::Circle)
        .Ref("m_arrowParent", &T::m_arrowParent)
        .Field(Member("m_arrowOffset", &T::m_arrowOffset));
}

const shell::ClassOffer kTutorialHelperOffer{"ui", "TutorialHelper", TutorialHelperWrap,
                                             RegisterTutorialHelperComponents};

}  // namespace tutorial_helper_wrap
