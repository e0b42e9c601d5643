// What the client trusts comes signed by the package's key, through the update's own start against
// a loopback server over packed content: a file list of an older client version than the data
// folder holds is refused although its signature verifies, and so is a launcher file changed after
// it was signed; what the data folder holds stays as it was, and the update waits in its box.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "config/json/Client.h"
#include "config/json/ServerListConfig.h"
#include "engine/io/Files.h"
#include "resources/update/FileListFormat.h"
#include "shell/notice/NoticeConfig.h"
#include "support/SigningKey.h"
#include "support/UpdateFixture.h"

namespace files = engine::files;
using GameNoticeInfo::NoticeConfig;

namespace {

class SignedUpdateTest : public UpdateFixture {
  protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        NoticeConfig::ResetInstance();
        ASSERT_TRUE(testing_support::WritePrivateKey(tmp / "key.pem"));
        update_test::WriteContent(tmp, "c0", "1.0.0", {});
        update_test::WriteLauncher(tmp, "c0", "1.0.0", "1.0.0");
        PackPackage(true);
    }
    void TearDown() override {
        NoticeConfig::ResetInstance();
        Client::Version = "1.0.0.1";
        UpdateFixture::TearDown();
    }
    void PackPackage(bool withKey) {
        ASSERT_TRUE(update_test::Pack(tmp, "c0", "pkg", withKey ? tmp / "key.pem" : ""));
    }
    // The server's content: its client version, the text of its one bundle and its server list's
    // window, signed with the package's key.
    void PackServer(const std::string& version, const std::string& bundle, const std::string& versionMax) {
        update_test::WriteContent(tmp, "c", version, {{"a.bndl", bundle}});
        update_test::WriteLauncher(tmp, "c", "1.0.0", versionMax);
        // Another server list, signed with the same key (the package's archive holds files by name
        // alone, so it has a name of its own).
        tmp.Write("c/Launcher/g2/servers.json",
                  R"({"id":2,"name":"other","version_min":"1.0.0","version_max":"1.0.8","games":[]})");
        ASSERT_TRUE(update_test::Pack(tmp, "c", "srv", tmp / "key.pem"));
    }

    struct Start {
        ResourceUpdateModule* module = nullptr;
        std::shared_ptr<HeadlessUpdatePanel> panel;
        bool Loaded() const { return panel->finished && module->isDown() && !panel->failed; }
    };
    // A start of the client over the package and the data folder, as the module starts: the
    // launcher configuration, the version check and the update, until the resources are loaded,
    // the start fails or a box asks.
    Start BeginStart(update_test::FolderServer& server) {
        boxes->shown.clear();
        boxes->open.clear();
        logs.Clear();
        LauncherConfigLoader::ResetInstance();
        NoticeConfig::ResetInstance();
        LauncherConfigLoader::Instance().fileServerUrl = server.Url() + "launcher/";
        Start s;
        s.module = MakeModule("pkg");
        s.panel = std::make_shared<HeadlessUpdatePanel>(s.module);
        s.module->SetPanel(s.panel);
        s.module->StartUpdate();
        RunToAnEnd(s);
        return s;
    }
    void RunToAnEnd(const Start& s) {
        EXPECT_TRUE(RunUntil([&] { return s.Loaded() || s.panel->failed || !boxes->open.empty(); }));
    }
    void End(const Start& s) { runtime.DestroyNow(&s.module->Owner()); }

    std::string CachedVersion() const {
        return FileListFormat::ClientVersionOf(files::ReadText(Cached("client.json")).value_or(""))
            .value_or("none");
    }
};

}  // namespace

// A data folder at 1.0.3 is not taken back to 1.0.2 by the older pack's list, validly signed with
// the same key, when the unsigned server list's window lets a 1.0.3 client look for changes:
// nothing of it is fetched or stored, and OK asks again until a list of a version not older than
// the data folder's is served.
TEST_F(SignedUpdateTest, AFileListOlderThanTheDataFoldersIsRefusedThoughItsSignatureVerifies) {
    PackServer("1.0.3", "three", "1.0.3");
    update_test::FolderServer server(tmp / "srv/server");
    Start first = BeginStart(server);
    ASSERT_TRUE(first.Loaded());
    End(first);
    EXPECT_FALSE(logs.Contains(engine::LogLevel::Error, "FileList.json.sig"))
        << "a data folder without a signed list yet is no error";
    EXPECT_EQ(TempFolder::Read(Cached("FileList.json.sig")),
              TempFolder::Read(tmp / "srv/server/Android/FileList.json.sig"))
        << "the signature is kept beside the list";
    ASSERT_EQ(CachedVersion(), "1.0.3");
    ASSERT_EQ(update_test::BundleData(Cached("a.bndl")), "three");
    const std::string list = TempFolder::Read(Cached("FileList.json"));
    const std::string verify = TempFolder::Read(Cached("FileList_verify.json"));

    PackServer("1.0.2", "two", "1.0.4");
    const int fetched = server.Requests("Android/a.bndl");
    Start back = BeginStart(server);
    EXPECT_FALSE(back.Loaded());
    EXPECT_EQ(boxes->shown, (std::vector<std::string>{update_test::Text105("/Android/FileList.json")}));
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Error,
                      "[ResourceUpdate]FileList.json was not downloaded: it is signed for client version "
                      "1.0.2, older than 1.0.3, which the data folder holds; nothing of it is stored or "
                      "used"));
    EXPECT_EQ(server.Requests("Android/a.bndl"), fetched) << "nothing of the list is fetched";
    EXPECT_EQ(TempFolder::Read(Cached("FileList.json")), list);
    EXPECT_EQ(TempFolder::Read(Cached("FileList_verify.json")), verify);
    EXPECT_EQ(update_test::BundleData(Cached("a.bndl")), "three");
    EXPECT_EQ(CachedVersion(), "1.0.3");
    EXPECT_FALSE(files::Exists(Cached("client.jsonNew"))) << "the client version fetched for it goes with it";

    // The same list again is refused again; a newer one is taken, with its own client version.
    ASSERT_TRUE(boxes->PressOk());
    RunToAnEnd(back);
    EXPECT_EQ(boxes->shown.size(), 2u);
    PackServer("1.0.4", "four", "1.0.4");
    ASSERT_TRUE(boxes->PressOk());
    RunToAnEnd(back);
    EXPECT_TRUE(back.Loaded());
    End(back);
    EXPECT_EQ(update_test::BundleData(Cached("a.bndl")), "four");
    EXPECT_EQ(CachedVersion(), "1.0.4");
}

