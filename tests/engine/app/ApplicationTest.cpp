/*
 * Checks how the application object derives its folders from a data root, a package root and the
 * current platform, and how it records URL and quit requests. Each test that needs an instance
 * builds its own and calls Reset first, so the Android default is the starting point. The data
 * root test instead changes process-wide environment variables, which it has to put back before it
 * ends.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "support/TempFolder.h"

using namespace engine;

TEST(Application, UseFoldersLaysOutAndCreatesTheWritableFolders) {
    TempFolder tmp;
    Application app;
    app.Reset();
    ASSERT_TRUE(app.UseFolders(tmp / "data", tmp / "pkg"));
    EXPECT_EQ(app.persistentDataPath, tmp / "data/persistent");
    EXPECT_EQ(app.temporaryCachePath, tmp / "data/cache");
    EXPECT_EQ(app.dataPath, tmp / "pkg");
    EXPECT_EQ(app.streamingAssetsPath, tmp / "pkg/assets");
    EXPECT_TRUE(files::FolderExists(app.persistentDataPath));
    EXPECT_TRUE(files::FolderExists(app.temporaryCachePath));
    EXPECT_FALSE(files::FolderExists(app.dataPath));  // the package is read-only: never made here

    // The assets folder depends on the platform at the time of the call, so UseFolders must run
    // again after each change: the same package root gives pkg/assets, then pkg/Raw, then
    // pkg/StreamingAssets.
    app.platform = RuntimePlatform::IPhonePlayer;
    app.UseFolders(tmp / "data", tmp / "pkg");
    EXPECT_EQ(app.streamingAssetsPath, tmp / "pkg/Raw");
    app.platform = RuntimePlatform::WindowsPlayer;
    app.UseFolders(tmp / "data", tmp / "pkg");
    EXPECT_EQ(app.streamingAssetsPath, tmp / "pkg/StreamingAssets");

    // A regular file stands where the data root should be, so no folder can be created beneath it.
    tmp.Write("file", "");
    LogCapture log;
    EXPECT_FALSE(app.UseFolders(tmp / "file", tmp / "pkg"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Application]"));
}

TEST(Application, DefaultDataRootFollowsXdgThenHome) {
    // Copied into strings because later setenv calls may invalidate the pointers getenv returned;
    // the null test is needed since a string cannot be built from null.
    std::string oldXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", "/home/u", 1);
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(Application::DefaultDataRoot(), "/xdg/gameclient");
    // A relative XDG_DATA_HOME is ignored, giving the same result as an unset one.
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(Application::DefaultDataRoot(), "/home/u/.local/share/gameclient");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Application::DefaultDataRoot(), "/home/u/.local/share/gameclient");
    // An empty saved value stands for a variable that was not set, so it is removed.
    if (oldXdg.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    if (oldHome.empty())
        unsetenv("HOME");
    else
        setenv("HOME", oldHome.c_str(), 1);
}

TEST(Application, LanguageNamesRoundTrip) {
    const char* names[] = {"Chinese", "ChineseSimplified", "ChineseTraditional", "English",
                           "Thai",    "Vietnamese",        "Japanese",           "Korean",
                           "Unknown"};
    for (const char* name : names)
        EXPECT_STREQ(SystemLanguageName(SystemLanguageFromName(name)), name);
    // Matching is case-sensitive, and an unrecognised name maps to Unknown.
    EXPECT_EQ(SystemLanguageFromName("english"), SystemLanguage::Unknown);
    EXPECT_EQ(SystemLanguageFromName("Klingon"), SystemLanguage::Unknown);
}

TEST(Application, PlatformFlagsAndRecordedActions) {
    Application app;
    app.Reset();
    EXPECT_EQ(app.platform, RuntimePlatform::Android);
    EXPECT_TRUE(app.IsMobile());
    EXPECT_FALSE(app.IsEditor());
    EXPECT_FALSE(app.currentDirectory.empty());
    app.platform = RuntimePlatform::OSXEditor;
    EXPECT_TRUE(app.IsEditor());
    EXPECT_FALSE(app.IsMobile());

    LogCapture log;
    app.OpenURL("https://example.org/pay");
    app.Quit();
    EXPECT_EQ(app.OpenedUrls(), std::vector<std::string>{"https://example.org/pay"});
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "https://example.org/pay"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Quit"));
    app.Reset();
    EXPECT_TRUE(app.OpenedUrls().empty());
    EXPECT_FALSE(app.QuitRequested());
}
