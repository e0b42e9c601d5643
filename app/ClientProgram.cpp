#include "app/ClientProgram.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/ClientWindow.h"
#include "app/FrameStats.h"
#include "app/RunStopper.h"
#include "app/ScreenSize.h"
#include "battle/audio/AudioManager.h"
#include "boot/ClientBoot.h"
#include "engine/app/Application.h"
#include "engine/assets/BundleManifest.h"
#include "engine/audio/AudioCapture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Files.h"
#include "engine/lua/LuaState.h"
#include "engine/math/Vector2.h"
#include "engine/prefs/CredentialStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "login/panels/MessageBoxManager.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/LoadedAB.h"
#include "resources/pools/PoolModule.h"
#include "resources/update/ResourceUpdateModule.h"
#include "scenes/scheduler/SceneLoadingMgr.h"
#include "scenes/scheduler/SceneSchedulerNative.h"
#include "script/LuaManager.h"
#include "shell/DebugLog.h"
#include "shell/FileLogDebug.h"
#include "shell/ManagerNames.h"
#include "shell/framework/ManagerFacade.h"

namespace client {
namespace {

constexpr const char* kUsage = R"(Usage: gameclient [options]

Runs the game client headless (or in a desktop window with --window): sets up its folders,
logging and stored preferences, then runs the frame loop until it is told to stop.

Options:
  --data DIR      writable data folder (default: $XDG_DATA_HOME/gameclient, else
                  ~/.local/share/gameclient); preferences, caches and logs live below it.
                  The default is one folder for the whole machine: every checkout and build
                  of the client shares its preferences and logs unless given its own --data
  --package DIR   the installed package, read-only (default: DIR/package of --data); its
                  built-in files are in the "assets" folder inside it and the game's
                  scripts in its "lua" folder
  --fps N         frames per second, 1 to 1000 (default 30)
  --fast          run frames back to back instead of at the frame rate; each frame still
                  advances the client's clock by 1/fps seconds
  --frames N      stop after N frames
  --seconds S     stop after the frames of S seconds at the frame rate (S x fps, rounded
                  up); a script still running a second past that (with --fast: one that
                  keeps a single frame, or the --script file, running that long) is stopped
                  with an error, and one still running 2 s later ends the client
  --script FILE   after start-up, run the Lua file FILE (read from the local disk) in the fully
                  bound script state, after the boot text's global flags, then run the frame
                  loop, in place of the logo and the resource update; an error ends the run
                  with its traceback and exit status 3
  --scene NAME    after start-up, load the package's scene NAME (one of its test and demo
                  scenes, such as "Demo_Voronoi") beside the started game manager, in place
                  of the logo and the resource update; a scene the package lacks ends the
                  run with exit status 1
  --capture FILE  at exit, write the screen as the last frame drew it (the cameras' and the
                  UI's pixels, the device's screen size) to FILE as a PNG image
  --render        draw the screen in every frame through OpenGL ES (by default it is drawn
                  only when a capture is due; render textures are drawn in every frame)
  --window        show the screen in a desktop window, drawn in every frame: by default the
                  largest window of the screen's 16:9 shape (at most 1920 x 1080) that fits
                  the display's usable area. The window's client area is the screen: its size
                  is what scripts read as Screen.width and Screen.height, what the cameras and
                  the UI root fit to and what a capture holds, and resizing the window resizes
                  the screen from the next frame on. The left mouse button is a finger on the
                  touch screen, typed text goes to the focused text field, Escape is the
                  phone's back key, and closing the window quits as the phone's quit does.
                  Without a display the client says so and exits with status 2
  --window-size WxH
                  the screen's size in pixels, W wide and H high, each a whole number from 1
                  to 8192 (default 1920x1080, headless too); with --window the window opens
                  at that size, not fitted to the display
  --capture-audio FILE
                  write the sound of the run to FILE as a WAV file (16-bit stereo, 48000 Hz):
                  the mix is rendered through OpenAL Soft's loopback device, each frame
                  exactly the samples of its unscaled time, so it is the same on every run
                  (with --window too, which then plays nothing)
  --audio-device  play the sound on the desktop's default sound device (as --window does);
                  otherwise the sound is rendered headless and heard by nobody
  --capture-at TEXT FILE
                  write the screen to FILE as a PNG image at the end of the first frame in
                  which a log line containing TEXT was written (may be given more than once)
  --counts-at TEXT
                  at the end of every frame in which a log line containing TEXT was written,
                  log what is alive: "[gameclient] counts at TEXT: objects N, bundles N, pools
                  N, pooled objects N, render textures out N, bundles awaiting removal N, sound
                  sources N" (open bundles nobody holds, kept for their delayed removal; the
                  audio manager's sources, kept for reuse; may be given more than once)
  --frame-stats TEXT
                  group the frames by stage, each begun by a log line containing TEXT, and
                  log each stage's frames when it ends: "[gameclient] frames of LINE: N, mean
                  X ms, p99 Z ms, slowest Y ms" (the frames' own work, without the waits
                  between them; p99 is the nearest-rank 99th percentile)
  --frame-budget MS
                  hold each frame outside loading screens (the resource update's panel, a
                  scene switch or its loading panel, a scene load not yet applied; the frame
                  that begins or ends one is loading too) to MS milliseconds of work: log each
                  one over it, "[gameclient] a frame of X ms outside loading screens, over
                  the budget of MS ms" (the first 10), and at the end the longest: "[gameclient]
                  longest frame outside loading screens: X ms, N over the budget of MS ms"
  --tap-at TEXT   at a log line containing TEXT followed by a screen point "X Y" (pixels from
                  the bottom left), a finger touches the screen there after the frame and
                  lifts a frame later, as a player's tap; the client logs "[gameclient] tap
                  at X Y" (may be given more than once)
  --quiet         no log lines on the terminal (the log files are still written)
  --help          this text

