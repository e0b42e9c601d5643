#include "ui/widgets/input/EventPass.h"

#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/world/SceneObject.h"
#include "shell/timers/DelayLuaFun.h"
#include "ui/tools/UITools.h"

namespace {

// The flag is true exactly while one passed click is delivered, also when a receiver throws.
struct PassedEventScope {
    PassedEventScope() { UITools::IsPassedEvent = true; }
    ~PassedEventScope() { UITools::IsPassedEvent = false; }
    PassedEventScope(const PassedEventScope&) = delete;
    PassedEventScope& operator=(const PassedEventScope&) = delete;
};

}  // namespace

void EventPass::OnPointerClick(engine::PointerEventData& data) {
    engine::EventSystem* system =
        data.GetEventSystem() ? data.GetEventSystem() : engine::EventSystem::Current();
    if (!system) return;
    std::vector<engine::RaycastResult> hits;
    system->RaycastAll(data, hits);
    engine::SceneObject* self = &Owner();
    for (const engine::RaycastResult& hit : hits) {
        engine::SceneObject* object = hit.Object();
        if (!object || object == self) continue;
        DelayLuaFun::ClearTime();
        // A hit whose click receiver is the pass-through itself (a child of it that handles no
        // clicks) would hand the click back here without end; it is passed over.
        if (engine::ExecuteEvents::Receiver(object, engine::EventKind::PointerClick) != self) {
            PassedEventScope scope;
            engine::ExecuteEvents::DeliverUp(object, data, engine::EventKind::PointerClick);
        }
        const engine::Graphic* graphic = object->Get<engine::Graphic>();
        if (graphic && graphic->raycastTarget) return;
    }
}
