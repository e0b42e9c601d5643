#include "engine/ui/UiBehaviour.h"

#include "engine/base/ShortList.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"

namespace engine {

RectTransform* UiBehaviour::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(&GetTransform());
}

void UiBehaviour::OnCreate() {
    if (!GetRectTransform()) Owner().Add<RectTransform>();
}

namespace ui_detail {

void Send(SceneObject& o, void (UiBehaviour::*hook)(), const char* name) {
    const auto& components = o.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* ui = dynamic_cast<UiBehaviour*>(components[i].get());
        // Captured by reference, the call fits inside the function object: a hook heard by many
        // components allocates nothing.
        if (ui && ui->IsActive()) Runtime::Guard(*ui, name, [&] { (ui->*hook)(); });
    }
}

void SendToDescendants(SceneObject& o, void (UiBehaviour::*hook)(), const char* name) {
    // A copy: a hook may reparent children.
    const auto& children = o.GetTransform().Children();
    const ShortList<Transform*, 32> copy(children.begin(), children.end());
    for (size_t i = 0; i < copy.size(); ++i) {
        Transform* child = copy[i];
        // A component of an inactive object hears nothing, nor does anything below it.
        if (child->IsDestroyed() || !child->Owner().ActiveInHierarchy()) continue;
        Send(child->Owner(), hook, name);
        SendToDescendants(child->Owner(), hook, name);
    }
}

}  // namespace ui_detail
}  // namespace engine