Without --frames or --seconds it runs until it quits or is interrupted. The first Ctrl-C
(SIGINT) ends the run cleanly at the end of the frame; a script still running a second later
is stopped with the error "interrupted" where the interpreter runs it; a loop that LuaJIT's
compiler made cannot be stopped there, and a script still running 2 s after it was stopped
ends the client (with a line in the log). A second Ctrl-C, or SIGTERM, ends the process at
once. Every log line also goes to the log file SysLog.log below the data folder; the summary
at the end says where the log files and the preferences are. After its last frame the client
logs the most memory it has held: "[gameclient] peak resident memory: N MB" (before --capture
writes the screen; --capture-at's captures count), and a message box left on the screen with its
text: "[gameclient] a box is on the screen: "TEXT"" (the title first, when it has one). Each
message box is logged as it comes up too: "[gameclient] a box is up: "TEXT"".
Exit status: 0 after a clean run, 1 when a folder cannot be used or the capture cannot be
written, 2 for bad arguments or --window without a display, 3 when the --script file fails, 4
when a stopped script kept running, 128 + the signal when a signal ends the process at once.
)";

struct Options {
    std::string data;
    std::string package;
    int fps = 30;
    bool fast = false;
    long long frames = -1;
    double seconds = -1;
    bool quiet = false;
    bool help = false;
    bool render = false;
    bool window = false;
    std::optional<ScreenSize> windowSize;  // none: the device's default, fitted to the display in a window
    std::string script;
    std::string scene;
    std::string capture;
    std::string captureAudio;
    bool audioDevice = false;
    std::vector<std::pair<std::string, std::string>> captureAt;  // log text, file
    std::vector<std::string> countsAt;                           // log texts
    std::string frameStats;                                      // the stages' marker text
    double frameBudgetMs = -1;                                   // none without --frame-budget
    std::vector<std::string> tapAt;                              // log texts before a point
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
        } else if (a == "--render") {
            o.render = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--window-size") {
            if (!value(v) || !(o.windowSize = ParseScreenSize(v)))
                return "--window-size needs a size WxH, each side a whole number from 1 to " +
                       std::to_string(kMaxScreenSide);
        } else if (a == "--data") {
            if (!value(v) || v.empty()) return "--data needs a folder";
            o.data = v;
        } else if (a == "--package") {
            if (!value(v) || v.empty()) return "--package needs a folder";
            o.package = v;
        } else if (a == "--script") {
            if (!value(v) || v.empty()) return "--script needs a file";
            o.script = v;
        } else if (a == "--scene") {
            if (!value(v) || v.empty()) return "--scene needs a scene name";
            o.scene = v;
        } else if (a == "--capture") {
            if (!value(v) || v.empty()) return "--capture needs a file";
            o.capture = v;
        } else if (a == "--capture-audio") {
            if (!value(v) || v.empty()) return "--capture-audio needs a file";
            o.captureAudio = v;
        } else if (a == "--audio-device") {
            o.audioDevice = true;
        } else if (a == "--capture-at") {
            std::string_view file;
            if (!value(v) || v.empty() || !value(file) || file.empty())
                return "--capture-at needs a text and a file";
            o.captureAt.emplace_back(std::string(v), std::string(file));
        } else if (a == "--counts-at") {
            if (!value(v) || v.empty()) return "--counts-at needs a text";
            o.countsAt.emplace_back(v);
        } else if (a == "--frame-stats") {
            if (!value(v) || v.empty()) return "--frame-stats needs a text";
            o.frameStats = v;
        } else if (a == "--frame-budget") {
            if (!value(v) || !ParseNumber(v, o.frameBudgetMs) || !std::isfinite(o.frameBudgetMs) ||
                o.frameBudgetMs <= 0)
                return "--frame-budget needs a number of milliseconds above 0";
        } else if (a == "--tap-at") {
            if (!value(v) || v.empty()) return "--tap-at needs a text";
            o.tapAt.emplace_back(v);
        } else if (a == "--fps") {
            if (!value(v) || !ParseNumber(v, o.fps) || o.fps < 1 || o.fps > 1000)
                return "--fps needs a whole number from 1 to 1000";
        } else if (a == "--frames") {
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0)
                return "--frames needs a whole number of 0 or more";
        } else if (a == "--seconds") {
            if (!value(v) || !ParseNumber(v, o.seconds) || !std::isfinite(o.seconds) || o.seconds < 0)
                return "--seconds needs a number of 0 or more";
        } else {
            return "unknown argument '" + std::string(a) + "'";
        }
    }
    return {};
}

