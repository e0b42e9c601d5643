#pragma once
#include <memory>
#include <string>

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

// Every service slot whose implementing library is built: each library's Install...Services, lowest
// first (the managers and game modules the start-up registers, and what each library offers the
// ones below it), and the binder. Registering again is harmless. ServiceSlots.h lists the slots.
void InstallServices();

// The component types of the engine and of every library, by name, so that scripts
// (AddComponent, GetComponent) and templates can name them. Registering again is harmless.
void RegisterComponentTypes();

// Every line of the engine's logger also goes to the system log file (SysLog.log), whatever the
// console shows, and libprotobuf's own lines go to the engine's logger. Call once the folders are set.
void WireLogFile();

// The deployment settings read from the data folder once the folders are set: the file transfer
// client's credential, host, upload folder and trusted host keys ("ftp.json", owner-only like the
// credential store). Without the file the transfer client has no credential and refuses every call.
void LoadDeploymentSettings(const std::string& dataFolder);

// The package's launcher scene: the logo and the resource update. The client starts in it, and
// every return to the update check loads it again.
inline constexpr const char* kLauncherScene = "Scenes_Launcher";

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

// The client as gameclient builds itself before its first frame (tests that run the client as a
// player would call the same): the frame services, the binder, the component types, every service
// slot, the script files (the built-in base library, then the script bundles, then the package's
// "lua" folder), the 64-bit script bundles, and one log line for each service still waiting for
// its subsystem. Call once the application's folders are set; keep the services as long as the
// runtime.
std::unique_ptr<FrameServices> ComposeClient(engine::Runtime& runtime);

// The objects that live as long as the client, each made on its first use and kept across
// scenes: the network client, the battle's pool containers, the dialogue manager and the root of
// its actions, and the 3D UI root of the bubbles over dolls. StartClient makes them first, so that
// what is alive at any later moment counts them once, however far the player has gone. Making
// them again finds them.
void MakeLongLivedObjects();

// The first scene, after MakeLongLivedObjects. With an installed package (its built-in folder exists) the
// launcher scene, as on the phone: the logo, the resource update, and once the resources are current the game
// manager and the login. Otherwise the game manager starts at once (a script drives the client, or there is
// nothing to update). True when the launcher scene was loaded.
bool StartClient(bool allowLauncher = true);

}  // namespace boot
