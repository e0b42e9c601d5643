#include "engine/app/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

constexpr struct {
    SystemLanguage language;
    const char* name;
} kLanguageNames[] = {
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Unknown, "Unknown"},
};

std::string CurrentDirectory() {
    std::error_code ec;
    auto path = std::filesystem::current_path(ec);
    return ec ? std::string() : path.string();
}

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
    for (auto& entry : kLanguageNames)
        if (entry.language == language) return entry.name;
    return "Unknown";
}

SystemLanguage SystemLanguageFromName(const std::string& name) {
    for (auto& entry : kLanguageNames)
        if (name == entry.name) return entry.language;
    return SystemLanguage::Unknown;
}

Application& Application::Get() {
    static Application app = [] {
        Application a;
        a.Reset();
        return a;
    }();
    return app;
}

bool Application::IsEditor() const {
    return platform == RuntimePlatform::WindowsEditor || platform == RuntimePlatform::OSXEditor ||
           platform == RuntimePlatform::LinuxEditor;
}

bool Application::IsMobile() const {
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

const char* Application::BuiltInFolderName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android:
            return "assets";
        case RuntimePlatform::IPhonePlayer:
            return "Raw";
        default:
            return "StreamingAssets";
    }
}

bool Application::UseFolders(const std::string& dataRoot, const std::string& packageRoot) {
    persistentDataPath = dataRoot + "/persistent";
    temporaryCachePath = dataRoot + "/cache";
    dataPath = packageRoot;
    streamingAssetsPath = packageRoot + "/" + BuiltInFolderName(platform);
    bool ok = files::CreateFolders(persistentDataPath);
    ok = files::CreateFolders(temporaryCachePath) && ok;
    if (!ok) Log::Error("[Application]cannot create the data folders under " + dataRoot);
    return ok;
}

std::string Application::DefaultDataRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/gameclient";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/gameclient";
    return "./gameclient-data";
}

void Application::OpenURL(const std::string& url) {
    openedUrls_.push_back(url);
    Log::Info("[Application]OpenURL " + url);
}

void Application::Quit() {
    quitRequested_ = true;
    Log::Info("[Application]Quit");
}

void Application::Reset() {
    *this = Application();
    currentDirectory = CurrentDirectory();
}

}  // namespace engine