// The device's screen: the one size that scripts, cameras, canvases, the renderer and captures read.
void SetScreenSize(ScreenSize size) {
    engine::DeviceFacts& device = engine::Application::Get().device;
    device.screenWidth = size.width;
    device.screenHeight = size.height;
}

// The screen as the last frame left it, as a PNG file; a run that never drew has a black screen.
bool WriteCapture(const std::string& path) {
    std::shared_ptr<engine::Texture> screen;
    if (engine::RenderSystem* rs = engine::RenderSystem::Find()) {
        screen = rs->ScreenPixels();
    } else {
        const engine::DeviceFacts& d = engine::Application::Get().device;
        screen = std::make_shared<engine::Texture>("Screen", d.screenWidth, d.screenHeight);
        screen->SetPixels32(std::vector<engine::Color32>(size_t(d.screenWidth) * size_t(d.screenHeight),
                                                         engine::Color32(0, 0, 0, 255)));
    }
    const std::string png = screen->EncodePng();
    if (png.empty() || !engine::files::WriteAtomic(path, png)) {
        std::fprintf(stderr, "gameclient: cannot write the capture '%s'\n", path.c_str());
        return false;
    }
    std::printf("gameclient: capture %s (%d x %d)\n", path.c_str(), screen->Width(), screen->Height());
    return true;
}

// The open bundles that nobody holds any more and that wait for their delayed removal: a device
// with much memory keeps them until a scene switch that cleans up, at most one in ten minutes.
size_t BundlesAwaitingRemoval(const AssetBundleModule& bundles) {
    const engine::BundleManifest* manifest = bundles.AssetBundleManifestObject();
    if (!manifest) return 0;
    size_t n = 0;
    for (const std::string& name : manifest->AllBundles())
        if (const LoadedAB* record = bundles.FindLoaded(name))
            if (record->IsUnused() && bundles.CheckInDelayRemoveList(*record)) ++n;
    return n;
}

// The most resident memory the process has held (the kernel's high-water mark, VmHWM), in kB;
// 0 where the kernel does not say.
long PeakResidentKb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    long kb = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(status);
    return kb;
}

