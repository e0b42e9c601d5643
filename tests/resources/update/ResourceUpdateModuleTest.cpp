#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "config/cipher/DESHelper.h"
#include "config/json/Client.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/BundleManifest.h"
#include "engine/io/Files.h"
#include "engine/io/Md5.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "engine/text/Format.h"
#include "net/http/HttpDownloader.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/BundleLoadManager.h"
#include "resources/bundles/BundleServices.h"
#include "resources/facade/ResourceManager.h"
#include "resources/update/FileListFormat.h"
#include "resources/update/UpdateBoxes.h"
#include "support/SigningKey.h"
#include "support/UpdateFixture.h"

namespace files = engine::files;
using update_test::Fault;

namespace {

using update_test::BundleData;
using update_test::Text105;

}  // namespace

class ResourceUpdateModuleTest : public UpdateFixture {
  protected:
    // v1 packed as the package and the cache's previous version, v2 as the server's.
    void PackTwoVersions(const std::string& a1, const std::string& a2) {
        PackTwoVersions({{"a.bndl", a1}, {"b.bndl", "same"}}, {{"a.bndl", a2}, {"b.bndl", "same"}});
    }
    void PackTwoVersions(const std::map<std::string, std::string>& v1,
                         const std::map<std::string, std::string>& v2) {
        update_test::WriteContent(tmp, "c1", "1.0.0", v1);
        update_test::WriteContent(tmp, "c2", "1.0.1", v2);
        ASSERT_TRUE(update_test::Pack(tmp, "c1", "p1"));
        ASSERT_TRUE(update_test::Pack(tmp, "c2", "p2"));
    }
    // `count` bundles x0, x1 ... of `size` bytes, every one changed from v1 to v2; v2's bundles.
    std::map<std::string, std::string> PackAllChanged(uint32_t count, size_t size) {
        std::map<std::string, std::string> v1, v2;
        for (uint32_t i = 0; i < count; ++i) {
            v1["x" + std::to_string(i) + ".bndl"] = update_test::Noise(size, i + 1);
            v2["x" + std::to_string(i) + ".bndl"] = update_test::Noise(size, i + 100);
        }
        PackTwoVersions(v1, v2);
        return v2;
    }
    // A cache that holds v1 and its records, and a module that knows the server's v2 list.
    ResourceUpdateModule* CachedV1AgainstServerV2(update_test::FolderServer& server) {
        std::filesystem::create_directories(Cached(""));
        for (const char* f : {"a.bndl", "b.bndl", "Android", "FileList.json", "FileList.json.md5"})
            files::Copy(tmp / (std::string("p1/server/Android/") + f), Cached(f));
        auto* m = MakeModule("p1");
        m->Verify().Seed(*files::ReadText(Cached("FileList.json")), true);
        m->ReadFileListJsonVerify();
        ListAndCompare(m, server);
        EXPECT_EQ(m->NeedUpdateABFileList().Names(),
                  (std::vector<std::string>{"a.bndl", "lua/lua_config_client.bndl"}));
        m->CheckPatchABFileDiff();
        EXPECT_TRUE(m->IsContinueDownloadABFile());
        return m;
    }
};

