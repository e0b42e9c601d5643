#include "ui/widgets/input/SmoothTranslateSortObj.h"

#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "tween/tweens/uTweenValues.h"

void SmoothTranslateSortObj::OnStart() {
    rowRect_.Reset(dynamic_cast<engine::RectTransform*>(&GetTransform()));
}

void SmoothTranslateSortObj::SmoothTranslateSort(bool immediately) {
    // Before the start the row's rect is not known yet; its own transform serves the same.
    engine::Transform* row = rowRect_ ? rowRect_.Get() : &GetTransform();
    int slot = 0;
    for (int i = 0; i < row->ChildCount(); ++i) {
        auto* card = dynamic_cast<engine::RectTransform*>(row->Child(i));
        if (!card || !card->Owner().ActiveInHierarchy()) continue;
        const engine::Vector3 target(m_cardWidth * static_cast<float>(slot) + m_cardOffset, 0, 0);
        ++slot;
        if (card->LocalPosition() == target) continue;
        if (immediately)
            card->SetLocalPosition(target);
        else
            Brenlow::uTweenLocalPosition::Begin(&card->Owner(), card->LocalPosition(), target, kSlideSeconds,
                                                0);
    }
}