// Whether the player looks at a loading screen: the resource update's panel, a scene switch (its
// fade or loading panel, which may outlast it), or a scene load asked for and not yet applied.
bool LoadingScreenUp() {
    if (const ResourceUpdateModule* update = ResourceUpdateModule::GetInst(); update && update->Panel())
        return true;
    if (SceneSchedulerNative::IsInLoading() || SceneLoadingMgr::LoadingPanel()) return true;
    const engine::SceneManager* scenes = engine::SceneManager::CurrentOrNull();
    return scenes && scenes->PendingLoads() > 0;
}

// What is alive in the client, for tests that hold two visits of one place against each other.
void LogCounts(const engine::Runtime& runtime, const std::string& at) {
    const AssetBundleModule* bundles = AssetBundleModule::GetInst();
    const PoolModule* pools = PoolModule::Find();
    const engine::RenderSystem* rs = engine::RenderSystem::Find();
    // The audio manager's sources, each on an object of its own, are kept for reuse once made (as
    // many as ever played at once): counted apart from the objects they are among.
    const AudioManager* audio = GameFacade::Instance().LookupManager<AudioManager>("AudioMgr");
    DebugLog::Log(
        "[gameclient] counts at {0}: objects {1}, bundles {2}, pools {3}, pooled objects {4}, render "
        "textures out {5}, bundles awaiting removal {6}, sound sources {7}",
        at, runtime.ObjectCount(), bundles ? bundles->LoadedCount() : 0, pools ? pools->PoolCount() : 0,
        pools ? pools->PooledObjectCount() : 0, rs ? rs->LeakCount() : 0,
        bundles ? BundlesAwaitingRemoval(*bundles) : 0,
        audio ? audio->PlayingCount() + audio->FreeCount() : 0);
}

// The message box on the screen, if any: its panel and its text (the title first, when it has one).
struct BoxOnScreen {
    const void* panel = nullptr;
    std::string text;
};
std::optional<BoxOnScreen> CurrentBox() {
    if (!MessageBoxManager::Exists()) return std::nullopt;
    MessageBoxManager& boxes = MessageBoxManager::GetInstance();
    if (!boxes.Panel()) return std::nullopt;
    const MessageBoxParams& box = boxes.Current();
    std::string text = box.m_Content.value_or("");
    if (box.m_Title && !box.m_Title->empty()) text = *box.m_Title + ": " + text;
    return BoxOnScreen{boxes.Panel(), std::move(text)};
}

// The message box the player is left looking at, if any: what a run that ends on one was told.
void LogBoxOnScreen() {
    if (std::optional<BoxOnScreen> box = CurrentBox())
        DebugLog::Log("[gameclient] a box is on the screen: \"{0}\"", box->text);
}

// Each message box as it comes up, after the frame that showed it: a box stops the player, so
// whoever runs the client can stop it there too.
class BoxWatch {
  public:
    void AfterFrame() {
        std::optional<BoxOnScreen> box = CurrentBox();
        if (box && (box->panel != shown_.panel || box->text != shown_.text))
            DebugLog::Log("[gameclient] a box is up: \"{0}\"", box->text);
        shown_ = box.value_or(BoxOnScreen{});
    }

  private:
    BoxOnScreen shown_;
};

// The screen point "X Y" at the start of a text (spaces before each number allowed); none when the
// text does not begin with two finite numbers.
std::optional<engine::Vector2> ParsePoint(std::string_view text) {
    float xy[2];
    for (float& n : xy) {
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (ec != std::errc() || !std::isfinite(n)) return std::nullopt;
        text.remove_prefix(static_cast<size_t>(end - text.data()));
    }
    return engine::Vector2(xy[0], xy[1]);
}

