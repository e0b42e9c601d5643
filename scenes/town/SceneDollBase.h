#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "shell/timers/KTimerManager.h"
#include "ui/preview/DollControl.h"

namespace engine {
class Transform;
}

// The base of the scene controllers of the walkable scenes: a registry of the scene's dolls by
// doll key (the caller's name + "_doll", also the doll object's name), whose release waits for a
// doll still loading its model, and the controller's own timer list for one-shot and repeating
// callbacks. Derived controllers extend the per-frame and destruction handlers.
class SceneDollBase : public engine::Component {
  public:
    static constexpr const char* kDollSuffix = "_doll";

    SceneDollBase();
    ~SceneDollBase() override;

    // One-shot: runs once, after the delay in seconds of ticks.
    void SetDelayTimeCallback(float delay, std::function<void()> callback);
    // Repeating: runs on the next tick and then every cool-down, until the entry leaves the list.
    std::shared_ptr<KTimer> SetCDTimeCallback(float coolDown, std::function<void()> callback);
    void SetCDTimeCallbackWithDelay(float delay, float coolDown, std::function<void()> callback);
    // Drops every pending timer (none of them runs) and releases every registered doll.
    void ReleaseAll();

    const std::map<std::string, engine::Handle<DollControl>>& DollDict() const { return m_DollDict; }
    const std::vector<engine::Handle<DollControl>>& WaitReleaseDolls() const { return m_WaitReleaseDolls; }
    KTimerManager& TimerMgr() { return *m_TimerMgr; }

    void OnUpdate() override { OnFrame(); }
    void OnDestroy() override { OnRelease(); }

  protected:
    // The per-frame handler: ticks the timers, then releases waiting dolls whose model arrived.
    virtual void OnFrame();
    // The destruction handler.
    virtual void OnRelease();

    DollControl* CreateSceneDoll(const std::string& modelName, int32_t modelScale, const std::string& name,
                                 engine::Transform* parent, const engine::Vector3& localPos,
                                 DollTypeEnum kind, bool addNavAgent, bool uiShow, bool addCollider,
                                 DollControl::LoadedAction loaded);
    // By the caller's name (suffix appended) or by the doll object's name.
    void RemoveSceneDoll(const std::string& name, bool appendSuffix, bool release);
    DollControl* FindSceneDoll(const std::string& key) const;

    // Registry order is the key order; a doll destroyed from outside reads as none.
    std::map<std::string, engine::Handle<DollControl>> m_DollDict;
    std::vector<engine::Handle<DollControl>> m_WaitReleaseDolls;
    std::unique_ptr<KTimerManager> m_TimerMgr;
};
