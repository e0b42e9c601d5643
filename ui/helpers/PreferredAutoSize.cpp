/*
 * Gathers images and texts once, then sums their sizes into its own rect on each update. Gather
 * must run before UpdateSize, which does nothing without a rect; elements added later count only
 * after ForceUpdate.
 */
#include "ui/helpers/PreferredAutoSize.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"

namespace {
template <class T>
void GatherInto(const engine::SceneObject& owner, std::vector<engine::Handle<T>>& out) {
    out.clear();
    for (T* t : owner.FindAllInChildren<T>(false))
        out.emplace_back(t);
}
}  // namespace

void PreferredAutoSize::Gather() {
    _rectTrans.Reset(dynamic_cast<engine::RectTransform*>(&GetTransform()));
    if (FindImage) GatherInto(Owner(), _imgs);
    if (FindText) GatherInto(Owner(), _txts);
}

void PreferredAutoSize::UpdateSize() {
    engine::RectTransform* rect = _rectTrans.Get();
    if (!rect) return;
    float w = 0, h = 0;
    for (const auto& i : _imgs) {
        engine::Image* image = i.Get();
        // The owner's own graphic is skipped, or its size would feed back into the sum.
        if (!image || !image->IsActiveAndEnabled() || &image->Owner() == &Owner()) continue;
        if (const engine::RectTransform* r = image->GetRectTransform()) {
            w += r->SizeDelta().x;
            h += r->SizeDelta().y;
        }
    }
    for (const auto& t : _txts) {
        engine::Text* text = t.Get();
        if (!text || !text->IsActiveAndEnabled() || &text->Owner() == &Owner()) continue;
        w += text->PreferredWidth();
        h += text->PreferredHeight();
    }
    // With no child either, w and h stay 0 and an applied axis is just Offset.
    if (!FindImage && !FindText && rect->ChildCount() > 0) {
        const auto* first = dynamic_cast<const engine::RectTransform*>(rect->Child(0));
        if (!first) return;
        w = first->SizeDelta().x;
        h = first->SizeDelta().y;
    }
    // Images 40 and 60 wide with Offset.x 10 give 110 when ApplyWidth is set; otherwise the width
    // is DefaultSize.x + 10.
    rect->SetSizeDelta(
        {(ApplyWidth ? w : DefaultSize.x) + Offset.x, (ApplyHeight ? h : DefaultSize.y) + Offset.y});
}

void PreferredAutoSize::OnEnable() {
    UpdateSize();
    if (DelayUpdate)
        CallLater(
            "PreferredAutoSize.UpdateSize", [this] { UpdateSize(); }, 0);
}

void PreferredAutoSize::OnUpdate() {
    if (NeedUpdate) UpdateSize();
}

void PreferredAutoSize::ForceUpdate() {
    Gather();
    OnEnable();
}
