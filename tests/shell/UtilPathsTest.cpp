/*
 * Checks how the path helpers turn the platform and path settings of the process-wide Application
 * into folder names, storage roots and URLs. One table runs a row per platform through the bundle
 * folder name, the data root, the packaged content root and the relative path, so a change to one
 * platform shows up beside the others. The fixture loads fixed settings before a test, and a test
 * then overwrites only the fields it is about.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "shell/AppConst.h"
#include "shell/BundlePlatformPaths.h"
#include "shell/Util.h"

using engine::Application;
using engine::RuntimePlatform;

namespace {
// Puts the process-wide application settings back after each test.
class UtilPaths : public ::testing::Test {
  protected:
    void SetUp() override {
        // The copy must be taken before the first assignment below, since TearDown assigns the
        // whole object back, platform included.
        saved_ = Application::Get();
        auto& app = Application::Get();
        app.persistentDataPath = "/data/persistent";
        app.dataPath = "/pkg/Game/Assets";
        app.streamingAssetsPath = "/pkg/Game/Assets/assets";
        app.currentDirectory = "C:\\work\\proj";
    }
    void TearDown() override { Application::Get() = saved_; }
    Application saved_;
};
}  // namespace

TEST_F(UtilPaths, RootsPerPlatform) {
    struct Case {
        RuntimePlatform platform;
        const char* folder;  // nullptr: none
        const char* dataPath;
        const char* appContentPath;
        const char* relativePath;
    } cases[] = {
        {RuntimePlatform::Android, "Android", "/data/persistent/kelvoprj/",
         "jar:file:///pkg/Game/Assets!/assets/", "file:////data/persistent/kelvoprj/"},
        {RuntimePlatform::IPhonePlayer, "iOS", "/data/persistent/kelvoprj/", "/pkg/Game/Assets/Raw/",
         "file:////data/persistent/kelvoprj/"},
        {RuntimePlatform::WindowsPlayer, "Windows", "/data/persistent/kelvoprj/",
         "/pkg/Game/Assets/StreamingAssets/", "file:///pkg/Game/Assets/assets/"},
        {RuntimePlatform::OSXPlayer, "OSX", "/data/persistent/kelvoprj/", "/pkg/Game/Assets/StreamingAssets/",
         "file:///pkg/Game/Assets/assets/"},
        {RuntimePlatform::WebGLPlayer, "WebGL", "/data/persistent/kelvoprj/",
         "/pkg/Game/Assets/StreamingAssets/", "file:///pkg/Game/Assets/assets/"},
        {RuntimePlatform::LinuxPlayer, nullptr, "/data/persistent/kelvoprj/",
         "/pkg/Game/Assets/StreamingAssets/", "file:///pkg/Game/Assets/assets/"},
        // The macOS editor takes the folder that holds Assets.
        {RuntimePlatform::OSXEditor, nullptr, "/pkg/Game/kelvoprj/", "/pkg/Game/Assets/StreamingAssets/",
         "file://C:/work/proj/Assets/StreamingAssets/"},
        {RuntimePlatform::WindowsEditor, nullptr, "/data/persistent/kelvoprj/",
         "/pkg/Game/Assets/StreamingAssets/", "file://C:/work/proj/Assets/StreamingAssets/"},
        {RuntimePlatform::LinuxEditor, nullptr, "/data/persistent/kelvoprj/",
         "/pkg/Game/Assets/StreamingAssets/", "file://C:/work/proj/Assets/StreamingAssets/"},
    };
    for (auto& c : cases) {
        Application::Get().platform = c.platform;
        // The rows share one loop body, so the enum's number in the trace is what tells a failing
        // platform apart.
        SCOPED_TRACE(static_cast<int>(c.platform));
        auto folder = BundlePlatformPaths::PlatformFolderName();
        if (c.folder) {
            EXPECT_EQ(folder, std::optional<std::string>(c.folder));
        } else {
            EXPECT_EQ(folder, std::nullopt);
        }
        EXPECT_EQ(Util::DataPath(), c.dataPath);
        EXPECT_EQ(Util::AppContentPath(), c.appContentPath);
        EXPECT_EQ(Util::GetRelativePath(), c.relativePath);
    }
}

TEST_F(UtilPaths, HeadlessDefaultIsAndroidAndFrameworkRootFollowsTheDataFolder) {
    // Reset also drops the paths from SetUp, so the data folder has to be set again before a path
    // is checked.
    Application::Get().Reset();
    EXPECT_EQ(BundlePlatformPaths::PlatformFolderName(), "Android");
    Application::Get().dataPath = "/pkg";
    EXPECT_EQ(ClientFramework::AppConst::FrameworkRoot(), "/pkg/ClientFramework");
    // The macOS editor with a data folder without any "/" keeps only the name.
    Application::Get().platform = RuntimePlatform::OSXEditor;
    Application::Get().dataPath = "Assets";
    // Cutting at the last slash turns /pkg/Game/Assets into /pkg/Game/ in the table above; here
    // nothing is left in front, so the result is a relative path.
    EXPECT_EQ(Util::DataPath(), "kelvoprj/");
}