// Folders are kept absolute, so the summary names them whatever the current folder.
std::string Absolute(const std::string& path) {
    std::error_code ec;
    auto full = std::filesystem::absolute(path, ec);
    if (ec) return path;
    std::string text = full.lexically_normal().string();
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// A failure of the run: on the terminal whatever --quiet says, and in the system log.
void Report(const std::string& text) {
    std::fprintf(stderr, "gameclient: %s\n", text.c_str());
    FileLogDebug::WriteSysLogLine("Error", "[gameclient] " + text);
}

// Takes the data and package folders, the logs in the data folder, and the stored preferences,
// secrets and deployment settings from it; false, said on the standard error, when a folder
// cannot be used.
bool OpenDataFolder(const Options& options) {
    auto& app = engine::Application::Get();
    std::string data = Absolute(options.data.empty() ? engine::Application::DefaultDataRoot() : options.data);
    std::string package = options.package.empty() ? data + "/package" : Absolute(options.package);
    if (!engine::files::CreateFolders(data) || !engine::files::CreateFolders(package) ||
        !app.UseFolders(data, package)) {
        std::fprintf(stderr, "gameclient: cannot use the folders '%s' and '%s'\n", data.c_str(),
                     package.c_str());
        return false;
    }
    // As the start-up does on the phone: logging on, no colour tags, the build log in the data
    // folder; and every engine log line in that log too.
    DebugLog::SetEnableState(true, false);
    FileLogDebug::SetIsEditorState(false, true);
    boot::WireLogFile();
    engine::Prefs::Get().Open(app.persistentDataPath + "/prefs.json");
    // Secrets (the remembered password) in their own owner-only file beside the preferences.
    engine::CredentialStore::Get().Open(app.persistentDataPath + "/credentials.json");
    boot::LoadDeploymentSettings(app.persistentDataPath);
    return true;
}

// What the client does after a frame that logged a line the options name: a capture written
// once (--capture-at), the counts of what is alive (--counts-at), a tap at the point after the
// text (--tap-at), and the frame times of each stage (--frame-stats). Each listens to the log
// through a sink of its own while the client runs.
class LogLineTriggers {
  public:
    explicit LogLineTriggers(const Options& options) {
        for (const auto& [text, file] : options.captureAt)
            captureAt_.push_back({text, file});
        if (!captureAt_.empty())
            sinks_.push_back(engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
                for (CaptureAt& c : captureAt_)
                    if (!c.seen && line.find(c.text) != std::string_view::npos) c.seen = true;
            }));
        // Logged after each frame that logged the text, so that a test can hold what is alive at
        // two visits of one place against each other.
        for (const std::string& text : options.countsAt)
            countsAt_.emplace_back(text, false);
        if (!countsAt_.empty())
            sinks_.push_back(engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
                if (IsOwnLine(line)) return;
                for (auto& [text, seen] : countsAt_)
                    if (line.find(text) != std::string_view::npos) seen = true;
            }));
        // Touched once the frame is over (the input applies it at the start of the next), as a
        // player's finger would.
        if (!options.tapAt.empty())
            sinks_.push_back(
                engine::Log::AddSink([this, texts = options.tapAt](engine::LogLevel, std::string_view line) {
                    if (IsOwnLine(line)) return;
                    for (const std::string& text : texts)
                        if (size_t at = line.find(text); at != std::string_view::npos)
                            taps_.push_back(ParsePoint(line.substr(at + text.size())));
                }));
        if (!options.frameStats.empty()) {
            frameStats_.emplace(options.frameStats,
                                [](std::string_view line) { DebugLog::Log("{0}", std::string(line)); });
            sinks_.push_back(engine::Log::AddSink(
                [this](engine::LogLevel, std::string_view line) { frameStats_->Line(line); }));
        }
    }
    LogLineTriggers(const LogLineTriggers&) = delete;
    LogLineTriggers& operator=(const LogLineTriggers&) = delete;
    ~LogLineTriggers() { Finish(); }

    // After each frame, with the time the client worked in it.
    void AfterFrame(const engine::Runtime& runtime, double workSeconds) {
        if (frameStats_) frameStats_->Frame(workSeconds);
        for (CaptureAt& c : captureAt_)
            if (c.seen && !c.written) {
                c.written = true;
                capturesOk_ = WriteCapture(Absolute(c.file)) && capturesOk_;
            }
        for (auto& [text, seen] : countsAt_)
            if (seen) {
                seen = false;
                LogCounts(runtime, text);
            }
        for (const std::optional<engine::Vector2>& p : taps_)
            Tap(p);
        taps_.clear();
    }
    // The end of the run: the sinks removed, the last stage's frame times written.
    void Finish() {
        for (int sink : sinks_)
            engine::Log::RemoveSink(sink);
        sinks_.clear();
        if (frameStats_) frameStats_->Flush();
        frameStats_.reset();
    }
    void ReportUnwritten() const {
        for (const CaptureAt& c : captureAt_)
            if (!c.written)
                std::printf("gameclient: no log line contained '%s'; %s not written\n", c.text.c_str(),
                            c.file.c_str());
    }
    bool CapturesOk() const { return capturesOk_; }

  private:
    struct CaptureAt {
        std::string text, file;
        bool seen = false, written = false;
    };
    // The client's own lines quote stage lines; they trigger nothing.
    static bool IsOwnLine(std::string_view line) {
        return line.find("[gameclient] ") != std::string_view::npos;
    }
    static void Tap(const std::optional<engine::Vector2>& p) {
        engine::InputSystem* input = engine::InputSystem::CurrentOrNull();
        if (!p || !input) {
            DebugLog::LogW(!p ? "[gameclient] a tap line names no screen point \"X Y\"; no tap"
                              : "[gameclient] there is no input to tap; no tap");
            return;
        }
        // Down and up at once: the input holds the lift for the frame after the touch.
        input->TouchDown(0, *p);
        input->TouchUp(0);
        char at[64];
        std::snprintf(at, sizeof at, "%g %g", p->x, p->y);
        DebugLog::Log("[gameclient] tap at {0}", std::string(at));
    }

    std::vector<CaptureAt> captureAt_;
    bool capturesOk_ = true;
    std::vector<std::pair<std::string, bool>> countsAt_;  // text, logged in this frame
    std::vector<std::optional<engine::Vector2>> taps_;    // a point, or none for a line without one
    std::optional<FrameStats> frameStats_;
    std::vector<int> sinks_;
};