TEST_F(ResourceUpdateModuleTest, DownloadedNamesAreStoredOnlyWhenTheyStayInsideTheCache) {
    auto* m = MakeModule("p1");
    const struct {
        const char* name;
        bool stored;
    } cases[] = {
        {"a.bndl", true},      {"ui/deep/b.bndl", true}, {"../escape", false},
        {"/abs", false},       {"a\\b", false},          {"", false},
        {"a//b", false},       {"./a", false},           {"c:x", false},
        {"ui/../../x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m->SaveBytesToFile(c.name, "bytes"), c.stored) << c.name;
        if (c.stored) {
            EXPECT_EQ(TempFolder::Read(Cached(c.name)), "bytes") << c.name;
        }
    }
    EXPECT_FALSE(files::Exists(tmp / "data/kelvoprj/assets/escape"));
    EXPECT_FALSE(files::Exists("/abs"));
}

TEST_F(ResourceUpdateModuleTest, ADownloadedClientJsonBecomesCurrentOnlyWithADownloadedManifest) {
    auto* m = MakeModule("p1");
    m->SetClientVersionType(ClientVersionType::DPathNew);
    EXPECT_EQ(m->SaveNetAssetBundleManifestToCache("manifest"), "") << "no server version is fetched";
    m->SetClientVersionType(ClientVersionType::DPathToServerNew);
    ASSERT_TRUE(m->SaveBytesToFile("client.json", "old"));
    ASSERT_TRUE(m->SaveBytesToFile("client.jsonNew", "new"));
    m->RefreshDPathManifestFileAndClientJson();
    EXPECT_EQ(TempFolder::Read(Cached("client.json")), "old") << "no manifest waits yet";

    EXPECT_EQ(m->SaveNetAssetBundleManifestToCache("manifest"), "AndroidNew");
    EXPECT_TRUE(ResourceUpdateModule::HasPendingManifest);
    m->RefreshDPathManifestFileAndClientJson();
    EXPECT_EQ(TempFolder::Read(Cached("Android")), "manifest");
    EXPECT_EQ(TempFolder::Read(Cached("client.json")), "new");
    EXPECT_FALSE(files::Exists(Cached("client.jsonNew")));
    EXPECT_FALSE(ResourceUpdateModule::HasPendingManifest);
}

TEST_F(ResourceUpdateModuleTest, AnMd5FileWithATrailingCarriageReturnStillMatchesTheCachedList) {
    PackTwoVersions("one", "two");
    std::filesystem::create_directories(Cached(""));
    files::Copy(tmp / "p2/server/Android/FileList.json", Cached("FileList.json"));
    const std::string md5 = TempFolder::Read(tmp / "p2/server/Android/FileList.json.md5");
    tmp.Write("p2/server/Android/FileList.json.md5", md5 + " \r\n");
    update_test::FolderServer server(tmp / "p2/server");
    auto* m = MakeModule("p1");
    m->SetUrl(server.Url() + "g1/assets");
    m->TryDownloadFileTxt(true);
    ASSERT_TRUE(RunUntil([&] { return m->IsFileListMd5Ok(); }));
    EXPECT_EQ(server.Requests("Android/FileList.json"), 0);
    EXPECT_EQ(m->ServerABFileList().Size(), 4u);
}

// A list that never matches its MD5 file is fetched again 5 times, never stored, and then the
// player is asked; OK starts a fresh series.
TEST_F(ResourceUpdateModuleTest, TheFileListCheckIsRetriedFiveTimesThenABoxAsks) {
    PackTwoVersions("one", "two");
    const std::string goodMd5 = TempFolder::Read(tmp / "p2/server/Android/FileList.json.md5");
    tmp.Write("p2/server/Android/FileList.json.md5", std::string(32, '0'));
    update_test::FolderServer server(tmp / "p2/server");
    auto* m = MakeModule("p1");
    m->SetUrl(server.Url() + "g1/assets");
    m->TryDownloadFileTxt(true);
    ASSERT_TRUE(RunUntil([&] { return !boxes->shown.empty(); }));
    EXPECT_EQ(server.Requests("Android/FileList.json"), 6);
    EXPECT_EQ(m->CheckAttempts(), ResourceUpdateModule::kMaxFileListChecks);
    EXPECT_EQ(boxes->shown, (std::vector<std::string>{Text105("CheckFileTxtMD5Ok")}));
    EXPECT_FALSE(files::Exists(Cached("FileList.json"))) << "a list that fails its check is never stored";
    EXPECT_FALSE(m->IsFileListMd5Ok());

    tmp.Write("p2/server/Android/FileList.json.md5", goodMd5);
    ASSERT_TRUE(boxes->PressOk());
    EXPECT_EQ(m->CheckAttempts(), 0);
    ASSERT_TRUE(RunUntil([&] { return m->IsFileListMd5Ok(); }));
    EXPECT_EQ(server.Requests("Android/FileList.json"), 7);
    EXPECT_EQ(TempFolder::Read(Cached("FileList.json")),
              TempFolder::Read(tmp / "p2/server/Android/FileList.json"));
    EXPECT_EQ(TempFolder::Read(Cached("FileList.json.md5")), goodMd5);
}

// Only a file list that the package's key signed is taken. One changed after signing (its MD5
// file with it), signed by another key, or served without its signature is refused with the
// update's box, and nothing of it is stored or started until OK fetches a good one. A package
// without a key takes an unsigned list, with a warning.
TEST_F(ResourceUpdateModuleTest, AFileListIsTakenOnlyWhenThePackagesKeySignedIt) {
    ASSERT_TRUE(testing_support::WritePrivateKey(tmp / "key.pem"));
    ASSERT_TRUE(testing_support::WritePrivateKey(tmp / "other.pem"));
    update_test::WriteContent(tmp, "c1", "1.0.0", {{"a.bndl", "one"}});
    update_test::WriteContent(tmp, "c2", "1.0.1", {{"a.bndl", "two"}});
    enum class Served { Signed, ChangedAfterSigning, OtherKey, NoSignature, Unsigned };
    const struct {
        const char* name;
        bool packageKey;
        Served served;
        const char* logged;  // what the log says of the list
    } cases[] = {
        {"signed", true, Served::Signed, nullptr},
        {"changed after signing", true, Served::ChangedAfterSigning,
         "its signature does not verify with the package's key"},
        {"signed by another key", true, Served::OtherKey,
         "its signature does not verify with the package's key"},
        {"without its signature", true, Served::NoSignature,
         "its signature /Android/FileList.json.sig could not be fetched"},
        {"no key in the package", false, Served::Unsigned,
         "the package holds no key for the file list (FileListKey.pem): the downloaded FileList.json is "
         "taken "
         "unsigned"},
    };
    const std::string served = tmp / "p2/server/Android/";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(tmp / "data");
        boxes->shown.clear();
        boxes->open.clear();
        logs.Clear();
        ASSERT_TRUE(update_test::Pack(tmp, "c1", "p1", c.packageKey ? tmp / "key.pem" : ""));
        const bool taken = c.served == Served::Signed || c.served == Served::Unsigned;
        const std::string serverKey = c.served == Served::OtherKey   ? tmp / "other.pem"
                                      : c.served == Served::Unsigned ? ""
                                                                     : tmp / "key.pem";
        ASSERT_TRUE(update_test::Pack(tmp, "c2", "p2", serverKey));
        if (c.served == Served::ChangedAfterSigning) {
            const std::string list = " " + TempFolder::Read(served + "FileList.json");
            tmp.Write("p2/server/Android/FileList.json", list);
            tmp.Write("p2/server/Android/FileList.json.md5", engine::Md5Hex(list));
        }
        if (c.served == Served::NoSignature) std::filesystem::remove(served + "FileList.json.sig");
        update_test::FolderServer server(tmp / "p2/server");
        auto* m = MakeModule("p1");
        m->SetClientVersionType(ClientVersionType::DPathToServerNew);
        m->SetUrl(server.Url() + "g1/assets");
        m->StartCheckABFile();
        ASSERT_TRUE(RunUntil([&] { return m->IsFileListMd5Ok() || !boxes->shown.empty(); }));
        EXPECT_EQ(m->IsFileListMd5Ok(), taken);
        if (c.logged) {
            EXPECT_TRUE(logs.Contains(c.logged));
        }
        EXPECT_EQ(logs.Contains("the package holds no key"), !c.packageKey);
        if (taken) {
            EXPECT_TRUE(boxes->shown.empty());
            EXPECT_EQ(TempFolder::Read(Cached("FileList.json")), TempFolder::Read(served + "FileList.json"));
            runtime.DestroyNow(&m->Owner());
            continue;
        }
        EXPECT_EQ(boxes->shown, (std::vector<std::string>{Text105("/Android/FileList.json")}));
        EXPECT_TRUE(logs.Contains("[ResourceUpdate]FileList.json was not downloaded: "));
        EXPECT_FALSE(files::Exists(Cached("FileList.json")));
        EXPECT_FALSE(files::Exists(Cached("FileList.json.md5")));
        for (int i = 0; i < 20; ++i)
            runtime.Frame(1.0f);
        EXPECT_EQ(m->ServerABFileList().Size(), 0u);
        EXPECT_EQ(server.Requests("Android/a.bndl"), 0) << "nothing of the list is fetched";
        EXPECT_FALSE(m->isDown()) << "the update waits for a list it may take";

        ASSERT_TRUE(update_test::Pack(tmp, "c2", "p2", tmp / "key.pem"));
        ASSERT_TRUE(boxes->PressOk());
        ASSERT_TRUE(RunUntil([&] { return m->IsFileListMd5Ok(); }));
        EXPECT_EQ(TempFolder::Read(Cached("FileList.json")), TempFolder::Read(served + "FileList.json"));
        runtime.DestroyNow(&m->Owner());
    }
}

