/*
 * Turns a text into a row of sprite images and keeps the row's width in step with them. SetValue
 * gives each UTF-16 unit an image, copying the template when the row is too short and disabling
 * images left over from a longer text, then asks for the sprites and calls Layout. Sprites that
 * load later call Layout again through a callback. The laying_ flag keeps such callbacks from
 * laying out a row that SetValue is still building.
 */
#include "ui/hud/UIImageText.h"

#include "engine/assets/Instantiate.h"
#include "engine/base/Error.h"
#include "engine/text/Utf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "ui/tools/UITools.h"

// Puts the template image in slot 0, so the first character uses it and only further ones need
// copies. The found rect doubles as the mark that setup is done, which lets OnCreate and an early
// SetValue come in either order.
void UIImageText::EnsureSetup() {
    if (selfRect_) return;
    if (RawImg) images_.push_back(RawImg);
    selfRect_.Reset(dynamic_cast<engine::RectTransform*>(&GetTransform()));
}

void UIImageText::RequestSprite(engine::Image& image, int32_t id) {
    if (UITools::HookAtlas) {
        UITools::SetImageSprite(&image, _atlasType, id);
        return;
    }
    // A sprite that arrives after the layout lays the row out again, so digits shown before their
    // sprites were loaded do not overlap at width 0.
    engine::Handle<UIImageText> self(this);
    // The lambda holds a handle and not this, because the component may be gone when the sprite
    // arrives. A callback that runs at once, inside SetValue, is skipped through laying_: shown_
    // still has the old count then, and SetValue ends with its own Layout.
    UITools::SetImageSpriteWithCallback(&image, _atlasType, id, [self] {
        if (UIImageText* text = self.Get(); text && !text->laying_) text->Layout();
    });
}

void UIImageText::SetValue(int32_t value) {
    SetValue(std::to_string(value));
}

void UIImageText::SetValue(const std::string& text) {
    EnsureSetup();
    const std::u16string units = engine::Utf8ToUtf16(text);
    const size_t n = units.size();
    // Covers both the new characters and the images already there. Going from "120" to "7" gives n
    // = 1 and count = 3: slot 0 gets the 7, slots 1 and 2 are disabled but kept for reuse.
    const size_t count = std::max(n, images_.size());
    laying_ = true;
    // Lowers the flag on every way out, including the throws below. If it stayed up, late sprites
    // would no longer trigger a layout.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{laying_};
    for (size_t i = 0; i < count; ++i) {
        if (i >= n) {
            if (engine::Image* image = images_[i].Get()) image->SetEnabled(false);
            continue;
        }
        // Slots fill in order, so i equals images_.size() here and the new copy lands exactly at
        // index i.
        if (i >= images_.size()) {
            engine::Image* raw = RawImg.Get();
            if (!raw)
                throw engine::Error("UIImageText: no RawImg to copy for character " + std::to_string(i));
            engine::SceneObject* copy = engine::Instantiate(raw->Owner(), &GetTransform());
            engine::Image* image = copy ? copy->Get<engine::Image>() : nullptr;
            if (!image) throw engine::Error("UIImageText: the copy of RawImg has no image");
            images_.emplace_back(image);
        }
        engine::Image* image = images_[i].Get();
        if (!image) continue;
        if (!image->Enabled()) image->SetEnabled(true);
        // With _zeroSpriteId 100, '7' asks for sprite 107 and '-' for 97, since '-' lies three
        // codes below '0'. Characters that are not digits need sprites at those offsets.
        RequestSprite(*image, SpriteIdOf(units[i], _zeroSpriteId));
    }
    // Must be set before Layout, which places only the first shown_ images.
    shown_ = n;
    Layout();
}

// Widths 10 and 20 with spacing 2 put the images at 0 and 12 and leave x at 34. Taking off the gap
// after the last image gives a row width of 32.
void UIImageText::Layout() {
    float x = 0;
    for (size_t i = 0; i < shown_ && i < images_.size(); ++i) {
        engine::Image* image = images_[i].Get();
        if (!image) continue;
        const float w = image->PreferredWidth();
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&image->GetTransform()))
            rect->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Left, x, w);
        x += w + _spacing;
    }
    if (engine::RectTransform* self = selfRect_.Get())
        self->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, x - _spacing);
}

void UIImageText::SetSprite(int32_t spriteId) {
    engine::Image* raw = RawImg.Get();
    UITools::SetImageSprite(raw, _atlasType, spriteId);
    // The native size comes from the sprite, so this follows the sprite request.
    if (raw) raw->SetNativeSize();
}
