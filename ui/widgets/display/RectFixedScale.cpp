/*
 * Resizes one side of a rect from the other to keep a fixed ratio, using the rect found at
 * creation.
 */
#include "ui/widgets/display/RectFixedScale.h"

#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"

void RectFixedScale::OnCreate() {
    own_.Reset(Owner().Get<engine::RectTransform>());
}

void RectFixedScale::OnEnable() {
    engine::RectTransform* own = own_.Get();
    if (!own || StandSize.x == 0 || StandSize.y == 0) return;
    const engine::Rect r = own->LocalRect();
    // With StandSize 16 by 9, a width of 320 gives height 180; otherwise a height of 90 gives
    // width 160.
    if (BaseOnWidth)
        own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                       r.width * StandSize.y / StandSize.x);
    else
        own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                       r.height * StandSize.x / StandSize.y);
}
