/*
 * Binds PointerTrigger to Lua and to the component registry, so OnClick is reachable from scripts
 * and can also be filled from stored listeners.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/EventData.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/StoredListeners.h"
#include "shell/ClassOffer.h"
#include "ui/helpers/HelperWraps.h"
#include "ui/helpers/PointerTrigger.h"

using namespace engine::lua;

namespace pointer_trigger_wrap {

// Scripts may call this without event data. An empty event is passed then, and OnClick still
// fires, since the handler never looks at the data.
constexpr auto kClick = +[](PointerTrigger& t, engine::PointerEventData* e) {
    engine::PointerEventData none;
    t.OnPointerClick(e ? *e : none);
};

void PointerTriggerWrap(Registrar& r) {
    r.BeginClass<PointerTrigger, engine::Component>("PointerTrigger");
    r.Function("OnPointerClick", Function<kClick>);
    EventListVariable<PointerTrigger, &PointerTrigger::OnClick>::Register(r, "OnClick");
    r.EndClass();
}

void RegisterPointerTriggerComponents(engine::ComponentRegistry& registry) {
    // OnClick is the only field registered.
    registry.Register<PointerTrigger>("PointerTrigger")
        .Field(engine::StoredListenersField("OnClick", &PointerTrigger::OnClick));
}

const shell::ClassOffer kPointerTriggerOffer{"ui", "PointerTrigger", PointerTriggerWrap,
                                             RegisterPointerTriggerComponents};

}  // namespace pointer_trigger_wrap
