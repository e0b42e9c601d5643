/*
 * Runs the launcher's configuration loading and version check as routines on an update module,
 * with a folder server as the network and recorded message boxes as the user's side. A typical
 * test makes a fresh start, runs GetGroupFiles to its end, sets Client::Version and then runs
 * CheckClientVersion or RecheckResourcesUpdate, which need the version window loaded before.
 * Results are read from the loader's flags, the server's request counts, the boxes shown and the
 * log. The loader, the notices, the client version and the review flags are shared by the whole
 * process, so they are set or reset around the cases.
 */
#include <gtest/gtest.h>

#include "config/json/Client.h"
#include "config/json/ServerListConfig.h"
#include "engine/app/Application.h"
#include "engine/io/ZipReader.h"
#include "engine/io/ZipWriter.h"
#include "engine/text/Format.h"
#include "net/sdk/SDKManager.h"
#include "resources/update/UpdateBoxes.h"
#include "shell/notice/NoticeConfig.h"
#include "support/UpdateFixture.h"

using GameNoticeInfo::NoticeConfig;

TEST(LauncherConfigLoader, BaseUrlsAndThePatchAddress) {
    using L = LauncherConfigLoader;
    EXPECT_EQ(L::SplitUrls("http://a/"), (std::vector<std::string>{"http://a/"}));
    EXPECT_EQ(L::SplitUrls("http://a/;http://b/"), (std::vector<std::string>{"http://a/", "http://b/"}));
    EXPECT_EQ(L::SplitUrls(";http://a/;;"), (std::vector<std::string>{"http://a/"}));
    EXPECT_TRUE(L::SplitUrls("").empty());
    EXPECT_EQ(L::PatchUrlFor("http://p/x", {"http://a/"}, "g1"), "http://p/x");
    EXPECT_EQ(L::PatchUrlFor("", {"http://a/", "http://b/"}, "g1"), "http://a/g1/assets");
    EXPECT_EQ(L::PatchUrlFor("", {}, "g1"), "");
}

TEST(LauncherConfigLoader, OnlyWebAddressesOfTheConfigurationAreOpened) {
    engine::LogCapture log;
    // The list of opened addresses is compared as a whole below, so it has to start empty.
    engine::Application::Get().Reset();
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://store.invalid/app", true}, {"HTTP://store.invalid/", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},      {"/local/path", false},          {"intent://x", false}};
    for (const auto& c : cases)
        EXPECT_EQ(LauncherConfigLoader::OpenWebUrl(c.url), c.opened) << c.url;
    // The scheme is matched without regard to case, but the address is handed on as written.
    // Refused addresses leave no entry.
    EXPECT_EQ(engine::Application::Get().OpenedUrls(),
              (std::vector<std::string>{"https://store.invalid/app", "HTTP://store.invalid/"}));
    engine::Application::Get().Reset();
}

// Two contents are packed for the tests. c0, version 1.0.0 without bundles, becomes the installed
// package in "pkg"; c1, version 1.0.2 with a.bndl, becomes the server's files under "out/server".
// The launcher files of c1 set the version window from 1.0.0 to 1.0.2 for group g1, and the
// expected results below depend on these numbers.
class LauncherConfigLoaderTest : public UpdateFixture {
  protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        // Notices live in a single shared instance; without the reset, one loaded by an earlier
        // test would still count.
        NoticeConfig::ResetInstance();
        update_test::WriteContent(tmp, "c0", "1.0.0", {});
        update_test::WriteContent(tmp, "c1", "1.0.2", {{"a.bndl", "a"}});
        update_test::WriteLauncher(tmp, "c1", "1.0.0", "1.0.2");
        // Written before c1 is packed, so that the server's files include the notice.
        tmp.Write("c1/Launcher/g1/notice.json", R"([{"type":1,"show":1,"content":"maintenance"}])");
        ASSERT_TRUE(update_test::Pack(tmp, "c0", "pkg"));
        ASSERT_TRUE(update_test::Pack(tmp, "c1", "out"));
        // With this marker in place the maintenance notice does not stop the version check. Its
        // content is empty, as only its presence matters; the test of the notice itself removes
        // it.
        tmp.Write("data/dm.tmp", "");
    }
    // An empty cache, a fresh loader on the server and a module that starts from the package.
    ResourceUpdateModule* FreshStart(update_test::FolderServer& server) {
        // Only the cache folder is removed, not "data" as a whole, so the marker file dm.tmp
        // survives a fresh start.
        std::filesystem::remove_all(tmp / "data/kelvoprj");
        // The reset comes before the address is set, which would otherwise be lost. For the same
        // reason callers set their own loader options only after this function returns.
        LauncherConfigLoader::ResetInstance();
        LauncherConfigLoader::Instance().fileServerUrl = server.Url() + "launcher/";
        auto* m = MakeModule("pkg");
        m->SetClientVersionType(ClientVersionType::SPathNew);
        return m;
    }
    void TearDown() override {
        NoticeConfig::ResetInstance();
        // The version is a global that the tests overwrite, so it is put back before the next test
        // runs.
        Client::Version = "1.0.0.1";
        UpdateFixture::TearDown();
    }
};