TEST_F(ResourceUpdateModuleTest, AnEmptyPatchAddressFailsTheStageWithABox) {
    auto* m = MakeModule("p1");
    m->TryDownloadFileTxt(true);
    EXPECT_TRUE(m->FileListFailed());
    EXPECT_EQ(boxes->shown, (std::vector<std::string>{Text105("/Android/FileList.json.md5")}));
    EXPECT_TRUE(logs.Contains("DoDownloadFileTxt Error: url is null"));
}

// A bundle cut short, wrong, missing, stalled or trickled a byte a second is never stored: the
// previous version stays in the cache and still loads; once the server delivers, the new one is
// stored and recorded.
TEST_F(ResourceUpdateModuleTest, AFaultyBundleIsNeverStoredAndThePreviousVersionStillLoads) {
    const struct {
        Fault fault;
        int times;  // failures before the box asks
        float inFlightDt;
        bool asks;
        const char* logged;  // the failed transfers' error, when it is the downloader's own
    } cases[] = {
        {Fault::Cut, 5, 0.0f, true, nullptr},
        {Fault::WrongBody, ResourceUpdateModule::kMaxBundleVerifyTries, 0.0f, true, nullptr},
        {Fault::NotFound, 5, 0.0f, true, nullptr},
        {Fault::Stall, 5, 1.0f, true, HttpDownloader::kTimeoutText},
        {Fault::Trickle, 5, 1.0f, true, HttpDownloader::kStalledText},
        {Fault::Slow, 1, 0.0f, false, nullptr},
    };
    const std::string a1 = update_test::Noise(40000, 1), a2 = update_test::Noise(50000, 2);
    PackTwoVersions(a1, a2);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        std::filesystem::remove_all(tmp / "data");
        boxes->shown.clear();
        boxes->open.clear();
        update_test::FolderServer server(tmp / "p2/server");
        auto* m = CachedV1AgainstServerV2(server);
        auto panel = std::make_shared<HeadlessUpdatePanel>(m);
        m->SetPanel(panel);
        server.SetFault("Android/a.bndl", c.fault, c.times);
        // The clock moves on while a.bndl is in flight only once its request has reached the
        // server (the one after the failed ones this server's address logged): the transfer
        // runs on its own thread.
        auto reached = [&] {
            const std::string failure = server.Url() + "g1/assets/Android/a.bndl,error:";
            int failed = 0;
            for (const auto& e : logs.Entries())
                failed += e.text.find(failure) != std::string::npos;
            return server.Requests("Android/a.bndl") > failed;
        };
        // A trickled body's clock moves a second a byte, once the client has the byte.
        std::function<bool()> mayAdvance = reached;
        if (c.fault == Fault::Trickle)
            mayAdvance = [&] { return server.trickle.MayAdvance(panel->progress); };
        const auto wallStart = std::chrono::steady_clock::now();
        m->StartRoutine(m->DownloadPatchABFiles());
        if (c.asks) {
            ASSERT_TRUE(RunUntil([&] { return !boxes->open.empty(); }, c.inFlightDt, 200000, mayAdvance));
            EXPECT_EQ(server.Requests("Android/a.bndl"), c.times);
            if (c.logged) {
                const std::string failure = server.Url() + "g1/assets/Android/a.bndl,error:" + c.logged;
                int failed = 0;
                for (const auto& e : logs.Entries())
                    failed += e.text.find(failure) != std::string::npos;
                EXPECT_EQ(failed, c.times);
            }
            EXPECT_EQ(boxes->shown, (std::vector<std::string>{Text105("a.bndl")}));
            EXPECT_EQ(BundleData(Cached("a.bndl")), a1) << "the previous version still loads";
            EXPECT_EQ(m->Verify().Records().Find("a.bndl")->MD5,
                      engine::Md5Hex(TempFolder::Read(Cached("a.bndl"))));
            ASSERT_TRUE(boxes->PressOk());
        }
        ASSERT_TRUE(RunUntil([&] { return m->PatchDownloadDone(); }));
        // Its own time is the steady clock's, from the start to the last store: not the runtime's,
        // which the retries' pauses moved on by many seconds.
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        EXPECT_GT(m->PatchDownloadSeconds(), 0.0);
        EXPECT_LE(m->PatchDownloadSeconds(), wall);
        EXPECT_EQ(BundleData(Cached("a.bndl")), a2);
        auto server2 = FileListFormat::Load(tmp / "p2/server/Android/FileList.json");
        EXPECT_EQ(*m->Verify().Records().Find("a.bndl"), *server2->Find("a.bndl"));
        auto written = FileListFormat::Load(Cached("FileList_verify.json"));
        ASSERT_TRUE(written);
        EXPECT_EQ(*written->Find("a.bndl"), *server2->Find("a.bndl"));
        EXPECT_EQ(server.Requests("Android/b.bndl"), 0) << "an unchanged bundle is not fetched";
        EXPECT_EQ(TempFolder::Read(Cached("AndroidNew")),
                  TempFolder::Read(tmp / "p2/server/Android/Android"));
        runtime.DestroyNow(&m->Owner());
    }
}

