#include "app/ClientProgram.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "boot/ClientBoot.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "script/LuaFileSource.h"
#include "script/LuaManager.h"
#include "shell/DebugLog.h"
#include "shell/FileLogDebug.h"

namespace client {
namespace {

constexpr const char* kUsage = R"(Usage: gameclient [options]

Runs the game client headless: sets up its folders, logging and stored preferences, then runs
the frame loop until it is told to stop.

Options:
  --data DIR      writable data folder (default: $XDG_DATA_HOME/gameclient, else
                  ~/.local/share/gameclient); preferences, caches and logs live below it
  --package DIR   the installed package, read-only (default: DIR/package of --data); its
                  built-in files are in the "assets" folder inside it
  --fps N         frames per second, 1 to 1000 (default 30)
  --fast          run frames back to back instead of at the frame rate; each frame still
                  advances the client's clock by 1/fps seconds
  --frames N      stop after N frames
  --seconds S     stop once the client's clock reaches S seconds
  --script FILE   after start-up, run the Lua file FILE (read from the local disk) in the fully
                  bound script state, then run the frame loop; an error ends the run with its
                  traceback and exit status 3
  --quiet         no log lines on the terminal (the log files are still written)
  --help          this text

Without --frames or --seconds it runs until it quits or is interrupted (Ctrl-C ends it cleanly).
Exit status: 0 after a clean run, 1 when a folder cannot be used, 2 for bad arguments, 3 when
the --script file fails.
)";

std::atomic<bool> g_interrupted{false};

extern "C" void OnInterrupt(int) {
    g_interrupted = true;
}

struct Options {
    std::string data;
    std::string package;
    int fps = 30;
    bool fast = false;
    long long frames = -1;
    double seconds = -1;
    bool quiet = false;
    bool help = false;
    std::string script;
};

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Returns an error text, or empty when the arguments are good.
std::string Parse(int argc, char** argv, Options& o) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string_view v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--data") {
            if (!value(v) || v.empty()) return "--data needs a folder";
            o.data = v;
        } else if (a == "--package") {
            if (!value(v) || v.empty()) return "--package needs a folder";
            o.package = v;
        } else if (a == "--script") {
            if (!value(v) || v.empty()) return "--script needs a file";
            o.script = v;
        } else if (a == "--fps") {
            if (!value(v) || !ParseNumber(v, o.fps) || o.fps < 1 || o.fps > 1000)
                return "--fps needs a whole number from 1 to 1000";
        } else if (a == "--frames") {
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0)
                return "--frames needs a whole number of 0 or more";
        } else if (a == "--seconds") {
            if (!value(v) || !ParseNumber(v, o.seconds) || !(o.seconds >= 0))
                return "--seconds needs a number of 0 or more";
        } else {
            return "unknown argument '" + std::string(a) + "'";
        }
    }
    return {};
}

// Runs FILE in a freshly bound state; 0 on success, 3 with the error and traceback printed.
int RunScriptFile(LuaManager& lua, const std::string& file) {
    auto bytes = engine::files::ReadBytes(file);
    if (!bytes) {
        std::fprintf(stderr, "gameclient: cannot read the script '%s'\n", file.c_str());
        return 3;
    }
    try {
        lua.OpenState();
        lua.AttachLooper();
        lua.State()->DoString(*bytes, "@" + file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gameclient: the script '%s' failed: %s\n", file.c_str(), e.what());
        return 3;
    }
    return 0;
}

}  // namespace

int RunClient(int argc, char** argv) {
    Options options;
    if (std::string error = Parse(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "gameclient: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    engine::Log::BindMainThread();
    engine::Log::SetConsoleEnabled(!options.quiet);

    auto& app = engine::Application::Get();
    std::string data = options.data.empty() ? engine::Application::DefaultDataRoot() : options.data;
    std::string package = options.package.empty() ? data + "/package" : options.package;
    if (!engine::files::CreateFolders(data) || !engine::files::CreateFolders(package) ||
        !app.UseFolders(data, package)) {
        std::fprintf(stderr, "gameclient: cannot use the folders '%s' and '%s'\n", data.c_str(),
                     package.c_str());
        return 1;
    }
    // As the start-up does on the phone: logging on, no colour tags, the build log in the data folder.
    DebugLog::SetEnableState(true, false);
    FileLogDebug::SetIsEditorState(false, true);
    const std::string logFolder = app.persistentDataPath + "/log";
    const std::string prefsPath = app.persistentDataPath + "/prefs.json";
    engine::Prefs::Get().Open(prefsPath);

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    engine::Runtime runtime;
    boot::WireFrameServices(runtime);
    boot::InstallScriptBinding();
    app.targetFrameRate = options.fps;
    const auto frameLength = std::chrono::duration<double>(1.0 / options.fps);
    const float step = static_cast<float>(1.0 / options.fps);
    const auto wallStart = std::chrono::steady_clock::now();
    auto previous = wallStart;
    auto deadline = wallStart;
    DebugLog::Log("[gameclient] started: data {0}, package {1}", app.persistentDataPath, app.dataPath);

    // The script host: the game's scripts come from the package's "lua" folder until the script
    // bundles serve them; the layer's base library ships with the program.
    LuaFileSource::Install(std::make_shared<FolderLuaFileSource>(
        std::vector<std::string>{app.dataPath + "/lua", CLIENT_LUA_LIB_DIR}));
    LuaManager* lua = engine::SceneObject::Create("GameManager")->Add<LuaManager>();
    if (!options.script.empty()) {
        if (int rc = RunScriptFile(*lua, options.script); rc != 0) {
            lua->Close();
            return rc;
        }
    }

    long long frames = 0;
    while (!runtime.Stopped()) {
        if (g_interrupted) {
            DebugLog::Log("[gameclient] interrupted; quitting");
            runtime.Quit();
            break;
        }
        if (options.frames >= 0 && frames >= options.frames) break;
        if (options.seconds >= 0 && runtime.GetClock().unscaledTime >= options.seconds - 1e-6) break;
        float dt = step;
        if (!options.fast) {
            deadline += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameLength);
            std::this_thread::sleep_until(deadline);
            auto now = std::chrono::steady_clock::now();
            dt = frames == 0 ? step
                             : static_cast<float>(std::chrono::duration<double>(now - previous).count());
            previous = now;
        }
        runtime.RunFrame(dt);
        ++frames;
    }
    if (!runtime.Stopped()) runtime.Quit();
    lua->Close();

    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    DebugLog::Log("[gameclient] stopped after {0} frames", frames);
    std::printf("gameclient: %lld frames, %.2f s of client time, %.2f s of wall time\n", frames,
                runtime.GetClock().unscaledTime, wall);
    std::printf("gameclient: log files %s/SysLog.log (and NetLog.log when written)\n", logFolder.c_str());
    std::printf("gameclient: preferences %s\n", prefsPath.c_str());
    return 0;
}

}  // namespace client
