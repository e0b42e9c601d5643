/*
 * Runs several effects, each held by a node with its own parents and copies. The attacher's calls
 * look up a node with At and hand on the copy index; the node then acts on gameObjects_ and
 * particles_, which grow in step and share one index. A node has no copies until it is
 * initialised: OnCreate does that for nodes with InitOnAwake, and the others wait for their first
 * Play or PlayAll.
 */
#include "ui/widgets/effects/UIMultiEffAttacher.h"

#include "engine/base/Error.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "ui/widgets/effects/EffectSlots.h"

namespace {

// A negative index is the caller's error, as it is for any list.
void CheckIndex(int32_t index, const char* what) {
    if (index < 0) throw engine::Error(std::string("UIMultiEffAttacher: negative ") + what + " index");
}

}  // namespace

using Node = UIMultiEffAttacher::Node;

void Node::Init() {
    // Leaving here keeps isInited_ false, so a lazy node tries again at its next play.
    if (EffectParents.empty() || !_prefab) return;
    isInited_ = true;
    // Refill and StopAll return at once while this is false, so it must be set before the fill.
    lists_ = true;
    particles_.reserve(EffectParents.size());
    gameObjects_.reserve(EffectParents.size());
    Refill();
}

void Node::Refill() {
    if (!lists_) return;  // nothing to fill before the first initialisation
    for (size_t i = 0; i < EffectParents.size(); ++i) {
        engine::SceneObject* parent = EffectParents[i].Get();
        // With three parents and two copies, i = 0 and i = 1 are skipped and just i = 2 gets a
        // copy.
        if (!parent || gameObjects_.size() > i) continue;
        engine::SceneObject* copy = effect_slots::MakeCopy(_prefab.Get(), parent->GetTransform(),
                                                           ChangeEffTransform, EffectPos, EffectScale);
        if (!copy) continue;
        gameObjects_.emplace_back(copy);
        particles_.emplace_back(effect_slots::FirstParticles(copy));
    }
    // Stops the older copies as well, even ones that are playing.
    if (_beginStop) StopAll();
}

void Node::Clear() {
    if (!_prefab) return;
    particles_.clear();
    for (auto it = gameObjects_.rbegin(); it != gameObjects_.rend(); ++it)
        if (engine::SceneObject* copy = it->Get()) engine::Runtime::Current().DestroyNow(copy);
    gameObjects_.clear();
    isInited_ = false;
}

void Node::Play(int32_t index) {
    // The lazy start must come before the lists_ test, which would otherwise end the first play.
    // With _beginStop the fill stops the copies, and the requested play then follows.
    if (!InitOnAwake && !isInited_) Init();
    if (!lists_) return;
    // Checked once the lists exist; before that, a negative index is ignored instead of throwing.
    CheckIndex(index, "copy");
    if (static_cast<size_t>(index) >= gameObjects_.size()) return;
    const auto i = static_cast<size_t>(index);
    effect_slots::Play(GameObjectCtrl, gameObjects_[i].Get(), particles_[i].Get());
}

void Node::Stop(int32_t index) {
    if (!lists_) return;
    CheckIndex(index, "copy");
    if (static_cast<size_t>(index) >= gameObjects_.size()) return;
    const auto i = static_cast<size_t>(index);
    effect_slots::Stop(GameObjectCtrl, gameObjects_[i].Get(), particles_[i].Get());
}

void Node::PlayAll() {
    if (!InitOnAwake && !isInited_) Init();
    if (!lists_) return;
    const int32_t n = CopyCount();
    for (int32_t i = 0; i < n; ++i)
        Play(i);
}

void Node::StopAll() {
    if (!lists_) return;
    const int32_t n = CopyCount();
    for (int32_t i = 0; i < n; ++i)
        Stop(i);
}

Node* UIMultiEffAttacher::At(int32_t node) const {
    CheckIndex(node, "node");
    if (static_cast<size_t>(node) >= Nodes.size()) return nullptr;
    return Nodes[static_cast<size_t>(node)].get();
}

void UIMultiEffAttacher::Play(bool play, int32_t node, int32_t index) {
    if (Node* n = At(node)) play ? n->Play(index) : n->Stop(index);
}

void UIMultiEffAttacher::PlayAll(bool play, int32_t node) {
    if (Node* n = At(node)) play ? n->PlayAll() : n->StopAll();
}

void UIMultiEffAttacher::OnCreate() {
    for (const auto& node : Nodes)
        if (node && node->InitOnAwake) node->Init();
}

void UIMultiEffAttacher::OnDestroy() {
    for (const auto& node : Nodes)
        if (node) node->Clear();
}
