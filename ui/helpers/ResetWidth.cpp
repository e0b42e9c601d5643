/*
 * Looks up its rect and first text once at start, then resizes the rect from that text.
 */
#include "ui/helpers/ResetWidth.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"

void ResetWidth::OnStart() {
    m_Rect.Reset(dynamic_cast<engine::RectTransform*>(&GetTransform()));
    engine::Text* first = Owner().FindInChildren<engine::Text>(false);
    // m_Text stays empty in the m_IsMutil mode, which is how UpdateSize picks its branch; changing
    // the flag after start has no effect.
    if (!m_IsMutil) m_Text.Reset(first);
    m_FirstText.Reset(first);
    UpdateSize();
}

void ResetWidth::UpdateSize() {
    engine::RectTransform* rect = m_Rect.Get();
    if (!rect) return;
    if (engine::Text* text = m_Text.Get()) {
        if (const engine::RectTransform* r = text->GetRectTransform()) {
            const engine::Vector2 size = r->SizeDelta();
            rect->SetSizeDelta({size.x + m_Offset, size.y + m_High});
        }
        return;
    }
    engine::Text* first = m_FirstText.Get();
    if (!first) return;
    if (m_SetHeight) {
        if (const engine::RectTransform* r = first->GetRectTransform()) rect->SetSizeDelta(r->SizeDelta());
    } else {
        // A preferred width of 120 with offset 10 gives 130 by m_High.
        rect->SetSizeDelta({first->PreferredWidth() + m_Offset, m_High});
    }
}
