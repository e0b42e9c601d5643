/*
 * Fills a row of slots with effect copies and plays or stops them by slot index. Awake sizes
 * particles_ and gameObjects_ alike and calls Refill, which stores a copy and its first particle
 * system at the parent's own index; a slot whose parent or copy is missing stays as it was.
 * Playing and stopping just read these slots, so before Awake they do nothing.
 */
#include "ui/widgets/effects/UIEffAttacher.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/world/SceneObject.h"
#include "ui/widgets/effects/EffectSlots.h"

void UIEffAttacher::Awake() {
    if (!_prefab) return;
    // With no parents listed, the component's own object becomes parent 0 and stays in the list
    // for later runs.
    if (EffectParents.empty()) EffectParents.push_back(engine::Handle<engine::SceneObject>(&Owner()));
    particles_.assign(EffectParents.size(), {});
    gameObjects_.assign(EffectParents.size(), {});
    Refill();
}

void UIEffAttacher::Refill() {
    // Parents a script added after the set-up have no slot until the set-up runs again.
    const size_t slots = particles_.size();
    for (size_t i = 0; i < EffectParents.size() && i < slots; ++i) {
        engine::SceneObject* parent = EffectParents[i].Get();
        if (!parent) continue;
        engine::SceneObject* copy = effect_slots::MakeCopy(_prefab.Get(), parent->GetTransform(),
                                                           ChangeEffTransform, EffectPos, EffectScale);
        if (!copy) continue;
        gameObjects_[i].Reset(copy);
        particles_[i].Reset(effect_slots::FirstParticles(copy));
    }
}

void UIEffAttacher::Play(int32_t index) {
    // The cast turns -1 into 4294967295, so one comparison rejects negative and too large indexes
    // alike.
    if (static_cast<uint32_t>(index) >= particles_.size()) return;
    const auto i = static_cast<size_t>(index);
    effect_slots::Play(GameObjectCtrl, gameObjects_[i].Get(), particles_[i].Get());
}

void UIEffAttacher::Stop(int32_t index) {
    if (static_cast<uint32_t>(index) >= particles_.size()) return;
    const auto i = static_cast<size_t>(index);
    effect_slots::Stop(GameObjectCtrl, gameObjects_[i].Get(), particles_[i].Get());
}

void UIEffAttacher::PlayAll() {
    const int32_t n = SlotCount();
    for (int32_t i = 0; i < n; ++i)
        Play(i);
}

void UIEffAttacher::StopAll() {
    const int32_t n = SlotCount();
    for (int32_t i = 0; i < n; ++i)
        Stop(i);
}

void UIEffAttacher::FrcePlay() {
    // Every request runs once: a closure per call, not one named entry.
    engine::Handle<UIEffAttacher> self(this);
    CallLater(
        "PlayAll",
        [self] {
            // The handle is resolved when the delay is over, and an attacher gone by then is
            // skipped.
            if (UIEffAttacher* a = self.Get()) a->PlayAll();
        },
        0.5f);
}

void UIEffAttacher::OnDestroy() {
    _prefab.Reset(nullptr);
    particles_.clear();
    gameObjects_.clear();
}
