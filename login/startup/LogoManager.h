#pragma once
#include "engine/base/Object.h"
#include "engine/world/Component.h"
#include "engine/world/Routine.h"

namespace engine {
class SceneObject;
}

// The first scene's start-up: makes sure of the package customisation and the UI root, applies the
// graphics level and language the settings screens stored, shows the logo panel on the first start
// of the process and then activates the (inactive) resource-update object a frame later; on later
// starts it activates that object at once.
class LogoManager : public engine::Component {
  public:
    static constexpr const char* kLogoPanelPath = "UIPrefab/UI_Logo_Panel";
    static constexpr const char* kGameSettingKey = "GameSetting";

    engine::Handle<engine::SceneObject> m_ResourceUpdate;
    engine::Handle<engine::SceneObject> m_LogoPanel;

    static bool FirstStart() { return s_FirstStart; }
    // A fresh process (tests).
    static void ResetFirstStart() { s_FirstStart = true; }

  protected:
    void OnStart() override;
    void OnDestroy() override;

  private:
    void ApplyGameSetting();
    void ShowLogoOrUpdate();
    void OnLogoPanelCreated(engine::SceneObject* panel);
    engine::Routine WaitThenStartUpdate();
    void ActivateResourceUpdate();

    static inline bool s_FirstStart = true;
};
