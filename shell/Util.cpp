#include "shell/Util.h"

#include <algorithm>
#include <cctype>

#include "engine/app/Application.h"
#include "shell/AppConst.h"

namespace {
std::string LowerAppName() {
    std::string name = ClientFramework::AppConst::AppName;
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}
}  // namespace

std::string Util::DataPath() {
    const auto& app = engine::Application::Get();
    std::string name = LowerAppName();
    if (app.IsMobile()) return app.persistentDataPath + "/" + name + "/";
    if (app.platform == engine::RuntimePlatform::OSXEditor) {
        // Up to and including the last "/": the parent of the data folder.
        return app.dataPath.substr(0, app.dataPath.rfind('/') + 1) + name + "/";
    }
    // The original desktop rule wrote under "c:/", a relative folder named "c:" on this system;
    // desktops use the configured persistent data folder instead.
    return app.persistentDataPath + "/" + name + "/";
}

std::string Util::AppContentPath() {
    const auto& app = engine::Application::Get();
    if (app.platform == engine::RuntimePlatform::Android) return "jar:file://" + app.dataPath + "!/assets/";
    if (app.platform == engine::RuntimePlatform::IPhonePlayer) return app.dataPath + "/Raw/";
    return app.dataPath + "/StreamingAssets/";
}

std::string Util::GetRelativePath() {
    const auto& app = engine::Application::Get();
    if (app.IsEditor()) {
        std::string current = app.currentDirectory;
        std::replace(current.begin(), current.end(), '\\', '/');
        return "file://" + current + "/Assets/StreamingAssets/";
    }
    if (app.IsMobile()) return "file:///" + DataPath();
    return "file://" + app.streamingAssetsPath + "/";
}
