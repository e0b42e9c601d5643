#pragma once

namespace engine {
class Runtime;
}

// The composition layer: the only place that knows every library. Programs (and tests that want a
// wired client) call these once.
namespace boot {

// Every new script state gets the program's classes (the binder's module tree).
void InstallScriptBinding();

// The component types of the engine and of every library, by name, so that scripts
// (AddComponent, GetComponent) and templates can name them. Registering again is harmless.
void RegisterComponentTypes();

// Every line of the engine's logger also goes to the system log file (SysLog.log), whatever the
// console shows. Call once the folders are set.
void WireLogFile();

// The services the frame loop drives: stored preferences are written at the end of a frame with
// changes, on pause and on quit; a quit the application asked for ends the loop after the frame.
void WireFrameServices(engine::Runtime& runtime);

}  // namespace boot
