#pragma once
#include <vector>

#include "engine/base/Object.h"
#include "engine/world/Component.h"

namespace engine {
class SceneObject;
}

// The root component of the login scene: fits the scene's decoration to review mode when it is
// made and is the scene's class-wide handle.
class LoginSceneCtrl : public engine::Component {
  public:
    // Shown in normal mode and hidden in review mode, and the other way round (set in the scene).
    std::vector<engine::Handle<engine::SceneObject>> m_ShowObject;
    std::vector<engine::Handle<engine::SceneObject>> m_ShowObject2;

    // The controller made last, none once it is destroyed.
    static LoginSceneCtrl* GetInst();

    void OnCreate() override;
    void OnStart() override;
};
