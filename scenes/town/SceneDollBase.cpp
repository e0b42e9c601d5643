/*
 * Keeps a scene's dolls by key and runs its controller's timers. A created doll stays in
 * m_DollDict until it is removed by name or ReleaseAll empties the registry. A removed doll
 * without an ActorCtrl moves to m_WaitReleaseDolls, which OnFrame polls until the doll can be
 * released. Timers tick before that poll, so a doll queued by a timer callback is already looked
 * at in the same frame.
 */
#include "scenes/town/SceneDollBase.h"

#include <algorithm>
#include <utility>

#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

namespace {

// The timer holds a closure that skips an empty callback.
KTimerCallback Closure(std::function<void()> callback) {
    return KTimerCallback([kFunc = std::move(callback)] {
        if (kFunc) kFunc();
    });
}

}  // namespace

SceneDollBase::SceneDollBase() : m_TimerMgr(std::make_unique<KTimerManager>()) {}

SceneDollBase::~SceneDollBase() = default;

void SceneDollBase::SetDelayTimeCallback(float delay, std::function<void()> callback) {
    m_TimerMgr->DelayCall(delay, Closure(std::move(callback)));
}

std::shared_ptr<KTimer> SceneDollBase::SetCDTimeCallback(float coolDown, std::function<void()> callback) {
    // The 0 means no initial delay and the -1 means no limit on repeats.
    return m_TimerMgr->CreateTimer(0, -1, coolDown, Closure(std::move(callback)));
}

void SceneDollBase::SetCDTimeCallbackWithDelay(float delay, float coolDown, std::function<void()> callback) {
    m_TimerMgr->CreateTimer(delay, -1, coolDown, Closure(std::move(callback)));
}

void SceneDollBase::ReleaseAll() {
    m_TimerMgr->Clear();
    // The registry is emptied before the first Release, so code run by a release finds no old
    // entries and cannot disturb this loop.
    auto dolls = std::move(m_DollDict);
    m_DollDict.clear();
    for (auto& [key, doll] : dolls)
        if (DollControl* d = doll.Get()) d->Release();
}

DollControl* SceneDollBase::CreateSceneDoll(const std::string& modelName, int32_t modelScale,
                                            const std::string& name, engine::Transform* parent,
                                            const engine::Vector3& localPos, DollTypeEnum kind,
                                            bool addNavAgent, bool uiShow, bool addCollider,
                                            DollControl::LoadedAction loaded) {
    const std::string key = name + kDollSuffix;
    // A key already registered wins: with name "hero" the key is "hero_doll", and a second call
    // returns that entry's doll, ignoring the other arguments and never calling loaded.
    if (auto it = m_DollDict.find(key); it != m_DollDict.end()) return it->second.Get();
    const engine::Vector3 euler = parent ? parent->LocalEulerAngles() : engine::Vector3::zero;
    DollControl* doll =
        DollControl::CreateDollAsync(modelName, modelScale, key, parent, localPos, euler, kind, addNavAgent,
                                     uiShow, addCollider, std::move(loaded), false, 500, 500);
    m_DollDict[key].Reset(doll);
    return doll;
}

DollControl* SceneDollBase::FindSceneDoll(const std::string& key) const {
    auto it = m_DollDict.find(key);
    return it == m_DollDict.end() ? nullptr : it->second.Get();
}

void SceneDollBase::RemoveSceneDoll(const std::string& name, bool appendSuffix, bool release) {
    const std::string key = appendSuffix ? name + kDollSuffix : name;
    auto it = m_DollDict.find(key);
    if (it == m_DollDict.end()) return;
    // Copied because the erase below invalidates the iterator.
    engine::Handle<DollControl> doll = it->second;
    m_DollDict.erase(it);
    DollControl* d = doll.Get();
    if (!d) return;
    // The release flag counts only for a doll that has its ActorCtrl; one still loading is queued
    // whatever the flag says.
    if (!d->ActorCtrl())
        m_WaitReleaseDolls.push_back(doll);
    else if (release)
        d->Release();
}

void SceneDollBase::OnFrame() {
    m_TimerMgr->Tick(engine::Clock::Delta());
    for (size_t i = m_WaitReleaseDolls.size(); i-- > 0;) {
        // A Release may shrink the list: if three entries drop to one during i = 2, then i = 1 is
        // skipped here and i = 0 still runs.
        if (i >= m_WaitReleaseDolls.size()) continue;
        engine::Handle<DollControl> doll = m_WaitReleaseDolls[i];
        DollControl* d = doll.Get();
        if (d && !d->ActorCtrl()) continue;
        if (d) d->Release();
        // Looked up again by handle, since the index may have shifted during Release.
        auto it = std::find(m_WaitReleaseDolls.begin(), m_WaitReleaseDolls.end(), doll);
        if (it != m_WaitReleaseDolls.end()) m_WaitReleaseDolls.erase(it);
    }
}

void SceneDollBase::OnRelease() {
    ReleaseAll();
}
