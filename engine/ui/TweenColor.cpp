#include "engine/ui/TweenColor.h"

#include "engine/ui/Graphic.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"

namespace engine {

TweenColor* TweenColor::Begin(SceneObject& object, Color from, Color to, float duration) {
    TweenColor* tween = object.GetOrAdd<TweenColor>();
    if (!tween) return nullptr;
    tween->from = from;
    tween->to = to;
    tween->duration = duration;
    tween->Play();
    return tween;
}

void TweenColor::Play() {
    elapsed_ = 0;
    playing_ = true;
    Apply(0);
}

void TweenColor::OnUpdate() {
    if (!playing_) return;
    elapsed_ += Clock::Delta();
    // A duration of 0 (or less) ends at the first update; the margin lets time summed from float
    // frame steps reach the end in the frame it should.
    const bool done = elapsed_ + kEndMargin >= duration;
    Apply(done ? 1.0f : elapsed_ / duration);
    if (!done) return;
    playing_ = false;
    // The action may start the tween again; a copy keeps it alive while it runs.
    if (auto finished = onFinished) finished();
}

void TweenColor::Apply(float t) {
    if (Graphic* graphic = Owner().Get<Graphic>()) graphic->SetColor(Color::Lerp(from, to, t));
}

}  // namespace engine