// The version window: below the minimum or above the maximum the forced-update screen; inside it a
// patch with the client-version bundle; at the maximum a patch without it, except for a mini client.
TEST_F(LauncherConfigLoaderTest, TheVersionWindowDecidesWhatTheUpdateDoes) {
    // With the window 1.0.0 to 1.0.2, both ends count as inside: 1.0.0 is patched and 1.0.2 is not
    // forced. The mini client differs only at the maximum, where it still fetches the
    // client-version bundle. Review mode lets even 0.9.9 through without the forced-update screen.
    const struct {
        const char* version;
        bool mini;
        bool review;
        bool force;
        bool clientBundle;
    } cases[] = {
        {"0.9.9", false, false, true, false}, {"1.0.0", false, false, false, true},
        {"1.0.1", false, false, false, true}, {"1.0.2", false, false, false, false},
        {"1.0.2", true, false, false, true},  {"1.0.3", false, false, true, false},
        {"0.9.9", false, true, false, false},  // review mode only checks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.mini ? " mini" : "") + (c.review ? " review" : ""));
        // A new server for each case starts its request counts at zero, so the bundle check below
        // sees this case only.
        update_test::FolderServer server(tmp / "out/server");
        auto* m = FreshStart(server);
        LauncherConfigLoader& loader = LauncherConfigLoader::Instance();
        // Both flags are static and outlive the module, so every pass sets them, including to
        // false.
        ResourceUpdateModule::SetIsMiniClient(c.mini);
        ResourceUpdateModule::ReviewMode = c.review;
        engine::RoutineHandle groups = m->StartRoutine(loader.GetGroupFiles());
        ASSERT_TRUE(RunUntil([&] { return !groups.Running(); }));
        ASSERT_TRUE(loader.LoadOk());
        EXPECT_EQ(loader.Group()->group, "g1");
        Client::Version = c.version;
        engine::RoutineHandle check = m->StartRoutine(loader.CheckClientVersion());
        // The forced-update screen is accepted as an end of its own, because the routine may still
        // be running while the screen is up.
        ASSERT_TRUE(RunUntil([&] { return !check.Running() || loader.ForceUpdateShown(); }));
        EXPECT_EQ(loader.ForceUpdateShown(), c.force);
        EXPECT_EQ(server.Requests("Android/lua/lua_config_client.bndl") > 0, c.clientBundle);
        EXPECT_EQ(m->isDown(), !c.force);
        // The patch address is derived from the server address and the group, and is set only once
        // the version is accepted. A forced update leaves it empty.
        EXPECT_EQ(m->Url(), c.force ? "" : server.Url() + "launcher/g1/assets");
        EXPECT_TRUE(boxes->shown.empty());
        if (c.review) {
            EXPECT_TRUE(logs.Contains("ReviewMode跳过资源更新"));
        }
        // The module goes before the server it fetches from leaves scope, and before the next pass
        // makes another one.
        runtime.DestroyNow(&m->Owner());
        ResourceUpdateModule::ReviewMode = false;
    }
}