// The program's scripts: the base library built into the program, then the game's scripts from
// the script bundles through the resource facade, then loose files in the package's lua folder.
int RunScriptFile(LuaManager& lua, const std::string& file) {
    auto bytes = engine::files::ReadBytes(file);
    if (!bytes) {
        Report("cannot read the script '" + file + "'");
        return 3;
    }
    try {
        lua.OpenState();
        lua.RunBootText();
        lua.AttachLooper();
        lua.State()->DoString(*bytes, "@" + file);
    } catch (const std::exception& e) {
        Report("the script '" + file + "' failed: " + e.what());
        return 3;
    }
    return 0;
}

// The frames of S seconds at the rate, rounded up; a whisker of rounding is not a frame.
long long FramesFor(double seconds, int fps) {
    double frames = std::ceil(seconds * fps - 1e-6);
    if (frames <= 0) return 0;
    if (frames >= 9e18) return std::numeric_limits<long long>::max();
    return static_cast<long long>(frames);
}

}  // namespace

int RunClient(int argc, char** argv) {
    // Before any other thread: the stopper's thread alone takes the interrupts.
    RunStopper stopper;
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
    // Under a file-size limit a write fails and is logged instead of the signal ending the process.
    engine::files::ReportFileSizeLimitAsError();

    auto& app = engine::Application::Get();
    if (options.windowSize) SetScreenSize(*options.windowSize);
    // The window first: without a display there is nothing to show it on, and nothing starts.
    std::unique_ptr<ClientWindow> window;
    if (options.window) {
        std::string error;
        window =
            ClientWindow::Open({app.device.screenWidth, app.device.screenHeight}, !options.windowSize, error);
        if (!window) {
            std::fprintf(stderr, "gameclient: --window: %s\n", error.c_str());
            return 2;
        }
        SetScreenSize(window->Size());
    }
    if (!OpenDataFolder(options)) return 1;
    auto summary = [&] {
        std::printf("gameclient: log files %s/log/SysLog.log (and NetLog.log when written)\n",
                    app.persistentDataPath.c_str());
        std::printf("gameclient: preferences %s/prefs.json\n", app.persistentDataPath.c_str());
        if (options.data.empty())
            std::printf("gameclient: (the default data folder, shared by every checkout on this machine)\n");
    };

    // Scripts run with LuaJIT's compiler: an interrupt's hook reaches what the interpreter runs,
    // and the stopper ends the client when a loop the compiler made does not come back.
    engine::Runtime runtime;
    app.targetFrameRate = options.fps;
    const auto frameLength = std::chrono::duration_cast<RunStopper::Clock::duration>(
        std::chrono::duration<double>(1.0 / options.fps));
    const float step = static_cast<float>(1.0 / options.fps);
    long long limit = options.frames;
    if (options.seconds >= 0) {
        long long timed = FramesFor(options.seconds, options.fps);
        limit = limit < 0 ? timed : std::min(limit, timed);
    }
    const auto wallStart = RunStopper::Clock::now();
    RunStopper::Limit timeLimit;
    if (options.seconds >= 0) {
        auto length = std::chrono::duration_cast<RunStopper::Clock::duration>(
            std::chrono::duration<double>(options.seconds));
        if (options.fast)
            timeLimit.stepLength = length;
        else
            timeLimit.end = wallStart + frameLength * limit;  // when the last frame is due
    }
    stopper.Start(timeLimit);
    DebugLog::Log("[gameclient] started: data {0}, package {1}", app.persistentDataPath, app.dataPath);
    if (window)
        DebugLog::Log("[gameclient] a window of {0} x {1} shows the screen", app.device.screenWidth,
                      app.device.screenHeight);
    // The screen is drawn through OpenGL ES, whose context is made before the first frame of a run
    // that will show pixels (below), else when pixels are first needed (a camera drawing into a
    // texture); the driver, or without one what to install, is logged then and the client runs on
    // without pixels.
    engine::RenderSystem::drawEveryFrame = options.render || options.window;

    // Sound: on the desktop's device with a window (or when asked), else rendered with the frames;
    // a capture always takes the rendered mix. The start-up check logs what is missing.
    engine::AudioSystem::SetOutputMode((options.window || options.audioDevice) && options.captureAudio.empty()
                                           ? engine::AudioOutputMode::Device
                                           : engine::AudioOutputMode::Loopback);
    auto services = boot::ComposeClient(runtime);
    // A run that will show pixels (a capture, a window, every frame drawn) makes its GL context now,
    // before its first frame, as a phone's app has its surface before it starts: made on first
    // need, in the frame that first draws into a texture, it stalls that frame by tens of ms.
    if (options.window || options.render || !options.capture.empty() || !options.captureAt.empty())
        engine::RenderPasses::Ready();
    std::unique_ptr<engine::AudioCapture> soundCapture;
    engine::AudioSystem& audio = engine::AudioSystem::Current();
    if (!options.captureAudio.empty()) {
        soundCapture = engine::AudioCapture::Create(Absolute(options.captureAudio));
        if (!soundCapture) {
            Report("the sound capture '" + options.captureAudio + "' cannot be written");
            return 1;
        }
        audio.SetMixSink([capture = soundCapture.get()](const float* samples, int frames) {
            capture->Write(samples, frames);
        });
    }
    // With an installed package and no --script, the client starts as on the phone: the launcher
    // scene's logo and resource update, and the update panel creates the game manager once the
    // resources are current. Otherwise the game manager starts at once.
    const bool startUpPath = boot::StartClient(options.script.empty() && options.scene.empty());
    // Without a package there is nothing to start or show: the screen stays black.
    if (options.script.empty() && !std::filesystem::is_directory(app.streamingAssetsPath))
        DebugLog::LogW(
            "[gameclient] the package folder {0} has no built-in files (assets/): there is nothing to "
            "show. A build packs the demo content into <build>/content/package (give it with --package); "
            "./run.sh runs the client with it",
            app.dataPath);
    auto luaManager = [] {
        return GameFacade::Instance().LookupManager<LuaManager>(ManagerNames::LuaManager);
    };
    if (!startUpPath && !luaManager()) {
        Report("the start-up registered no LuaManager");
        return 1;
    }
    if (!options.scene.empty()) {
        engine::SceneManager* scenes = engine::SceneManager::CurrentOrNull();
        if (!scenes || !scenes->CanLoad(options.scene)) {
            Report("the package has no scene '" + options.scene + "'");
            return 1;
        }
        scenes->LoadScene(options.scene, engine::SceneLoadMode::Additive);
    }
    if (!options.script.empty()) {
        LuaManager* lua = luaManager();
        stopper.StepStarts();
        if (int rc = RunScriptFile(*lua, options.script); rc != 0) {
            stopper.EndLimits();
            engine::lua::LuaState::ClearInterrupt();
            lua->Close();
            summary();
            return rc;
        }
    }

    LogLineTriggers triggers(options);
    std::optional<FrameBudget> budget;
    if (options.frameBudgetMs > 0)
        budget.emplace(options.frameBudgetMs / 1000,
                       [](std::string_view line) { DebugLog::Log("{0}", std::string(line)); });
    long long frames = 0;
    double clientTime = 0;
    auto previous = wallStart;
    auto due = wallStart;
    bool windowClosed = false;
    BoxWatch boxes;
    while (!runtime.Stopped()) {
        if (stopper.Interrupted()) {
            engine::lua::LuaState::ClearInterrupt();
            DebugLog::Log("[gameclient] interrupted; quitting");
            runtime.Quit();
            break;
        }
        if (stopper.TimeUp()) {
            DebugLog::LogW("[gameclient] the time limit passed while a script was running; quitting");
            break;
        }
        if (limit >= 0 && frames >= limit) break;
        double dt = step;
        if (!options.fast) {
            due += frameLength;
            std::this_thread::sleep_until(due);
            auto now = RunStopper::Clock::now();
            if (frames > 0) dt = std::chrono::duration<double>(now - previous).count();
            previous = now;
        }
        // The window's events reach the input before the frame applies them. A closed window is
        // the phone's quit: the frame ends with the preferences saved and the runtime's quit.
        // A resized window is a screen of its new size from this frame on, as a phone's turned
        // screen is: cameras, canvases and the UI's per-frame fitting see it as the frame runs.
        if (window && !windowClosed) {
            if (!window->Pump(engine::InputSystem::CurrentOrNull())) {
                windowClosed = true;
                DebugLog::Log("[gameclient] the window was closed; quitting");
                app.Quit();
            } else if (std::optional<ScreenSize> size = window->Resized()) {
                SetScreenSize(*size);
                DebugLog::Log("[gameclient] the window was resized to {0} x {1}; the screen follows",
                              size->width, size->height);
            }
        }
        stopper.StepStarts();
        // A frame that shows a new scene while it loads, or the last of a load, belongs to loading.
        const bool loadingBefore = budget && LoadingScreenUp();
        const auto work = RunStopper::Clock::now();
        runtime.RunFrame(static_cast<float>(dt));
        if (window)
            if (engine::RenderSystem* rs = engine::RenderSystem::Find()) window->Present(*rs->ScreenPixels());
        const double workSeconds = std::chrono::duration<double>(RunStopper::Clock::now() - work).count();
        if (budget) budget->Frame(workSeconds, loadingBefore || LoadingScreenUp());
        triggers.AfterFrame(runtime, workSeconds);
        boxes.AfterFrame();
        clientTime += dt;
        ++frames;
    }
    stopper.EndLimits();
    engine::lua::LuaState::ClearInterrupt();
    triggers.Finish();
    if (budget) budget->Flush();
    LogBoxOnScreen();
    // The frames' peak, before the exit's capture draws, reads back and encodes the screen.
    if (const long kb = PeakResidentKb(); kb > 0) {
        char mb[32];
        std::snprintf(mb, sizeof mb, "%.1f", static_cast<double>(kb) / 1024);
        DebugLog::Log("[gameclient] peak resident memory: {0} MB", std::string(mb));
    }
    triggers.ReportUnwritten();
    bool captured =
        (options.capture.empty() || WriteCapture(Absolute(options.capture))) && triggers.CapturesOk();
    if (soundCapture) {
        if (engine::AudioSystem* audio = engine::AudioSystem::Find()) audio->SetMixSink(nullptr);
        if (soundCapture->Finish())
            std::printf("gameclient: sound %s (%.2f s)\n", Absolute(options.captureAudio).c_str(),
                        soundCapture->Seconds());
        else
            captured = false;
    }
    if (!runtime.Stopped()) runtime.Quit();
    if (LuaManager* lua = luaManager()) lua->Close();

    double wall = std::chrono::duration<double>(RunStopper::Clock::now() - wallStart).count();
    DebugLog::Log("[gameclient] stopped after {0} frames", frames);
    std::printf("gameclient: %lld frames, %.2f s of client time, %.2f s of wall time\n", frames, clientTime,
                wall);
    summary();
    return captured ? 0 : 1;
}

}  // namespace client
