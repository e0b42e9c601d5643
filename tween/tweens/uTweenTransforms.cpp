#include "tween/tweens/uTweenTransforms.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Brenlow {

uTweenPosition* uTweenPosition::Begin(engine::SceneObject* go, engine::Vector2 from, engine::Vector2 to,
                                      float duration, float delay) {
    return BeginValue<uTweenPosition>(Require(go, "uTweenPosition"), from, to, duration, delay);
}

engine::Vector2 uTweenPosition::value() const {
    const engine::Transform& t = Owner().GetTransform();
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&t)) return rect->AnchoredPosition();
    const engine::Vector3 p = t.LocalPosition();
    return {p.x, p.y};
}

void uTweenPosition::SetValue(const engine::Vector2& v) {
    engine::Transform& t = Owner().GetTransform();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&t)) return rect->SetAnchoredPosition(v);
    const engine::Vector3 p = t.LocalPosition();
    t.SetLocalPosition({v.x, v.y, p.z});
}

uTweenRotation* uTweenRotation::Begin(engine::SceneObject* go, engine::Vector3 from, engine::Vector3 to,
                                      float duration, float delay) {
    return BeginValue<uTweenRotation>(Require(go, "uTweenRotation"), from, to, duration, delay);
}

uTweenScale* uTweenScale::Begin(engine::SceneObject* go, engine::Vector3 from, engine::Vector3 to,
                                float duration, float delay) {
    return BeginValue<uTweenScale>(Require(go, "uTweenScale"), from, to, duration, delay);
}

uTweenColor* uTweenColor::Begin(engine::SceneObject* go, engine::Color from, engine::Color to, float duration,
                                float delay) {
    return BeginValue<uTweenColor>(Require(go, "uTweenColor"), from, to, duration, delay);
}

engine::Color uTweenColor::value() const {
    if (const auto* g = Owner().Get<engine::Graphic>()) return g->GetColor();
    return mValue;
}

void uTweenColor::SetValue(const engine::Color& v) {
    mValue = v;
    if (auto* g = Owner().Get<engine::Graphic>()) g->SetColor(v);
}

uTweenSlider* uTweenSlider::Begin(engine::SceneObject* go, float from, float to, float duration,
                                  float delay) {
    return BeginValue<uTweenSlider>(Require(go, "uTweenSlider"), from, to, duration, delay);
}

float uTweenSlider::value() const {
    if (const auto* s = Owner().Get<engine::Slider>()) return s->Value();
    return mValue;
}

void uTweenSlider::SetValue(const float& v) {
    mValue = v;
    if (auto* s = Owner().Get<engine::Slider>()) s->SetValue(v);
}

uTweenText* uTweenText::Begin(engine::SceneObject* go, float from, float to, float duration, float delay) {
    return BeginValue<uTweenText>(Require(go, "uTweenText"), from, to, duration, delay);
}

void uTweenText::SetValue(const float& v) {
    mValue = v;
    auto* text = Owner().Get<engine::Text>();
    if (!text) return;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(digits, 0, 9), static_cast<double>(v));
    text->SetText(buffer);
}

}  // namespace Brenlow