TEST(DownloadProgressLog, ALineAtMostOnceASecondWithBytesTotalAndSpeed) {
    engine::LogCapture log;
    DownloadProgressLog progress(4096 * 1024, 10000);
    const struct {
        int64_t bytes;
        uint64_t now;
        bool logged;
    } steps[] = {{0, 10000, false},           {1024, 10999, false},       {1024 * 1024, 11000, true},
                 {2048 * 1024, 11999, false}, {3072 * 1024, 12000, true}, {3072 * 1024, 12500, false}};
    for (const auto& s : steps)
        EXPECT_EQ(progress.Update(s.bytes, s.now), s.logged) << s.now;
    EXPECT_TRUE(log.Contains("[ResourceUpdate]download 1048576/4194304 bytes, 1024 KB/s"));
    EXPECT_TRUE(log.Contains("[ResourceUpdate]download 3145728/4194304 bytes, 1536 KB/s"));
}

// Cached files whose records a killed start lost are hashed and recorded when they equal the
// server's, so only the others are fetched again.
TEST_F(ResourceUpdateModuleTest, CachedFilesWithoutARecordAreAdoptedWhenTheyEqualTheServers) {
    PackTwoVersions("one", "two");
    std::filesystem::create_directories(Cached(""));
    files::Copy(tmp / "p2/server/Android/b.bndl", Cached("b.bndl"));  // equal to the server's
    files::Copy(tmp / "p1/server/Android/a.bndl", Cached("a.bndl"));  // an old version
    tmp.Write("data/kelvoprj/assets/Android/lua/lua_config_client.bndl", "damaged");
    update_test::FolderServer server(tmp / "p2/server");
    auto* m = MakeModule("c-none");
    m->SetClientVersionType(ClientVersionType::DPathToServerNew);
    m->SetUrl(server.Url() + "g1/assets");
    m->TryDownloadFileTxt(true);
    ASSERT_TRUE(RunUntil([&] { return m->IsFileListMd5Ok(); }));
    m->CheckLocalPathABFileList();
    EXPECT_EQ(m->NeedUpdateABFileList().Names(),
              (std::vector<std::string>{"a.bndl", "lua/lua_config_client.bndl"}));
    EXPECT_TRUE(m->LoadFromDPathABFileList().Contains("b.bndl"));
    auto written = FileListFormat::Load(Cached("FileList_verify.json"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->Keys(), (std::vector<std::string>{"b.bndl"}));
}

// The start decides the current copy: a first start of a fresh install counts as new and clears
// the (empty) cache; a cached client.json makes the cache current when its file list matches its
// MD5 file, and fetches the server's otherwise, with the cached version used either way.
TEST_F(ResourceUpdateModuleTest, TheStartDecidesWhichCopyOfTheResourcesIsCurrent) {
    PackTwoVersions("one", "two");
    const struct {
        const char* name;
        bool cachedClientJson;
        bool listMatches;
        ClientVersionType type;
        const char* version;
    } cases[] = {
        {"fresh install", false, false, ClientVersionType::SPathNew, "1.0.0"},
        {"cached and matching", true, true, ClientVersionType::DPathNew, "1.0.1"},
        {"cached, list fails its MD5", true, false, ClientVersionType::DPathToServerNew, "1.0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(tmp / "data");
        engine::Prefs::Get().DeleteAll();
        auto* first = MakeModule("p1");
        EXPECT_TRUE(first->CheckIsNewSetup()) << "the stored check text is empty";
        EXPECT_TRUE(first->CheckIsFirstRun());
        EXPECT_FALSE(first->CheckIsNewSetup()) << "the same package again";
        runtime.DestroyNow(&first->Owner());
        if (c.cachedClientJson) {
            tmp.Write("data/kelvoprj/assets/Android/client.json", R"([["id","version"],[1,"1.0.1"]])");
            files::Copy(tmp / "p2/server/Android/FileList.json", Cached("FileList.json"));
            tmp.Write("data/kelvoprj/assets/Android/FileList.json.md5",
                      c.listMatches ? TempFolder::Read(tmp / "p2/server/Android/FileList.json.md5")
                                    : std::string(32, 'f'));
        }
        auto* m = MakeModule("p1");
        m->StartUpdate();
        EXPECT_EQ(m->GetClientVersionType(), c.type);
        EXPECT_FALSE(m->CheckIsFirstRun()) << "the package was seen by the first module";
        // The built-in manifest is read while the built-in copy is current.
        EXPECT_EQ(m->SPathABManifest() != nullptr, c.type == ClientVersionType::SPathNew);
        EXPECT_EQ(Client::Version, c.version);
        EXPECT_TRUE(boxes->shown.empty()) << "no download is tried before the patch address is known";
        EXPECT_EQ(m->ServerABFileList().Empty(), !c.listMatches);
        runtime.DestroyNow(&m->Owner());
    }
    Client::Version = "1.0.0.1";
}

// A package that stores its built-in files enciphered keeps the file list and its MD5 file under
// the names its client configuration gives, as Base64 of the text cipher under the file key: the
// start reads the MD5 file's text through the cipher as the new-install check and the list as the
// built-in list, and a twin that does not decipher gives no list.
TEST_F(ResourceUpdateModuleTest, AnEncipheredPackageHasItsBuiltInListsReadThroughTheCipher) {
    const std::string key = DESHelper::GetEncryptorKey(), iv = DESHelper::GetEncryptorIV();
    update_test::WriteContent(tmp, "c1", "1.0.0", {{"a.bndl", "one"}});
    tmp.Write("c1/Resources/ClientConfig.config.json",
              nlohmann::json{{"FileDESEncryptorKey", key},
                             {"FileDESEncryptorIV", iv},
                             {"encryptFileListName", "ciphered-list"},
                             {"encryptFileListMD5Name", "ciphered-md5"}}
                  .dump());
    ASSERT_TRUE(update_test::Pack(tmp, "c1", "p1"));
    const std::string folder = tmp / "p1/package/assets/Android/";
    const std::string list = TempFolder::Read(folder + "FileList.json");
    const std::string md5 = TempFolder::Read(folder + "FileList.json.md5");
    std::filesystem::remove(folder + "FileList.json");
    std::filesystem::remove(folder + "FileList.json.md5");
    tmp.Write("p1/package/assets/Android/ciphered-md5", *DESHelper::Encryptor(md5, key, iv));
    engine::Application::Get().dataPath = tmp / "p1/package";
    engine::BuiltInResources::Reset();
    Client::ClearCache();
    ASSERT_TRUE(Client::CheckFileIsEncryptor());

    for (bool deciphers : {true, false}) {
        SCOPED_TRACE(deciphers ? "a twin that deciphers" : "a damaged twin");
        logs.Clear();
        engine::Prefs::Get().DeleteAll();
        tmp.Write("p1/package/assets/Android/ciphered-list",
                  deciphers ? *DESHelper::Encryptor(list, key, iv) : std::string("not the cipher's text"));
        auto* m = MakeModule("p1");
        m->StartUpdate();
        EXPECT_EQ(m->GetClientVersionType(), ClientVersionType::SPathNew);
        EXPECT_EQ(engine::Prefs::Get().GetString("NewSetupCheckStringKeyStr", ""), md5);
        EXPECT_TRUE(logs.Contains("加密的FileList.json.md5文件路径:" + folder + "ciphered-md5"));
        EXPECT_TRUE(logs.Contains("加密后FileList.json的文件路径:" + folder + "ciphered-list"));
        m->ReadFileListJsonVerify();
        if (deciphers) {
            ASSERT_TRUE(m->BuiltInABFileList().Find("a.bndl"));
            EXPECT_EQ(m->BuiltInABFileList().Find("a.bndl")->MD5,
                      FileListFormat::Parse(list)->Find("a.bndl")->MD5);
            EXPECT_EQ(m->BuiltInABFileList().Size(), FileListFormat::Parse(list)->Size());
        } else {
            EXPECT_TRUE(m->BuiltInABFileList().Empty());
            EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                                      "[ResourceUpdate]the enciphered built-in file does not decipher: " +
                                          folder + "ciphered-list"));
        }
        runtime.DestroyNow(&m->Owner());
    }
    engine::BuiltInResources::Reset();
    Client::ClearCache();
}