// "dm.tmp" in the persistent data folder skips the maintenance notice; without it the notice stops
// the update before anything is fetched from the patch address.
TEST_F(LauncherConfigLoaderTest, TheMarkerFileSkipsTheMaintenanceNotice) {
    // The pass with the marker has to come first: the second pass deletes the file and nothing
    // writes it again.
    for (bool marker : {true, false}) {
        SCOPED_TRACE(marker);
        if (!marker) std::filesystem::remove(tmp / "data/dm.tmp");
        update_test::FolderServer server(tmp / "out/server");
        auto* m = FreshStart(server);
        LauncherConfigLoader& loader = LauncherConfigLoader::Instance();
        engine::RoutineHandle groups = m->StartRoutine(loader.GetGroupFiles());
        ASSERT_TRUE(RunUntil([&] { return !groups.Running(); }));
        // The notice is loaded in both passes, so any difference below comes from the marker
        // alone.
        EXPECT_TRUE(NoticeConfig::Instance().CheckNoticeExist(NoticeInfoType::CloseServerNotice));
        EXPECT_EQ(LauncherConfigLoader::SkipCloseServerNotice(tmp / "data"), marker);
        // 1.0.2 lies inside the window, so a forced update cannot be what stops the routine.
        Client::Version = "1.0.2";
        engine::RoutineHandle check = m->StartRoutine(loader.CheckClientVersion());
        ASSERT_TRUE(RunUntil([&] { return !check.Running(); }));
        EXPECT_EQ(loader.CloseServerNoticeShown(), !marker);
        // A request for the list's MD5 file shows that the patch was started; without the marker
        // there must be none.
        EXPECT_EQ(server.Requests("Android/FileList.json.md5") > 0, marker);
        EXPECT_EQ(m->isDown(), marker);
        runtime.DestroyNow(&m->Owner());
    }
}

TEST_F(LauncherConfigLoaderTest, AnEmptyPatchAddressFailsThePatchWithTheBox) {
    // The window is parsed directly instead of being fetched, since this test runs no server. With
    // no base address either, the patch address comes out empty.
    ASSERT_TRUE(ServerListConfig::Instance().Parse(
        JsonConfigBase::Kind::ValueMap,
        R"({"id":1,"name":"s","version_min":"1.0.0","version_max":"1.0.2","games":[]})"));
    LauncherConfigLoader& loader = LauncherConfigLoader::Instance();
    loader.fileServerUrl = "";
    auto* m = MakeModule("pkg");
    Client::Version = "1.0.2";
    engine::RoutineHandle check = m->StartRoutine(loader.CheckClientVersion());
    // Nothing is fetched here, so a few frames are enough for the routine to end. One that waited
    // for an answer to the box would still be running.
    runtime.Frames(3);
    EXPECT_FALSE(check.Running()) << "the stage ends instead of waiting";
    EXPECT_TRUE(loader.PatchFailed());
    EXPECT_EQ(boxes->shown, (std::vector<std::string>{engine::Format(update_boxes::LauncherText(105),
                                                                     {std::string("FileList.json")})}));
}

// A configuration file that cannot be fetched asks with text 103 and is fetched again on OK.
TEST_F(LauncherConfigLoaderTest, AMissingConfigurationFileAsksAndIsFetchedAgain) {
    update_test::FolderServer server(tmp / "out/server");
    // The five faults match the five requests made before the box appears. The sixth request, sent
    // after OK, is the first one to be answered, hence the count of 6 at the end. If the number of
    // tries changes, the fault count has to change with it.
    server.SetFault("launcher/package.json", update_test::Fault::NotFound, 5);
    LauncherConfigLoader& loader = LauncherConfigLoader::Instance();
    loader.fileServerUrl = server.Url() + "launcher/";
    auto* m = MakeModule("pkg");
    engine::RoutineHandle groups = m->StartRoutine(loader.GetGroupFiles());
    ASSERT_TRUE(RunUntil([&] { return !boxes->open.empty(); }));
    EXPECT_EQ(boxes->shown, (std::vector<std::string>{update_boxes::LauncherText(103)}));
    EXPECT_EQ(server.Requests("launcher/package.json"), 5);
    ASSERT_TRUE(boxes->PressOk());
    ASSERT_TRUE(RunUntil([&] { return !groups.Running(); }));
    EXPECT_TRUE(loader.LoadOk());
    EXPECT_EQ(server.Requests("launcher/package.json"), 6);
}

