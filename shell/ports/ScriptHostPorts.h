#pragma once
#include <functional>
#include <string>

namespace engine {
class Object;
class SceneObject;
}  // namespace engine

namespace shell {

// The panel manager (PanelManager) as the shell uses it.
class PanelManagerPort {
  public:
    virtual ~PanelManagerPort() = default;
    // PanelManager.GetInst with no host object; none without the panels.
    virtual engine::Object* GetInst() { return nullptr; }
    virtual void Clear() {}
    // Creates the panel of a template path and hands its object over when it arrives (never
    // without the panels).
    virtual void CreatePanel(const std::string& /*path*/, bool /*isLocal*/,
                             std::function<void(engine::SceneObject*)> /*onCreated*/) {}
    // Closes a panel made by CreatePanel; keepResource leaves its asset loaded. Without the panels
    // the object is destroyed at the end of the frame.
    virtual void ClosePanelUI(engine::SceneObject* panel, bool keepResource);
};

}  // namespace shell