// The cache's own manifest, read for a cached client: missing, it is logged and the answer is false.
TEST_F(ResourceUpdateModuleTest, TheCachedManifestIsReadFromTheCachePlatformFolder) {
    PackTwoVersions("one", "two");
    auto* m = MakeModule("p1");
    EXPECT_FALSE(m->LoadDPathABManifestFile());
    EXPECT_FALSE(m->DPathABManifest());
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "DPath LocalManifestFile[" + Cached("Android") + "] can't find:"));
    std::filesystem::create_directories(Cached(""));
    files::Copy(tmp / "p2/server/Android/Android", Cached("Android"));
    ASSERT_TRUE(m->LoadDPathABManifestFile());
    const auto bundles = m->DPathABManifest()->AllBundles();
    EXPECT_NE(std::find(bundles.begin(), bundles.end(), "a.bndl"), bundles.end());
}

// The started module opens the login scene in place of the start-up scene and outlives the change;
// the first time in the process it loads over frames.
TEST_F(ResourceUpdateModuleTest, TheStartOpensTheLoginSceneAndTheModuleOutlivesIt) {
    tmp.Write("scenes/Scenes_Login.json",
              R"({"format": 1, "roots": [{"name": "LoginRoot", "components": [], "children": []}]})");
    engine::SceneManager scenes(runtime);
    scenes.AddSource(std::make_shared<engine::FolderSceneSource>(tmp / "scenes"));
    engine::SceneObject* stays = engine::SceneObject::Create("StartUpObject");
    engine::Handle<engine::SceneObject> startUp(stays);
    auto* m = engine::SceneObject::Create(ResourceUpdateModule::kObjectName)->Add<ResourceUpdateModule>();
    m->Configure(Paths("p1"));
    engine::Handle<ResourceUpdateModule> module(m);
    runtime.Frame(0.02f);
    EXPECT_FALSE(scenes.IsSceneLoaded(ResourceUpdateModule::kLoginScene)) << "asynchronously, over frames";
    for (int i = 0; i < 5; ++i)
        runtime.Frame(0.02f);
    EXPECT_TRUE(scenes.IsSceneLoaded(ResourceUpdateModule::kLoginScene));
    EXPECT_TRUE(module) << "kept across the scene change";
    EXPECT_FALSE(startUp) << "the start-up scene's objects are gone";
}