// The re-check at login passes without the file list at the server's maximum version, and fails
// when the server's list holds bundles the cache lacks.
TEST_F(LauncherConfigLoaderTest, TheRecheckPassesAtTheMaximumAndFailsWithBundlesToFetch) {
    for (const char* version : {"1.0.2", "1.0.1"}) {
        SCOPED_TRACE(version);
        update_test::FolderServer server(tmp / "out/server");
        auto* m = FreshStart(server);
        LauncherConfigLoader& loader = LauncherConfigLoader::Instance();
        // Replaces the type set by FreshStart, so that a change made by the re-check can be told
        // from the starting value.
        m->SetClientVersionType(ClientVersionType::DPathNew);
        // Set by hand, because CheckClientVersion, which sets the patch address in the other
        // tests, is not run here.
        m->SetUrl(server.Url() + "launcher/g1/assets");
        engine::RoutineHandle groups = m->StartRoutine(loader.GetGroupFiles());
        ASSERT_TRUE(RunUntil([&] { return !groups.Running(); }));
        Client::Version = version;
        engine::RoutineHandle recheck = m->StartRoutine(loader.RecheckResourcesUpdate());
        ASSERT_TRUE(RunUntil([&] { return !recheck.Running(); }));
        // At 1.0.2 the re-check passes at once, without asking for the MD5 file. At 1.0.1 it asks
        // for it and fails, because a.bndl is on the server but in neither the package nor the
        // emptied cache.
        const bool atMax = std::string(version) == "1.0.2";
        EXPECT_EQ(loader.RecheckPassed(), atMax);
        EXPECT_EQ(server.Requests("Android/FileList.json.md5") > 0, !atMax);
        // A failed re-check also moves the module on to DPathToServerNew; a passed one leaves the
        // type alone.
        EXPECT_EQ(m->GetClientVersionType(),
                  atMax ? ClientVersionType::DPathNew : ClientVersionType::DPathToServerNew);
        runtime.DestroyNow(&m->Owner());
    }
}

// Read from the package's archive, no request reaches the server; an entry missing from the
// archive fails like a file that does not parse.
TEST_F(LauncherConfigLoaderTest, TheBuiltInArchiveServesTheConfigurationWithoutTheServer) {
    engine::Application::Get().streamingAssetsPath = tmp / "out/package/assets";
    // The complete archive is tested first, because the second pass overwrites it with one that
    // lacks group.json.
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete);
        if (!complete) {
            auto zip = engine::ZipReader::OpenFile(tmp / "out/package/assets/serverjson.zip");
            std::vector<std::pair<std::string, std::string>> entries;
            // Copies out every other entry with its name and bytes before the archive is written
            // over, so group.json is the only difference between the passes.
            for (size_t i = 0; i < zip->EntryCount(); ++i)
                if (zip->EntryName(i) != "group.json") entries.emplace_back(zip->EntryName(i), *zip->Read(i));
            tmp.Write("out/package/assets/serverjson.zip", *engine::BuildZip(entries));
        }
        update_test::FolderServer server(tmp / "out/server");
        auto* m = FreshStart(server);
        LauncherConfigLoader& loader = LauncherConfigLoader::Instance();
        loader.readBuiltInArchive = true;
        engine::RoutineHandle groups = m->StartRoutine(loader.GetGroupFiles());
        ASSERT_TRUE(RunUntil([&] { return !groups.Running(); }));
        EXPECT_EQ(loader.LoadOk(), complete);
        // The server holds the same configuration and would answer if asked, so an empty list
        // shows that the loader does not fall back to it, even when the archive lacks an entry.
        EXPECT_TRUE(server.AllRequests().empty());
        if (complete) {
            EXPECT_EQ(loader.Group()->group, "g1");
        } else {
            // Two error lines are expected: one from reading the archive, naming the entry, and
            // one from the loader for the stage that failed.
            EXPECT_TRUE(
                logs.Contains(engine::LogLevel::Error, "UnZipToBufferFromStreamingAssets Error:group.json"));
            EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Failed to load group config!"));
        }
        runtime.DestroyNow(&m->Owner());
    }
}