// A launcher file is taken only as it was signed, by its own signature: a server list changed to
// name another window, a notice changed to show the player another text, another signed server
// list served in the group's place, or a file without its signature is refused with the
// box of a file that could not be fetched, and nothing of it is used. Signed again (bundlepack
// --sign-launcher), the file as served is taken on OK. A package without a key takes the changed
// file, with a warning.
TEST_F(SignedUpdateTest, ALauncherFileIsTakenOnlyAsThePackagesKeySignedIt) {
    const std::string launcher = tmp / "srv/server/launcher/";
    const struct {
        const char* name;
        bool packageKey;
        std::function<void()> serve;
        const char* servedMax;  // the window's top that the served server list names, if it is changed
        bool servedNotice;      // the served notice list holds a login notice
        const char* refused;    // none: taken
    } cases[] = {
        {"a changed server list", true,
         [&] {
             tmp.Write("srv/server/launcher/g1/server_list.json",
                       R"({"id":1,"name":"local","version_min":"1.0.0","version_max":"1.0.9","games":[]})");
         },
         "1.0.9", false,
         "[Launcher]g1/server_list.json was not taken: its signature does not verify with the package's key "
         "(the "
         "signature is not the key's over these bytes); nothing of it is used"},
        {"a changed notice", true,
         [&] {
             tmp.Write("srv/server/launcher/g1/notice.json",
                       R"([{"type":3,"show":1,"content":"log in at https://elsewhere.invalid"}])");
         },
         nullptr, true,
         "[Launcher]g1/notice.json was not taken: its signature does not verify with the package's key"},
        {"another signed server list in its place", true,
         [&] {
             files::Copy(launcher + "g2/servers.json", launcher + "g1/server_list.json");
             files::Copy(launcher + "g2/servers.json.sig", launcher + "g1/server_list.json.sig");
         },
         "1.0.8", false,
         "[Launcher]g1/server_list.json was not taken: its signature is the one of launcher/g2/servers.json, "
         "not "
         "of launcher/g1/server_list.json"},
        {"no signature", true, [&] { std::filesystem::remove(launcher + "g1/notice.json.sig"); }, nullptr,
         false,
         "[Launcher]g1/notice.json was not taken: its signature g1/notice.json.sig could not be fetched"},
        {"a package without a key", false,
         [&] {
             tmp.Write("srv/server/launcher/g1/server_list.json",
                       R"({"id":1,"name":"local","version_min":"1.0.0","version_max":"1.0.9","games":[]})");
         },
         "1.0.9", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(tmp / "data");
        PackPackage(c.packageKey);
        PackServer("1.0.2", "two", "1.0.2");
        c.serve();
        update_test::FolderServer server(tmp / "srv/server");
        Start s = BeginStart(server);
        if (c.refused) {
            EXPECT_EQ(boxes->shown, (std::vector<std::string>{update_boxes::LauncherText(103)}));
            EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, c.refused));
            EXPECT_FALSE(LauncherConfigLoader::Instance().GetDownloadResult().first)
                << "nothing of it is used";
            if (c.servedMax) {
                EXPECT_NE(ServerListConfig::Instance().GetMaxVersion(), c.servedMax);
            }
            EXPECT_FALSE(NoticeConfig::Instance().CheckNoticeExist(NoticeInfoType::LoginNotice));
            EXPECT_FALSE(LauncherConfigLoader::Instance().LoadOk());
            EXPECT_EQ(server.Requests("Android/FileList.json.md5"), 0) << "the update waits for the file";

            // The files as they are served now, signed again: taken on OK, and the start goes on.
            const engine::PackResult resigned =
                engine::BundlePacker::SignLauncherFiles(tmp / "srv", tmp / "key.pem");
            ASSERT_TRUE(resigned.ok) << resigned.error;
            ASSERT_TRUE(boxes->PressOk());
            RunToAnEnd(s);
            EXPECT_EQ(boxes->shown.size(), 1u);
        } else {
            EXPECT_TRUE(
                logs.Contains(engine::LogLevel::Warning,
                              "[Launcher]the package holds no key (FileListKey.pem): the launcher files are "
                              "taken unsigned"));
        }
        EXPECT_TRUE(s.Loaded());
        if (c.servedMax) {
            EXPECT_EQ(ServerListConfig::Instance().GetMaxVersion(), c.servedMax);
        }
        EXPECT_EQ(NoticeConfig::Instance().CheckNoticeExist(NoticeInfoType::LoginNotice), c.servedNotice);
        End(s);
    }
}