TEST_F(ResourceUpdateModuleTest, AMissingBuiltInClientVersionBundleStopsTheStartWithATip) {
    auto* m = MakeModule("nothing-packed");
    m->StartUpdate();
    EXPECT_EQ(m->GetClientVersionType(), ClientVersionType::None);
    EXPECT_EQ(boxes->shown,
              (std::vector<std::string>{"<color=red>SPath lua_config_client.bndl can't find</color>"}));
}

namespace {

struct JumpRecorder : shell::LoginManagerPort {
    void JumpToCheckUpdate() override { ++jumps; }
    int jumps = 0;
};

struct ConnectRecorder : ResUpdatePanel {
    void ChangeState(int32_t) override {}
    void SetText(const std::string& d, const std::string&, const std::string&) override {
        texts.push_back(d);
    }
    void SetProgress(float) override {}
    void StartConnectServer() override { ++connects; }
    void StartReDownload() override { ++redownloads; }
    int connects = 0;
    int redownloads = 0;
    std::vector<std::string> texts;
};

}  // namespace

// OK on the clear-cache question deletes the files of the cache platform folder (its sub-folders
// stay) and returns to the update check: at once from the login screen, after a reset of the
// running update otherwise.
TEST_F(ResourceUpdateModuleTest, ClearingTheCacheDeletesItsFilesAndReturnsToTheUpdateCheck) {
    for (bool fromLogin : {true, false}) {
        SCOPED_TRACE(fromLogin);
        auto jumps = Install<shell::LoginManagerPort>(std::make_shared<JumpRecorder>());
        auto panel = std::make_shared<ConnectRecorder>();
        boxes->shown.clear();
        tmp.Write("data/kelvoprj/assets/Android/a.bndl", "a");
        tmp.Write("data/kelvoprj/assets/Android/ui/b.bndl", "b");
        auto* facade = ClientFramework::ResourceManager::GetInst();
        facade->ResourceLoadOk = true;
        auto* m = MakeModule("p1");
        m->SetPanel(panel);
        m->DeleteLocalCacheDialog(fromLogin);
        EXPECT_TRUE(m->IsShowDeleteLocalCacheDialog());
        ASSERT_EQ(boxes->shown, (std::vector<std::string>{update_boxes::LauncherText(110)}));
        EXPECT_TRUE(boxes->open.front().showCancel);
        ASSERT_TRUE(boxes->PressOk());
        EXPECT_EQ(m->IsResetting(), !fromLogin);
        runtime.Frames(3);
        EXPECT_FALSE(files::Exists(Cached("a.bndl")));
        EXPECT_TRUE(files::Exists(Cached("ui/b.bndl")));
        EXPECT_EQ(jumps->jumps, 1);
        EXPECT_EQ(panel->connects, fromLogin ? 0 : 1);
        // The reset outside the game closes every box and makes the facade start the bundles anew.
        EXPECT_EQ(boxes->closedAll, fromLogin ? 0 : 1);
        EXPECT_EQ(facade->ResourceLoadOk, fromLogin);
        if (!fromLogin) {
            EXPECT_EQ(panel->texts, (std::vector<std::string>{update_boxes::LauncherText(104)}));
        }
        runtime.DestroyNow(&m->Owner());
    }
}

// ReDownload forgets the facade's start and has the panel run the version check and download
// again; TryDownload only asks the panel. Without a panel neither does anything more.
TEST_F(ResourceUpdateModuleTest, ReDownloadRunsThePanelsDownloadAgain) {
    EXPECT_EQ(ResourceUpdateModule::m_sClientVersionABName(), "lua/lua_config_client.bndl");
    EXPECT_TRUE(ResourceUpdateModule::NeedCheckUpdate());
    auto* facade = ClientFramework::ResourceManager::GetInst();
    auto* m = MakeModule("p1");
    m->ReDownload();
    auto panel = std::make_shared<ConnectRecorder>();
    m->SetPanel(panel);
    facade->ResourceLoadOk = true;
    facade->ResourceLoading = true;
    m->ReDownload();
    EXPECT_FALSE(facade->ResourceLoadOk);
    EXPECT_FALSE(facade->ResourceLoading);
    EXPECT_EQ(panel->redownloads, 1);
    facade->ResourceLoadOk = true;
    m->TryDownload();
    EXPECT_EQ(panel->redownloads, 2);
    EXPECT_TRUE(facade->ResourceLoadOk);
}

// Patch downloads go at most as many at a time as the bundle load manager allows, and every one
// is stored and recorded.
TEST_F(ResourceUpdateModuleTest, AtMostTheBundleLoadManagersNumberOfDownloadsAreInFlight) {
    const auto v2 = PackAllChanged(14, 30000);
    update_test::FolderServer server(tmp / "p2/server");
    auto* m = PatchReady(server);
    ASSERT_TRUE(m->IsContinueDownloadABFile());
    ASSERT_GE(m->PatchABFileDiffList().size(), v2.size());

    const size_t limit = static_cast<size_t>(BundleLoadManager::m_MaxDownloadNum);
    m->StartRoutine(m->DownloadPatchABFiles());
    EXPECT_EQ(web->InFlight(), limit);
    size_t most = 0;
    ASSERT_TRUE(RunUntil([&] {
        most = std::max(most, web->InFlight());
        return m->PatchDownloadDone();
    }));
    EXPECT_EQ(most, limit);
    auto server2 = FileListFormat::Load(tmp / "p2/server/Android/FileList.json");
    auto written = FileListFormat::Load(Cached("FileList_verify.json"));
    ASSERT_TRUE(server2 && written);
    for (const auto& [name, bytes] : v2) {
        EXPECT_EQ(BundleData(Cached(name)), bytes) << name;
        ASSERT_TRUE(written->Find(name)) << name;
        EXPECT_EQ(*written->Find(name), *server2->Find(name));
    }
}

