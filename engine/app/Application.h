#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform {
    Android,
    IPhonePlayer,
    WindowsPlayer,
    OSXPlayer,
    WebGLPlayer,
    LinuxPlayer,
    WindowsEditor,
    OSXEditor,
    LinuxEditor
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The device's language, by the names the game's language rules use.
enum class SystemLanguage {
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English,
    Thai,
    Vietnamese,
    Japanese,
    Korean,
    Unknown
};
const char* SystemLanguageName(SystemLanguage language);
SystemLanguage SystemLanguageFromName(const std::string& name);  // Unknown for a name it does not know

struct DeviceFacts {
    std::string deviceModel = "Headless";
    std::string graphicsDeviceName = "Headless Recorder";
    int systemMemoryMB = 4096;
    int processorCount = 8;
    int pointerSize = 8;
    // The screen: size in pixels and density in dots per inch (cameras and the gesture kit read
    // them; a density of 0 or less means the platform reports none).
    int screenWidth = 1920;
    int screenHeight = 1080;
    float dpi = 320.0f;
    SystemLanguage language = SystemLanguage::ChineseSimplified;
};

// Application facts and folders. Every value is a setting: the client program fills them from its
// flags, tests set them directly. The platform is the Android build by default, since the
// downloaded resources are built for it.
//
// Folder layout set by UseFolders(dataRoot, packageRoot):
//   persistentDataPath  = dataRoot + "/persistent"   writable; the game's data root, preferences and
//                                                    build logs live below it
//   temporaryCachePath  = dataRoot + "/cache"        writable
//   dataPath            = packageRoot                 the installed package, read-only (on a phone
//                                                    the package file itself)
//   streamingAssetsPath = packageRoot + "/assets"     the built-in files of the package
// The built-in folder name follows the platform, so that the game's own content root rules name
// this same folder: "assets" on Android (whose content URL is "jar:file://" + dataPath +
// "!/assets/"; the built-in reader maps it to this folder), "Raw" on iPhone and "StreamingAssets"
// elsewhere (dataPath + "/Raw/" and dataPath + "/StreamingAssets/"). Set the platform before
// calling UseFolders. The folders are empty until UseFolders runs; users of an empty folder refuse
// to write rather than writing at the file-system root. The editor log goes to dataPath + "/../log",
// which is packageRoot's parent folder.
class Application {
  public:
    static Application& Get();

    RuntimePlatform platform = RuntimePlatform::Android;
    bool IsEditor() const;
    bool IsMobile() const;  // Android or iPhone

    std::string persistentDataPath;   // writable data folder
    std::string dataPath;             // the application's own data folder (package path on Android)
    std::string streamingAssetsPath;  // built-in read-only package folder
    std::string temporaryCachePath;
    std::string currentDirectory;

    std::string identifier = "com.kelvo.client";
    std::string version = "1.0.0";
    int versionCode = 1;

    DeviceFacts device;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int targetFrameRate = -1;
    int sleepTimeout = -2;

    // Sets every folder under one base folder (data, package, cache) and creates the writable ones.
    // Returns false (logged) when a folder cannot be created.
    bool UseFolders(const std::string& dataRoot, const std::string& packageRoot);
    // The name of the built-in folder inside the package for a platform ("assets", "Raw",
    // "StreamingAssets").
    static const char* BuiltInFolderName(RuntimePlatform platform);
    // The default base folder: $XDG_DATA_HOME/gameclient or ~/.local/share/gameclient (a relative
    // XDG_DATA_HOME is ignored, as the XDG rules say); "./gameclient-data" when neither is set.
    static std::string DefaultDataRoot();

    // Recorded and logged; nothing is opened.
    void OpenURL(const std::string& url);
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    // Recorded and logged; the frame loop stops after the current frame.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    void ClearQuit() { quitRequested_ = false; }

    // Memory actions, counted (nothing to free in the headless build).
    void CollectGarbage() { ++gcCount_; }
    int GcCount() const { return gcCount_; }

    // Back to defaults (tests).
    void Reset();

  private:
    std::vector<std::string> openedUrls_;
    bool quitRequested_ = false;
    int gcCount_ = 0;
};

}  // namespace engine