TEST_F(LauncherConfigLoaderTest, WithoutANetworkTheBoxAsksUntilItIsBack) {
    update_test::FolderServer server(tmp / "out/server");
    auto* m = FreshStart(server);
    // Set before the routine starts, so that the first check already finds no network.
    engine::Application::Get().reachability = engine::NetworkReachability::NotReachable;
    engine::RoutineHandle groups = m->StartRoutine(LauncherConfigLoader::Instance().GetGroupFiles());
    runtime.Frames(3);
    ASSERT_EQ(boxes->shown, (std::vector<std::string>{update_boxes::LauncherText(102)}));
    ASSERT_TRUE(boxes->PressOk());
    runtime.Frames(3);
    // "shown" keeps every box so far, so 2 means that pressing OK brought up one more.
    EXPECT_EQ(boxes->shown.size(), 2u) << "asked again while there is no network";
    EXPECT_TRUE(server.AllRequests().empty());
    // The network has to be back before OK is pressed, as the press leads to the next check and
    // would otherwise bring a third box.
    engine::Application::Get().reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    ASSERT_TRUE(boxes->PressOk());
    ASSERT_TRUE(RunUntil([&] { return !groups.Running(); }));
    EXPECT_TRUE(LauncherConfigLoader::Instance().LoadOk());
}

// The product configuration named by the package address list is fetched like the other files,
// but its failure is its own error line and asks with text 105 for "ProductConfig"; once it is
// there, its bytes are the download result.
TEST_F(LauncherConfigLoaderTest, AMissingProductConfigurationAsksWithItsOwnText) {
    // The list names goods.json, which the server's folder does not hold yet. The list itself
    // therefore loads and the failure falls on the product configuration.
    tmp.Write("out/server/launcher/package_config.json",
              R"([{"surl":"goods.json","ids":["com.kelvo.client"]}])");
    update_test::FolderServer server(tmp / "out/server");
    LauncherConfigLoader& loader = LauncherConfigLoader::Instance();
    loader.fileServerUrl = server.Url() + "launcher/";
    auto* m = MakeModule("pkg");
    engine::RoutineHandle groups = m->StartRoutine(loader.GetGroupFiles());
    ASSERT_TRUE(RunUntil([&] { return !boxes->open.empty(); }));
    EXPECT_EQ(boxes->shown, (std::vector<std::string>{engine::Format(update_boxes::LauncherText(105),
                                                                     {std::string("ProductConfig")})}));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[DownloadProductConfigAndWriteToFile]"));
    EXPECT_FALSE(loader.GetDownloadResult().first);
    // The file is added while the routine waits at the box, so the fetch after OK finds it.
    tmp.Write("out/server/launcher/goods.json", R"({"1":"a"})");
    ASSERT_TRUE(boxes->PressOk());
    ASSERT_TRUE(RunUntil([&] { return !groups.Running(); }));
    EXPECT_TRUE(loader.LoadOk());
    EXPECT_EQ(loader.DataRoot(), m->Paths().cacheRoot);
}

