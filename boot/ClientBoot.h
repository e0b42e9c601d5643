#pragma once
#include <memory>

namespace engine {
class GuiPass;
class InputSystem;
class SceneManager;
class Runtime;
class WebService;
}  // namespace engine

// The composition layer: the only place that knows every library. Programs (and tests that want a
// wired client) call these once.
namespace boot {

// Every new script state gets the program's classes (the binder's module tree).
void InstallScriptBinding();

// What the shell reaches of the libraries above it: the manager classes the start-up registers
// (LuaManager), and the services of its ports that exist (localised texts, server and
// configuration texts, the client configuration and its cipher, the server clock, the HTTP
// downloader); the package's splash notice for the client configuration; the UI root's asset
// tables read once the resource facade is ready; and the render effects' overlay material for the
// UI tools. Registering again is harmless.
void InstallShellServices();
// The login flow's services behind the shell's ports (login manager, waiting panel, fade, message
// boxes, the channel SDK) and the login manager's class; part of InstallShellServices.
void InstallLoginServices();

// The component types of the engine and of every library, by name, so that scripts
// (AddComponent, GetComponent) and templates can name them. Registering again is harmless.
void RegisterComponentTypes();

// Every line of the engine's logger also goes to the system log file (SysLog.log), whatever the
// console shows, and libprotobuf's own lines go to the engine's logger. Call once the folders are set.
void WireLogFile();

// The first scene's start-up objects: the resource-update object, inactive until the start-up
// activates it, and the start-up sequence that shows the logo and hands over to it.
void CreateStartUpObjects();

// The platform services that live as long as their runtime: injected input and gestures, web
// requests (over libcurl), the GUI pass's label record. Destroy before the runtime.
class FrameServices {
  public:
    explicit FrameServices(engine::Runtime& runtime);
    ~FrameServices();
    FrameServices(const FrameServices&) = delete;
    FrameServices& operator=(const FrameServices&) = delete;

    engine::InputSystem& Input() const { return *input_; }
    engine::WebService& Web() const { return *web_; }
    engine::GuiPass& Gui() const { return *gui_; }
    engine::SceneManager& Scenes() const { return *scenes_; }

  private:
    std::unique_ptr<engine::InputSystem> input_;
    std::unique_ptr<engine::WebService> web_;
    std::unique_ptr<engine::GuiPass> gui_;
    std::unique_ptr<engine::SceneManager> scenes_;
};

// The services the frame loop drives: stored preferences are written at the end of a frame with
// changes, on pause and on quit; a quit the application asked for ends the loop after the frame;
// and the platform services above, which the caller keeps as long as the runtime.
std::unique_ptr<FrameServices> WireFrameServices(engine::Runtime& runtime);

}  // namespace boot
