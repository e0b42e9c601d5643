#pragma once

namespace engine {
class Runtime;
}

// The composition layer: the only place that knows every library. Programs (and tests that want a
// wired client) call these once.
namespace boot {

// Every new script state gets the program's classes (the binder's module tree).
void InstallScriptBinding();

// The services the frame loop drives: stored preferences are written at the end of a frame with
// changes, on pause and on quit; a quit the application asked for ends the loop after the frame.
void WireFrameServices(engine::Runtime& runtime);

}  // namespace boot
