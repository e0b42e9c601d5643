#pragma once
#include "engine/math/Color.h"

namespace engine {
class Object;
}

namespace shell {

// Single components of the presentation subsystems that scripts reach through the shell's
// accessors. Each is none until its subsystem exists.
class PresentationPort {
  public:
    virtual ~PresentationPort() = default;
    virtual engine::Object* GetGameTownSceneControl() { return nullptr; }
    virtual engine::Object* GetGameTownShaderControl() { return nullptr; }
    virtual engine::Object* GetHomeSceneControl() { return nullptr; }
    virtual engine::Object* GetGuildSceneControl() { return nullptr; }
    virtual engine::Object* GetDialogueMgr() { return nullptr; }
    virtual engine::Object* GetShowCharacterModel() { return nullptr; }
    // The UI root's camera (UIManager.UICamera).
    virtual engine::Object* GetUICamera() { return nullptr; }
};

// The scene's ambient light colour (render settings). The default keeps the colour itself until
// the platform's render settings hold it.
class AmbientLightPort {
  public:
    virtual ~AmbientLightPort() = default;
    virtual engine::Color GetAmbientLight() { return ambient_; }
    virtual void SetAmbientLight(const engine::Color& color) { ambient_ = color; }

  private:
    engine::Color ambient_{0.2f, 0.2f, 0.2f, 1.0f};
};

}  // namespace shell