// A configuration file is written whole into a new folder and replaces an older copy; the folder
// of the path must be writable.
TEST(LauncherConfigLoader, WriteConfigFileReplacesTheFile) {
    TempFolder tmp;
    EXPECT_TRUE(LauncherConfigLoader::WriteConfigFile(tmp / "a/b/product.json", "one"));
    EXPECT_TRUE(LauncherConfigLoader::WriteConfigFile(tmp / "a/b/product.json", "two"));
    EXPECT_EQ(TempFolder::Read(tmp / "a/b/product.json"), "two");
    // "file" is a regular file, so no folder of that name can be made and the write fails whatever
    // the access rights are.
    tmp.Write("file", "x");
    engine::LogCapture log;
    EXPECT_FALSE(LauncherConfigLoader::WriteConfigFile(tmp / "file/product.json", "three"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Launcher]cannot write"));
}

// With the global variables switched on (the SDK manager never asks for them in this build),
// "globalvars.json" is read once the group is found, the loader waits for the platform's review
// check, and a build under review whose channel the review switch names reads its group's files
// from the switch's folder; a file that does not read ends the routine.
TEST_F(LauncherConfigLoaderTest, TheGlobalVariablesSendABuildUnderReviewToItsFolder) {
    // Group g2 gets copies of g1's files and a server list of its own. The lists differ in the
    // maximum version, 1.0.1 against 1.0.2, which later shows whose list was read.
    for (const std::string file : {"notice.json", "debug.json", "web_config.json"})
        tmp.Write("out/server/launcher/g2/" + file,
                  TempFolder::Read(tmp / ("out/server/launcher/g1/" + file)));
    tmp.Write("out/server/launcher/g2/server_list.json",
              R"({"id":2,"name":"review","version_min":"1.0.0","version_max":"1.0.1","games":[]})");
    // The two switches differ only in the channel, 360000 against 360001; the expected folders
    // require the build's channel to be the first.
    const std::string listed =
        R"({"review":{"use_channel_mode":1,"channels":[360000],"sub_channels":[],"switch":"g2"}})";
    const std::string other =
        R"({"review":{"use_channel_mode":1,"channels":[360001],"sub_channels":[],"switch":"g2"}})";
    // "folder" is the group whose files must be read. It is null where loading fails, and that
    // case takes the branch that does not use it.
    const struct {
        const char* name;
        bool switchedOn;
        const char* globalVars;
        bool review;
        bool loaded;
        const char* folder;
    } cases[] = {
        {"a build under review whose channel is listed", true, listed.c_str(), true, true, "g2"},
        {"a build not under review", true, listed.c_str(), false, true, "g1"},
        {"a channel the switch does not list", true, other.c_str(), true, true, "g1"},
        {"a file that does not read", true, "[1, 2]", true, false, nullptr},
        {"switched off", false, listed.c_str(), true, true, "g1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture spans the whole test, and some checks below require a line to be absent, so
        // lines from earlier passes have to go.
        logs.Clear();
        tmp.Write("out/server/launcher/globalvars.json", c.globalVars);
        update_test::FolderServer server(tmp / "out/server");
        auto* m = FreshStart(server);
        LauncherConfigLoader& loader = LauncherConfigLoader::Instance();
        loader.useGlobalVarsConfig = c.switchedOn;
        SDKReviewState::isReview = c.review;
        // Has to be false before the routine starts, or the loader would have nothing to wait for.
        SDKReviewState::isReviewChecked = false;
        engine::RoutineHandle groups = m->StartRoutine(loader.GetGroupFiles());
        // The other two cases never reach the wait: switched off, the file is not asked for, and
        // an unreadable file ends the routine first.
        if (c.switchedOn && c.loaded) {
            // Until the review check has answered nothing of the group is fetched.
            ASSERT_TRUE(RunUntil(
                [&] { return server.Requests("launcher/globalvars.json") > 0 && web->InFlight() == 0; }));
            // The global variables have been answered by now. The extra frames give a loader that
            // did not wait the time to send a group request, which the count below would show.
            runtime.Frames(5);
            EXPECT_TRUE(groups.Running());
            EXPECT_EQ(server.Requests("launcher/g1/server_list.json") +
                          server.Requests("launcher/g2/server_list.json"),
                      0);
            // The answer of the review check is what lets the routine go on to the group's files.
            SDKReviewState::isReviewChecked = true;
        }
        ASSERT_TRUE(RunUntil([&] { return !groups.Running(); }));
        EXPECT_TRUE(boxes->shown.empty());
        EXPECT_EQ(server.Requests("launcher/globalvars.json"), c.switchedOn ? 1 : 0);
        EXPECT_EQ(logs.Contains("开始下载：GloablVarsConfig.json"), c.switchedOn);
        EXPECT_EQ(loader.LoadOk(), c.loaded);
        if (!c.loaded) {
            EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Failed to load GlobalConfig config!"));
            // The routine ends at the unreadable file instead of carrying on with the default
            // group.
            EXPECT_EQ(server.Requests("launcher/g1/server_list.json"), 0);
        } else {
            EXPECT_EQ(loader.Group()->group, c.folder);
            // Together with the maximum version below, this shows that the list was fetched once
            // from the expected folder and is the one in use.
            EXPECT_EQ(server.Requests(std::string("launcher/") + c.folder + "/server_list.json"), 1);
            EXPECT_EQ(ServerListConfig::Instance().GetMaxVersion(),
                      std::string(c.folder) == "g2" ? "1.0.1" : "1.0.2");
            EXPECT_EQ(logs.Contains("匹配到过审切换：g2"), std::string(c.folder) == "g2");
        }
        runtime.DestroyNow(&m->Owner());
    }
}