namespace {

// Twelve bundles x0 to x11 of v1 (the package), those of `changed` (all by default) changed in v2.
void PackTwelveChanged(const TempFolder& tmp, size_t bytes, std::optional<uint32_t> changed = std::nullopt) {
    std::map<std::string, std::string> v1, v2;
    for (uint32_t i = 0; i < 12; ++i) {
        v1["x" + std::to_string(i) + ".bndl"] = update_test::Noise(bytes, i + 1);
        v2["x" + std::to_string(i) + ".bndl"] =
            update_test::Noise(bytes, !changed || *changed == i ? i + 100 : i + 1);
    }
    update_test::WriteContent(tmp, "c1", "1.0.0", v1);
    update_test::WriteContent(tmp, "c2", "1.0.1", v2);
    ASSERT_TRUE(update_test::Pack(tmp, "c1", "p1"));
    ASSERT_TRUE(update_test::Pack(tmp, "c2", "p2"));
}

// The soft file-size limit of the process for its lifetime (ulimit -f).
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before);
        struct rlimit limit = before;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &before); }
    struct rlimit before {};
};

}  // namespace

// When the server loses the bundles in the middle, the player is asked as soon as a bundle has
// failed its five tries, and no further bundle starts while a box waits (it would only fail its
// own tries behind it); OK fetches each failed bundle again, and the others follow.
TEST_F(ResourceUpdateModuleTest, AFailedBundleAsksAtOnceAndNoOtherBundleStartsWhileABoxWaits) {
    PackTwelveChanged(tmp, 20000);
    update_test::FolderServer server(tmp / "p2/server");
    auto* m = PatchReady(server);
    ASSERT_TRUE(m->IsContinueDownloadABFile());
    const std::vector<std::string> patch = m->PatchABFileDiffList();
    ASSERT_GT(patch.size(), BundleLoadManager::m_MaxDownloadNum + 1u);
    const size_t inFlight = BundleLoadManager::m_MaxDownloadNum;
    // The first ten fail five times each (the server has lost them for a while).
    for (size_t i = 0; i < inFlight; ++i)
        server.SetFault("Android/" + patch[i], Fault::NotFound, HttpDownloader::kAttemptsPerUrl);
    auto requestedAfterTheFirstTen = [&] {
        int n = 0;
        for (size_t i = inFlight; i < patch.size(); ++i)
            n += server.Requests("Android/" + patch[i]);
        return n;
    };

    m->StartRoutine(m->DownloadPatchABFiles());
    ASSERT_TRUE(RunUntil([&] { return !boxes->open.empty(); }));
    EXPECT_EQ(requestedAfterTheFirstTen(), 0);
    ASSERT_TRUE(RunUntil([&] { return boxes->open.size() == inFlight; }));
    // The ten transfers run side by side: whichever box came first, each asked after its tries.
    for (size_t i = 0; i < inFlight; ++i)
        EXPECT_EQ(server.Requests("Android/" + patch[i]), HttpDownloader::kAttemptsPerUrl) << patch[i];
    for (int frame = 0; frame < 30; ++frame)
        runtime.Frame(1.0f);
    EXPECT_EQ(requestedAfterTheFirstTen(), 0) << "nothing starts while the boxes wait";
    EXPECT_EQ(boxes->open.size(), inFlight) << "one box for each bundle that failed, none more";

    while (boxes->PressOk()) {
    }
    ASSERT_TRUE(RunUntil([&] { return m->PatchDownloadDone(); }));
    for (size_t i = 0; i < patch.size(); ++i)
        EXPECT_EQ(server.Requests("Android/" + patch[i]), i < inFlight ? 6 : 1) << patch[i];
    EXPECT_EQ(boxes->shown.size(), inFlight);
}

// A bundle that cannot be stored (here the process's file-size limit, as under "ulimit -f") is a
// failed download: a clear line names the file and the reason, the update's box asks, nothing
// half-written stays, and OK stores it once it can be. What a killed run left half-written is
// removed when the update starts.
TEST_F(ResourceUpdateModuleTest, ABundleThatCannotBeStoredIsAFailedDownloadWithTheBox) {
    engine::files::ReportFileSizeLimitAsError();  // as the program does at start
    PackTwelveChanged(tmp, 60000, 3);
    update_test::FolderServer server(tmp / "p2/server");
    auto* m = PatchReady(server);
    ASSERT_TRUE(m->IsContinueDownloadABFile());
    {
        // The other files of the patch (the client-version bundle, the manifest) are small.
        FileSizeLimit limit(40000);
        m->StartRoutine(m->DownloadPatchABFiles());
        ASSERT_TRUE(RunUntil([&] { return !boxes->open.empty(); }));
    }
    EXPECT_EQ(boxes->shown, (std::vector<std::string>{Text105("x3.bndl")}));
    runtime.Frame(0.0f);  // the store's lines reach the log on the main thread
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "x3.bndl: File too large"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "x3.bndl was not downloaded: cannot be stored"));
    // What the store's thread is still writing (the manifest, the verify list) ends; nothing
    // half-written stays.
    auto temporaries = [&] {
        std::vector<std::string> found;
        for (const std::string& name : files::ListFiles(Cached("")))
            if (name.find(".tmp.") != std::string::npos) found.push_back(name);
        return found;
    };
    EXPECT_TRUE(RunUntil([&] { return temporaries().empty(); }, 0.0f, 2000))
        << (temporaries().empty() ? std::string() : temporaries().front());
    EXPECT_EQ(BundleData(Cached("x3.bndl")), "") << "not in the cache yet";
    while (boxes->PressOk()) {
    }
    ASSERT_TRUE(RunUntil([&] { return m->PatchDownloadDone(); }));
    EXPECT_EQ(BundleData(Cached("x3.bndl")), update_test::Noise(60000, 103));
    runtime.DestroyNow(&m->Owner());

    // A start after a killed run: its temporary files go, the stored files stay.
    const pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string half = Cached("ui/.y.bndl.tmp." + std::to_string(dead) + ".0");
    tmp.Write(half.substr(tmp.Path().size() + 1), "half");
    tmp.Write(Cached("ui/whole.bndl").substr(tmp.Path().size() + 1), "whole");
    auto* again = MakeModule("p1");
    again->StartUpdate();
    EXPECT_FALSE(files::Exists(half));
    EXPECT_EQ(TempFolder::Read(Cached("ui/whole.bndl")), "whole");
}

