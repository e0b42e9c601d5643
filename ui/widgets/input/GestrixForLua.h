#pragma once
#include <map>
#include <memory>
#include <string>

#include "shell/ScriptValue.h"

namespace engine {
class Camera;
class SceneObject;
class TapRecognizer;
}  // namespace engine

// Named tap handlers for scripts over the 3D scene: every tap the gesture kit recognises that did
// not begin over a UI element is cast as a ray from the scene camera into the physics scene, and
// the object whose collider it hits first goes to the handler's script function. All state is
// class-wide and lasts the run (StaticState puts it back for tests). Scripts know the class as
// GestrelForLua.
class GestrixForLua {
  public:
    using ScriptFunctionPtr = std::shared_ptr<shell::ScriptFunction>;

    // The scene camera: the camera on that object, none when it has none.
    static void SetMainCamera(engine::SceneObject* object);
    // Throws engine::Error for a name already taken (the old handler stays).
    static void AddClick(const std::string& name, ScriptFunctionPtr fn);
    static void RemoveClick(const std::string& name);

    static engine::Camera* MainCamera();
    static bool Has(const std::string& name);
    // What a recognised tap does: the ray from the camera, the first hit to the function.
    static void OnTap(const ScriptFunctionPtr& fn, const engine::TapRecognizer& tap);
};
