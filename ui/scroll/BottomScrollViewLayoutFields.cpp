/*
 * Registers the scroll layout component with its three object references. The start positions are
 * not among them because the component collects them itself when it starts, and it also replaces
 * content then if a scroll view is set.
 */
#include "engine/ui/ScrollRect.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/scroll/BottomScrollViewLayout.h"

namespace bottom_scroll_view_layout_fields {

void RegisterBottomScrollViewLayoutComponents(engine::ComponentRegistry& registry) {
    registry.Register<BottomScrollViewLayout>("BottomScrollViewLayout")
        .Ref("scrollRect", &BottomScrollViewLayout::scrollRect)
        .Ref("anchorObject", &BottomScrollViewLayout::anchorObject)
        .Ref("content", &BottomScrollViewLayout::content);
}

const shell::ClassOffer kBottomScrollViewLayoutOffer{"ui", nullptr, RegisterBottomScrollViewLayoutComponents};

}  // namespace bottom_scroll_view_layout_fields
