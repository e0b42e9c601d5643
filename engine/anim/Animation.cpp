/*
 * Plays named clips on an object by keeping one state per clip and blending the enabled ones by
 * weight. Play, CrossFade and CrossFadeQueued only change the states; Advance then moves time and
 * weights on, samples the result onto the object and retires what has ended. A queued cross-fade
 * is a copied state at the end of the list, told apart by a name suffix, which waits in
 * StartQueued until the states before it are nearly done. While a component is enabled, AnimSystem
 * calls its Advance.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/AnimSystem.h"

namespace engine {

namespace {
constexpr std::string_view kQueuedSuffix = " - Queued Clone";

// The state's name is the clip's, or the clip's queued copy's: compared in place, since the
// players ask every frame.
bool NamesClip(const std::string& state, std::string_view clip) {
    // For the clip "walk" both "walk" and "walk - Queued Clone" match, but "walk2" does not, as
    // what follows the prefix must be the whole suffix.
    return state.size() >= clip.size() && std::string_view(state).substr(0, clip.size()) == clip &&
           (state.size() == clip.size() || std::string_view(state).substr(clip.size()) == kQueuedSuffix);
}

// Also resets time, so a halted state starts over when played again. The fading flag is left as it
// is: Play clears it and CrossFade sets it anew.
void Halt(AnimationState& s) {
    s.enabled = false;
    s.weight = 0;
    s.time = 0;
}
}  // namespace

// The state's own mode wins, then the clip's. Default on both means Once, so the result is never
// Default.
AnimationWrapMode AnimationState::EffectiveWrap() const {
    AnimationWrapMode mode = wrapMode != AnimationWrapMode::Default
                                 ? wrapMode
                                 : (clip ? clip->GetWrapMode() : AnimationWrapMode::Default);
    return mode == AnimationWrapMode::Default ? AnimationWrapMode::Once : mode;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
    if (!clip) return;
    if (AnimationState* s = Find(name)) {
        // Only the clip changes. Time, weight, speed and layer stay, so a playing state goes on
        // with the new clip from where it was.
        s->clip = std::move(clip);
        return;
    }
    auto state = std::make_unique<AnimationState>();
    state->name = name;
    state->clip = std::move(clip);
    states_.push_back(std::move(state));
}

void Animation::RemoveClip(const std::string& name) {
    std::erase_if(states_, [&](const auto& s) { return NamesClip(s->name, name); });
}

AnimationState* Animation::Find(const std::string& name) const {
    // A waiting copy is skipped, so callers cannot play or fade it before its turn. Once started
    // it can be found, but only by its full suffixed name.
    for (const auto& s : states_)
        if (!s->queued && s->name == name) return s.get();
    return nullptr;
}

AnimationState* Animation::State(const std::string& name) {
    return Find(name);
}

AnimationClip* Animation::GetClip(const std::string& name) const {
    AnimationState* s = Find(name);
    return s ? s->clip.get() : nullptr;
}

int Animation::GetClipCount() const {
    int count = 0;
    for (const auto& s : states_)
        count += s->name.ends_with(kQueuedSuffix) ? 0 : 1;
    return count;
}

bool Animation::Play(const std::string& name) {
    AnimationState* target = Find(name);
    if (!target) return false;
    for (const auto& s : states_)
        if (s.get() != target && s->layer == target->layer) Halt(*s);
    // Playing a clip that already runs does not restart it; it only goes to full weight and drops
    // any fade.
    if (!target->enabled) target->time = 0;
    target->enabled = true;
    target->weight = 1;
    target->fading = false;
    return true;
}

bool Animation::CrossFade(const std::string& name, float fadeLength) {
    AnimationState* target = Find(name);
    if (!target) return false;
    if (fadeLength <= 0) return Play(name);
    // A fade starts from the present weight, so one that interrupts another does not jump. A state
    // at 0.4 faded to 0 over 0.3 seconds stands at 0.2 after 0.15 seconds.
    auto fade = [fadeLength](AnimationState& s, float to) {
        s.fading = true;
        s.fadeFrom = s.weight;
        s.fadeTo = to;
        s.fadeLength = fadeLength;
        s.fadeTime = 0;
    };
    for (const auto& s : states_)
        if (s.get() != target && s->layer == target->layer && s->enabled) fade(*s, 0);
    if (!target->enabled) {
        target->time = 0;
        target->weight = 0;
    }
    target->enabled = true;
    fade(*target, 1);
    return true;
}

bool Animation::CrossFadeQueued(const std::string& name, float fadeLength) {
    AnimationState* base = Find(name);
    if (!base) return false;
    // A copy is queued, not the state itself, so the same clip can play to its end while its next
    // run waits. Speed, wrap mode and layer are taken now; later changes to the base do not reach
    // the copy.
    auto copy = std::make_unique<AnimationState>();
    copy->name = name + std::string(kQueuedSuffix);
    copy->clip = base->clip;
    copy->speed = base->speed;
    copy->wrapMode = base->wrapMode;
    copy->layer = base->layer;
    copy->queued = true;
    copy->queuedFade = fadeLength;
    states_.push_back(std::move(copy));
    return true;
}

void Animation::StartQueued() {
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& q = *states_[i];
        if (!q.queued) continue;
        // It waits for every state playing before it: each must end, and be within the fade of
        // its end (a looping or clamped state never ends).
        bool ready = true;
        // Only states earlier in the list are waited for, on whatever layer. Copies are appended,
        // so they start in the order they were queued.
        for (size_t j = 0; j < i && ready; ++j) {
            const AnimationState& s = *states_[j];
            if (!s.enabled || s.queued) continue;
            const AnimationWrapMode mode = s.EffectiveWrap();
            if (mode != AnimationWrapMode::Once || s.speed <= 0) {
                ready = false;
                break;
            }
            // Time left is counted in seconds at the state's speed. With length 2, time 1.8 and
            // speed 1, 0.2 seconds remain, which lets a 0.3 second fade begin. The small margin
            // absorbs rounding.
            ready = (s.Length() - s.time) / s.speed <= q.queuedFade + 1e-6;
        }
        if (!ready) return;  // later queued states wait behind this one
        q.queued = false;
        q.fadeLength = q.queuedFade;
        q.time = 0;
        q.weight = 0;
        q.enabled = true;
        // Unlike CrossFade, this fades out the enabled states of all layers. With no fade length
        // they are halted at once and the copy takes full weight.
        for (size_t j = 0; j < states_.size(); ++j) {
            AnimationState& s = *states_[j];
            if (j == i || !s.enabled || s.queued) continue;
            s.fading = q.queuedFade > 0;
            s.fadeFrom = s.weight, s.fadeTo = 0, s.fadeLength = q.queuedFade, s.fadeTime = 0;
            if (!s.fading) Halt(s);
        }
        if (q.queuedFade > 0) {
            q.fading = true;
            q.fadeFrom = 0, q.fadeTo = 1, q.fadeTime = 0;
        } else {
            q.weight = 1;
        }
    }
}

void Animation::Stop() {
    for (const auto& s : states_)
        Halt(*s);
    std::erase_if(states_, [](const auto& s) { return s->name.ends_with(kQueuedSuffix); });
}

void Animation::Stop(const std::string& name) {
    for (const auto& s : states_)
        if (NamesClip(s->name, name)) Halt(*s);
    // Drops copies that have started, while the clip's own state and the copies still waiting
    // stay. Stop without a name drops both sorts of copy.
    std::erase_if(states_, [&](const auto& s) {
        return s->name.size() > name.size() && NamesClip(s->name, name) && !s->queued;
    });
}

void Animation::Rewind(const std::string& name) {
    for (const auto& s : states_)
        if (NamesClip(s->name, name)) s->time = 0;
}

bool Animation::IsPlaying() const {
    for (const auto& s : states_)
        if (s->enabled) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    for (const auto& s : states_)
        if (s->enabled && NamesClip(s->name, name)) return true;
    return false;
}

void Animation::Sample() {
    // The sampler is made on first use and kept for later frames.
    if (!sampler_) sampler_ = std::make_unique<ClipSampler>(Owner());
    sampler_->Begin();
    for (const auto& s : states_)
        if (s->enabled && s->clip)
            sampler_->Add(*s->clip, WrapTime(s->time, s->Length(), s->EffectiveWrap()), s->weight);
    sampler_->End();
}

void Animation::Advance(float dt) {
    // Runs before the loop, so a copy started here also advances in this pass.
    StartQueued();
    std::vector<AnimationState*> ended;
    for (const auto& s : states_) {
        if (!s->enabled) continue;
        // Speed scales the place in the clip but not the fade, which runs on plain dt.
        s->time += static_cast<double>(dt) * s->speed;
        if (s->fading) {
            s->fadeTime += dt;
            const float k =
                s->fadeLength > 0 ? static_cast<float>(std::min(1.0, s->fadeTime / s->fadeLength)) : 1;
            s->weight = s->fadeFrom + (s->fadeTo - s->fadeFrom) * k;
            if (k >= 1) {
                s->fading = false;
                if (s->fadeTo <= 0) ended.push_back(s.get());
            }
        }
        // A time below zero ends a state that plays backwards. A state may enter the list twice,
        // by its fade and by its end; halting it again changes nothing.
        if (s->EffectiveWrap() == AnimationWrapMode::Once && (s->time >= s->Length() || s->time < 0))
            ended.push_back(s.get());
    }
    // A state that ends this pass is put at its end first.
    Sample();
    for (AnimationState* s : ended)
        Halt(*s);
    // Must follow the halts: ended points into states owned by the list, and halting is what marks
    // a finished copy for removal.
    std::erase_if(
        states_, [](const auto& s) { return !s->enabled && !s->queued && s->name.ends_with(kQueuedSuffix); });
}

void Animation::OnStart() {
    if (playAutomatically && !defaultClip.empty()) Play(defaultClip);
}

void Animation::OnEnable() {
    AnimSystem::Current().Add(*this);
}

void Animation::OnDisable() {
    if (AnimSystem* system = AnimSystem::Find()) system->Remove(*this);
}

}  // namespace engine