// The transfers, checks and stores go on between frames: with no frame running after the start,
// every bundle of the patch (more than the slots, so each stored bundle's successor starts by
// itself) is downloaded and stored; the main thread learns of it, records it and ends the download
// at the next frame.
TEST_F(ResourceUpdateModuleTest, BundlesAreDownloadedAndStoredWhileNoFrameRuns) {
    const auto v2 = PackAllChanged(25, 20000);
    update_test::FolderServer server(tmp / "p2/server");
    auto* m = PatchReady(server);
    ASSERT_TRUE(m->IsContinueDownloadABFile());
    std::vector<std::string> stored = m->PatchABFileDiffList();
    ASSERT_GT(stored.size(), static_cast<size_t>(2 * BundleLoadManager::m_MaxDownloadNum));
    stored.push_back("AndroidNew");  // the platform manifest
    const std::string manifest = TempFolder::Read(tmp / "p2/server/Android/Android");
    auto allStored = [&] {
        for (const std::string& name : stored) {
            const std::string expected =
                name == "AndroidNew" ? manifest : TempFolder::Read(tmp / ("p2/server/Android/" + name));
            if (!files::Exists(Cached(name)) || TempFolder::Read(Cached(name)) != expected) return false;
        }
        return true;
    };

    m->StartRoutine(m->DownloadPatchABFiles());  // its first step runs here
    // A bounded wait on the files, with no frame.
    for (int i = 0; i < 20000 && !(allStored() && web->InFlight() == 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(allStored());
    EXPECT_EQ(web->InFlight(), 0u);
    for (const auto& [name, requests] : server.AllRequests())
        if (name.ends_with(".bndl") && name.find("x") != std::string::npos) {
            EXPECT_EQ(requests, 1) << name;
        }
    EXPECT_FALSE(m->PatchDownloadDone()) << "the main thread has not seen it yet";
    EXPECT_FALSE(m->Verify().Records().Find("x0.bndl")) << "recorded on the main thread";

    runtime.Frame(0.0f);
    EXPECT_TRUE(m->PatchDownloadDone());
    auto server2 = FileListFormat::Load(tmp / "p2/server/Android/FileList.json");
    ASSERT_TRUE(server2);
    for (const auto& [name, bytes] : v2) {
        ASSERT_TRUE(m->Verify().Records().Find(name)) << name;
        EXPECT_EQ(*m->Verify().Records().Find(name), *server2->Find(name));
    }
    EXPECT_TRUE(ResourceUpdateModule::HasPendingManifest);
    runtime.DestroyNow(&m->Owner());
}

// After a new install a stale copy of a bundle in a cache subfolder (clearing the cache keeps
// subfolders) is not read: the classification sends the bundle to the package's copy, and the game
// keeps reading it from there once the update module is gone.
TEST_F(ResourceUpdateModuleTest, AStaleCachedBundleIsNotReadAfterANewInstall) {
    PackTwoVersions({{"ui/a.bndl", "new"}, {"b.bndl", "same"}}, {{"ui/a.bndl", "new"}, {"b.bndl", "same"}});
    std::filesystem::create_directories(Cached("ui"));
    tmp.Write("data/kelvoprj/assets/Android/ui/a.bndl", "a stale copy of an earlier install");
    update_test::FolderServer server(tmp / "p1/server");
    auto* m = MakeModule("p1");
    m->StartUpdate();
    ASSERT_TRUE(m->IsNewSetup());
    ASSERT_EQ(m->GetClientVersionType(), ClientVersionType::SPathNew);
    m->ReadFileListJsonVerify();
    m->SetUrl(server.Url() + "g1/assets");
    m->TryDownloadFileTxt(true);
    ASSERT_TRUE(RunUntil([&] { return m->IsFileListMd5Ok(); }));
    m->CheckLocalPathABFileList();
    // The bundle module with the package's manifest, as its start-up sets it.
    engine::AssetBundle* manifestBundle = engine::AssetBundle::OpenFile(tmp / "p1/server/Android/Android");
    ASSERT_NE(manifestBundle, nullptr);
    auto manifest = std::dynamic_pointer_cast<engine::BundleManifest>(
        manifestBundle->LoadAsset(engine::BundleManifest::kAssetName, engine::AssetKind::Manifest));
    manifestBundle->Unload(false);
    ASSERT_NE(AssetBundleModule::Initialize(), nullptr);
    AssetBundleModule::GetInst()->SetAssetBundleManifestObject(manifest);

    ASSERT_TRUE(files::Exists(Cached("ui/a.bndl")));
    EXPECT_EQ(BundleServices::Get().GetDataReadPath("ui/a.bndl"), m->SPath_Url());
    const std::string builtIn = m->SPath_Url();
    runtime.DestroyNow(&m->Owner());
    ASSERT_EQ(ResourceUpdateModule::GetInst(), nullptr);
    EXPECT_EQ(BundleServices::Get().GetDataReadPath("ui/a.bndl"), builtIn)
        << "the game reads it from there too";
}
