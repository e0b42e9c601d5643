/*
 * Fits a text to its preferred size and then sizes the owner's rect from it, within limits. Match
 * does the whole pass and re-arms a listener on the text, so later geometry changes lead back into
 * Match.
 */
#include "ui/widgets/display/SizeDepency.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"

void SizeDepency::OnCreate() {
    own_.Reset(Owner().Get<engine::RectTransform>());
}

void SizeDepency::OnStart() {
    engine::Text* text = depency.Get();
    if (!text) return;
    if (!ignoreBestFit) {
        // The text may shrink to fit, never grow past its designed size.
        text->SetResizeTextForBestFit(true);
        text->SetResizeTextMinSize(2);
        text->SetResizeTextMaxSize(text->FontSize());
    }
    Match();
}

void SizeDepency::Listen(bool on) {
    engine::Text* text = depency.Get();
    if (!text) return;
    // One listener at the most: a second would fit again inside the first's resizing.
    if (listening_) text->RemoveVerticesDirtyCallback(key_);
    listening_ = false;
    if (!on) return;
    // The callback holds a handle, not a raw pointer, so it does nothing once this component is
    // gone.
    engine::Handle<SizeDepency> self(this);
    key_ = text->AddVerticesDirtyCallback([self] {
        if (SizeDepency* fitter = self.Get()) fitter->Match();
    });
    listening_ = true;
}

void SizeDepency::Match() {
    engine::Text* text = depency.Get();
    engine::RectTransform* own = own_.Get();
    if (!text) return;
    // Resizing below can dirty the text's geometry; listening meanwhile would re-enter Match.
    Listen(false);
    const engine::Vector2 p(text->PreferredWidth(), text->PreferredHeight());
    if (engine::RectTransform* textRect = text->GetRectTransform()) textRect->SetSizeDelta(p);
    if (own) {
        const engine::Vector2 size = own->SizeDelta();
        // An axis without padding keeps the size it had.
        if (padding.x != 0 && padding.y != 0)
            own->SetSizeDelta(p + padding);
        else if (padding.x != 0)
            own->SetSizeDelta({p.x + padding.x, size.y});
        else if (padding.y != 0)
            own->SetSizeDelta({size.x, p.y + padding.y});
        Clamp(*own, *text);
    }
    Listen(true);
}

void SizeDepency::Clamp(engine::RectTransform& own, engine::Text& text) {
    engine::Vector2 s = own.SizeDelta();
    bool capped = false;
    auto limit = [&](float& v, float min, float max) {
        // A limit of 0 means none. The maximum is tested last, so it wins over a larger minimum.
        if (min != 0 && v < min) v = min;
        if (max != 0 && v > max) {
            v = max;
            capped = true;
        }
    };
    limit(s.x, size_min.x, size_max.x);
    limit(s.y, size_min.y, size_max.y);
    if (capped)
        if (engine::RectTransform* textRect = text.GetRectTransform()) {
            // With padding 20 and maximum 150, a rect of 200 becomes 150 and the text 130.
            const engine::Vector2 now = textRect->SizeDelta();
            textRect->SetSizeDelta(
                {padding.x != 0 ? s.x - padding.x : now.x, padding.y != 0 ? s.y - padding.y : now.y});
        }
    own.SetSizeDelta(s);
}

void SizeDepency::OnDestroy() {
    // Removes the callback from the text, which may outlive this component.
    Listen(false);
}
