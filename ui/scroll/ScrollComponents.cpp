/*
 * Registers two scroll layout components with the component registry, tying each field name to a
 * member: object references through Ref, plain values through Field.
 */
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "ui/UiComponents.h"
#include "ui/scroll/AutoLayoutGridView.h"
#include "ui/scroll/BottomScrollViewLayout.h"

void RegisterScrollComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<BottomScrollViewLayout>("BottomScrollViewLayout")
        .Ref("scrollRect", &BottomScrollViewLayout::scrollRect)
        .Ref("anchorObject", &BottomScrollViewLayout::anchorObject)
        .Ref("content", &BottomScrollViewLayout::content);
    // The quoted names are separate from the member names, so renaming a member in C++ leaves the
    // registered name as it was.
    registry.Register<AutoLayoutGridView>("AutoLayoutGridView")
        .Field(Member("col", &AutoLayoutGridView::col))
        .Field(Member("row", &AutoLayoutGridView::row));
}
