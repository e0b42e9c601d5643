/*
 * Runs a pooled actor model from spawn to release. Initialize readies animation, voices and the
 * placed height, later calls act on nodes found by name and cached, and Release clears the timers
 * and hands the actor back. Without an animation controller the plain animation calls do nothing,
 * while Hurt and Die throw. Hurt and Die leave their follow-up steps in two timer lists that
 * OnFrame advances, so pausing the actor also delays its return to idle and its death.
 */
#include "battle/actor/ZarvoActorCtrl.h"

#include <array>

#include "battle/core/ZarvoBattleEngine.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/math/Vector4.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

namespace {

// Indexed by the value of RootType. The enum spells out just the ends of the socket range, 7 for
// Socket_001 and 26 for Socket_020; the values between are reached by number, so Socket_005 is 11.
const std::array<const char*, kRootTypeCount> kNodeNames = {
    "Root",       "Body",       "Shadow",     "SAlarm",     "Bip01 Spine1", "Socket_Cast", "Socket_Head",
    "Socket_001", "Socket_002", "Socket_003", "Socket_004", "Socket_005",   "Socket_006",  "Socket_007",
    "Socket_008", "Socket_009", "Socket_010", "Socket_011", "Socket_012",   "Socket_013",  "Socket_014",
    "Socket_015", "Socket_016", "Socket_017", "Socket_018", "Socket_019",   "Socket_020",  "Name_01",
    "RootBuff",   "Collider",   "Eye_01",     "Eye_02",     "Mouth_01",
};

const std::array<const char*, kRootTypeCount> kKindNames = {
    "ROOT",       "BODY",       "SHADOW",     "SALARM",     "BIP01_SPINE1", "SOCKET_CAST", "SOCKET_HEAD",
    "SOCKET_001", "SOCKET_002", "SOCKET_003", "SOCKET_004", "SOCKET_005",   "SOCKET_006",  "SOCKET_007",
    "SOCKET_008", "SOCKET_009", "SOCKET_010", "SOCKET_011", "SOCKET_012",   "SOCKET_013",  "SOCKET_014",
    "SOCKET_015", "SOCKET_016", "SOCKET_017", "SOCKET_018", "SOCKET_019",   "SOCKET_020",  "NAME_01",
    "ROOT_BUFF",  "COLLIDER",   "EYE_01",     "EYE_02",     "MOUTH_01",
};

size_t KindIndex(RootType kind) {
    const int32_t v = static_cast<int32_t>(kind);
    // An enum value cast from an integer can lie outside the range, so it is stopped here before
    // it indexes a table.
    if (v < 0 || v >= kRootTypeCount) throw engine::Error("RootType out of range: " + std::to_string(v));
    return static_cast<size_t>(v);
}

// The first object of that name below the node, children before their own children.
engine::SceneObject* FindDeep(const engine::Transform& node, const std::string& name) {
    for (engine::Transform* child : node.Children()) {
        if (child->Owner().GetName() == name) return &child->Owner();
        // The whole subtree of a child is searched before its next sibling, so a deep match under
        // an earlier child wins over a shallow one under a later child.
        if (engine::SceneObject* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

const char* ZarvoActorCtrl::NodeName(RootType kind) {
    return kNodeNames[KindIndex(kind)];
}
const char* ZarvoActorCtrl::KindName(RootType kind) {
    return kKindNames[KindIndex(kind)];
}

ZarvoActorCtrl::ZarvoActorCtrl() = default;

void ZarvoActorCtrl::Initialize(int32_t formationId, int32_t forceId) {
    PooledActorCtrl::Initialize(formationId, forceId);
    // A pooled actor comes through here on each spawn, so the controller is made once and
    // afterwards just reset to idle.
    if (!m_kAnimCtrl) m_kAnimCtrl = std::make_shared<AnimationCtrl>(this);
    m_kAnimCtrl->SetAnimNames();
    m_kAnimCtrl->Stop();
    m_kAnimCtrl->CallAnim(AnimType::IDLE);
    // InitAudio throws when it meets clips it has already sorted, so it runs only while no voice
    // component is held.
    if (!m_kAudioCtrl) {
        if (AudioCtrl* voices = Owner().Get<AudioCtrl>()) {
            m_kAudioCtrl.Reset(voices);
            voices->InitAudio();
        }
    }
    // Show takes its heights from this position, so the actor must stand in its place before
    // Initialize is called.
    m_vBornPos = GetTransform().Position();
    if (!m_kBodyNode) m_kBodyNode.Reset(GetRoot(RootType::BODY));
    m_kPropertyBlock = engine::MaterialPropertyBlock{};
}

engine::SceneObject* ZarvoActorCtrl::GetRoot(RootType kind) {
    const size_t index = KindIndex(kind);
    auto it = m_kNodes.find(kind);
    if (it == m_kNodes.end()) {
        const std::string name = kNodeNames[index];
        engine::Transform* direct = nullptr;
        // Direct children are tried first. FindDeep alone could return a node of the same name
        // from deep inside an earlier child.
        for (engine::Transform* child : GetTransform().Children())
            if (child->Owner().GetName() == name) {
                direct = child;
                break;
            }
        engine::SceneObject* found = direct ? &direct->Owner() : FindDeep(GetTransform(), name);
        // A miss is stored as an empty handle. Later calls skip the search but log the error
        // again, and a node attached after the first miss is not found.
        it = m_kNodes.emplace(kind, engine::Handle<engine::SceneObject>(found)).first;
    }
    engine::SceneObject* node = it->second.Get();
    if (!node)
        engine::Log::Error("[GetRoot]no this node On Actor:" + Owner().GetName() +
                           ",node:" + kKindNames[index]);
    return node;
}

namespace {
// For callers that cannot go on without the node: turns the null of GetRoot into an exception that
// names it.
engine::SceneObject& Needed(engine::SceneObject* node, RootType kind) {
    if (!node)
        throw engine::Error(std::string("ZarvoActorCtrl: the model has no node ") +
                            ZarvoActorCtrl::NodeName(kind));
    return *node;
}
}  // namespace

void ZarvoActorCtrl::PlayAnim(AnimType kind) {
    if (m_kAnimCtrl) m_kAnimCtrl->CallAnim(kind);
}

void ZarvoActorCtrl::PlayAnim(AnimType kind, float fade) {
    if (m_kAnimCtrl) m_kAnimCtrl->CallAnim(kind, fade, engine::AnimationWrapMode::Default, 1);
}

void ZarvoActorCtrl::StopAnim() {
    if (m_kAnimCtrl) m_kAnimCtrl->Stop();
}

void ZarvoActorCtrl::StopAnim(AnimType kind) {
    if (m_kAnimCtrl) m_kAnimCtrl->Stop(kind);
}

void ZarvoActorCtrl::PauseAnime(bool paused) {
    // Kept apart from m_bPause, because Pause leaves the animation alone while this is set. After
    // PauseAnime(true), Pause(true) and Pause(false) the timers run again but the animation still
    // stands.
    m_bAnimPause = paused;
    if (m_kAnimCtrl) m_kAnimCtrl->Pause(paused);
}

void ZarvoActorCtrl::Sample(AnimType kind, float time) {
    // Sampling a pose works without Initialize, so the controller is made here when there is none
    // yet.
    if (!m_kAnimCtrl) {
        m_kAnimCtrl = std::make_shared<AnimationCtrl>(this);
        m_kAnimCtrl->SetAnimNames();
    }
    m_kAnimCtrl->Sample(&Owner(), kind, time);
}

bool ZarvoActorCtrl::IsPlayingAnim(AnimType kind) {
    return m_kAnimCtrl && m_kAnimCtrl->IsPlayingAnim(kind);
}
bool ZarvoActorCtrl::IsPlayingAnyAnim() {
    return m_kAnimCtrl && m_kAnimCtrl->IsPlaying();
}

void ZarvoActorCtrl::PlaySpeIdle() {
    if (m_kAnimCtrl) m_kAnimCtrl->PlaySpeIdle();
}

void ZarvoActorCtrl::Hurt() {
    if (!m_kAnimCtrl) throw engine::Error("ZarvoActorCtrl.Hurt: not initialised");
    m_kAnimCtrl->Stop(AnimType::IDLE);
    m_kAnimCtrl->Stop(AnimType::HURT);
    m_kAnimCtrl->CallAnim(AnimType::HURT);
    // Without this the timer of an earlier hit would call idle in the middle of the new hurt
    // animation. With a length of 0.5 s and hits at 0 and 0.3 s, idle comes at 0.8 s and not at
    // 0.5 s.
    if (m_kHurtTimer) m_kDelayTimers.RemoveTimer(m_kHurtTimer);
    std::shared_ptr<AnimationCtrl> anim = m_kAnimCtrl;
    m_kHurtTimer = m_kDelayTimers.DelayCall(m_kAnimCtrl->GetAnimLength(AnimType::HURT),
                                            KTimerCallback([anim] { anim->CallAnim(AnimType::IDLE); }));
}

void ZarvoActorCtrl::Die(const std::string& effectName) {
    if (!m_kAnimCtrl) throw engine::Error("ZarvoActorCtrl.Die: not initialised");
    m_kAnimCtrl->CallAnim(AnimType::DIE);
    const float length = m_kAnimCtrl->GetAnimLength(AnimType::DIE);
    // The effect starts one second before the animation ends: a length of 2.5 gives 1.5. An
    // animation shorter than a second, say 0.6, keeps its full length as the delay.
    const float effectDelay = length - 1 < 0 ? length : length - 1;
    m_kDelayTimers.DelayCall(effectDelay, KTimerCallback([this, effectName] {
                                 if (!effectName.empty()) PlayEffect(effectName, RootType::BODY, false, 15);
                             }));
    // The actor goes back to its pool when the death animation has run its length, so callers must
    // not count on it after that.
    auto release = std::make_shared<KTimer>(0.0f, length);
    release->FinishCallback = KTimerCallback([this] { Release(); });
    m_kEndTimers.AddTimer(std::move(release));
}

GameBase::PoolCtrl* ZarvoActorCtrl::PlayEffect(const std::string& name, RootType kind, bool follow,
                                               float lifetime) {
    // The node is checked before the effect is made, so a missing node leaves no effect behind.
    engine::SceneObject& node = Needed(GetRoot(kind), kind);
    GameBase::PoolCtrl* effect =
        ZarvoBattleEngine::CreateEffect(name, nullptr, follow, lifetime, false, nullptr);
    if (!effect) return nullptr;
    engine::Transform& t = effect->GetTransform();
    t.SetPosition(node.GetTransform().Position());
    if (follow) t.SetParent(&node.GetTransform(), true);
    // The effect takes its position from the node but its direction from the actor, so a turned
    // bone does not turn it.
    t.SetForward(GetTransform().Forward());
    return effect;
}

engine::Vector3 ZarvoActorCtrl::GetNodePosition(RootType kind) {
    engine::Vector3 p = Needed(GetRoot(kind), kind).GetTransform().Position();
    // The nodes sink with the hidden actor, so the depth is added back: a node at y -998.5 reads
    // as 1.5.
    if (!m_bShow) p.y += kHiddenDepth;
    return p;
}

void ZarvoActorCtrl::Show(bool shown) {
    // Asking for the current state changes nothing, so repeated calls do not sink the actor
    // further.
    if (shown == m_bShow) return;
    engine::Transform& t = GetTransform();
    engine::Vector3 p = t.Position();
    // Worked out from the placed height and not from the current one: an actor placed at y 2 hides
    // at -998 and returns to 2. Its x and z stay as they are.
    p.y = shown ? m_vBornPos.y : m_vBornPos.y - kHiddenDepth;
    t.SetPosition(p);
    m_bShow = shown;
}

engine::Vector3 ZarvoActorCtrl::GetActorPosition() const {
    engine::Vector3 p = GetTransform().Position();
    if (!m_bShow) p.y += kHiddenDepth;
    return p;
}

void ZarvoActorCtrl::SetActorPosition(const engine::Vector3& position) {
    engine::Vector3 p = position;
    // The reverse of GetActorPosition: a hidden actor can be moved and stays below the ground, yet
    // reads back the position given here.
    if (!m_bShow) p.y -= kHiddenDepth;
    GetTransform().SetPosition(p);
}

void ZarvoActorCtrl::Pause(bool paused) {
    m_bPause = paused;
    if (!m_bAnimPause && m_kAnimCtrl) m_kAnimCtrl->Pause(paused);
}

void ZarvoActorCtrl::OnFrame(float step) {
    // The pooled-object step comes before the pause check, so it goes on while the actor is
    // paused.
    UpdateRelease(step);
    if (m_bPause) return;
    // The delay timers go first. For a death shorter than a second the effect and the release fall
    // due together, and Release clears this list, so the other order would lose the effect.
    m_kDelayTimers.Tick(step);
    m_kEndTimers.Tick(step);
}

void ZarvoActorCtrl::OnUpdate() {
    OnFrame(engine::Clock::Delta());
}

void ZarvoActorCtrl::Release() {
    PooledActorCtrl::Release();
    // Nothing scheduled in this life may fire after the actor has been handed back and spawned
    // again.
    m_kDelayTimers.Clear();
    m_kEndTimers.Clear();
    m_kHurtTimer.reset();
    // The next spawn is placed at its real height, so the position methods must not add the hidden
    // depth to it.
    m_bShow = true;
}

engine::Renderer* ZarvoActorCtrl::EmotionRenderer(EmotionPart part) {
    auto rendererOf = [this](RootType kind, engine::Handle<engine::Renderer>& into) {
        engine::SceneObject* node = GetRoot(kind);
        if (node) into.Reset(node->Get<engine::Renderer>());
        return node != nullptr;
    };
    switch (part) {
        case EmotionPart::EYE_01:
        case EmotionPart::EYE_02: {
            engine::Handle<engine::Renderer>& wanted =
                part == EmotionPart::EYE_01 ? m_kEye1Renderer : m_kEye2Renderer;
            // Both eyes are fetched together, starting with Eye_01. If the model has no Eye_01
            // node, Eye_02 is not looked up and a request for it gives null as well.
            if (!wanted && rendererOf(RootType::EYE_01, m_kEye1Renderer))
                rendererOf(RootType::EYE_02, m_kEye2Renderer);
            return wanted.Get();
        }
        case EmotionPart::MOUTH_01:
            if (!m_kMouthRenderer) rendererOf(RootType::MOUTH_01, m_kMouthRenderer);
            return m_kMouthRenderer.Get();
    }
    return nullptr;
}

void ZarvoActorCtrl::DoEmotion(EmotionPart part, const engine::Vector2& cell) {
    // A value outside the enum is ignored, whereas a known part without a renderer throws below.
    if (part != EmotionPart::EYE_01 && part != EmotionPart::EYE_02 && part != EmotionPart::MOUTH_01) return;
    const engine::Vector2& grid = part == EmotionPart::MOUTH_01 ? MouthRowCol : EyeRowCol;
    engine::Renderer* renderer = EmotionRenderer(part);
    if (!renderer) throw engine::Error("ZarvoActorCtrl.DoEmotion: no renderer for the part");
    // The renderer's current block is read first, so that its other properties survive when the
    // block is written back.
    renderer->GetPropertyBlock(m_kPropertyBlock);
    // Scale in the first two components, offset in the last two. Cell (1, 2) on a 4 by 4 grid
    // gives the offset (0.25, -0.5); y is negated, so rising cell rows move the offset downwards.
    m_kPropertyBlock.SetVector("_MainTex_ST", engine::Vector4(1, 1, cell.x / grid.x, -cell.y / grid.y));
    renderer->SetPropertyBlock(m_kPropertyBlock);
}

engine::AudioSource* ZarvoActorCtrl::PlayVoice(VoiceType kind) {
    return PlayVoice(kind, engine::Vector3::zero, false, nullptr);
}

engine::AudioSource* ZarvoActorCtrl::PlayVoice(VoiceType kind, const engine::Vector3& position, bool loop,
                                               const SoundConfig::VolumeCtrl* volumeCtrl) {
    AudioCtrl* voices = m_kAudioCtrl.Get();
    return voices ? voices->Play(kind, position, loop, volumeCtrl, false) : nullptr;
}

engine::AudioSource* ZarvoActorCtrl::RandomPlayVoice(VoiceType a, VoiceType b) {
    return RandomPlayVoice(a, b, engine::Vector3::zero, false, nullptr);
}

engine::AudioSource* ZarvoActorCtrl::RandomPlayVoice(VoiceType a, VoiceType b,
                                                     const engine::Vector3& position, bool loop,
                                                     const SoundConfig::VolumeCtrl* volumeCtrl) {
    AudioCtrl* voices = m_kAudioCtrl.Get();
    if (!voices) return nullptr;
    // The upper bound is exclusive, so this is an even choice between 0 and 1 that decides which
    // kind is tried first.
    if (engine::Random::Range(0, 2) == 1) std::swap(a, b);
    // If the first kind cannot be played, the other one gets its turn. Both calls are quiet,
    // because a model with just one of the two voices is a normal case here.
    if (engine::AudioSource* source = voices->Play(a, position, loop, volumeCtrl, true)) return source;
    return voices->Play(b, position, loop, volumeCtrl, true);
}
