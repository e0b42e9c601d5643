/*
 * Checks the decisions of the resource update: whether a bundle is read from the built-in folder
 * (SPath) or the cache (DPath), or has to be downloaded. The tests fill three record lists, for
 * the server, the built-in package and the verified cache, and pass them through Lists() to static
 * functions that return their result. CheckLocalPathABFileList sorts the names,
 * CheckPatchABFileDiff turns those to be fetched into a download plan, AddToFileTxtVerify records
 * a finished file, and GetDataReadPath picks the folder to read from. Log lines are checked too,
 * as some cases differ in nothing else.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/io/Md5.h"
#include "resources/update/BundleClassification.h"
#include "resources/update/FileListFormat.h"
#include "resources/update/VerifyList.h"
#include "shell/DebugLog.h"
#include "shell/FileLogDebug.h"
#include "support/TempFolder.h"

using engine::LogCapture;
using engine::LogLevel;
using BC = BundleClassification;
using CVT = ClientVersionType;

namespace {

// Logging switched on as the resource update switches it on, the folders in a temporary folder.
class BundleClassificationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The application object is shared by the whole process, so a copy is kept and put back in
        // TearDown; otherwise later tests would use folders of a deleted temporary folder.
        saved_ = engine::Application::Get();
        engine::Log::SetConsoleEnabled(false);
        engine::Application::Get().UseFolders(tmp / "data", tmp / "pkg");
        DebugLog::Reset();
        FileLogDebug::Reset();
        DebugLog::SetEnableState(true, false);
    }
    void TearDown() override {
        FileLogDebug::Reset();
        DebugLog::Reset();
        engine::Log::SetConsoleEnabled(true);
        engine::Application::Get() = saved_;
    }
    // Built anew for each call, so a test can change the lists between two checks.
    BundleLists Lists() const { return {server, builtIn, verify, tmp / "cache"}; }

    TempFolder tmp;
    engine::Application saved_;
    ABFileList server, builtIn, verify;
};

// The arguments come in another order than the fields: the MD5 is passed before the assets
// fingerprint but stored after it.
AssetBundleMD5 Rec(const std::string& name, const std::string& md5, const std::string& assets,
                   int64_t size = 10) {
    return {name, size, assets, md5};
}

}  // namespace

// Where one bundle goes, over the client version type, its built-in, verify and server records,
// review mode, the language suffix and the check kind.
TEST_F(BundleClassificationTest, EveryBundleIsReadFromTheRightPlaceOrDownloaded) {
    // Add and Update both put the bundle on the download list and differ in the counter they
    // raise. Skip and SkipLogged put it on no list and differ in the error line.
    enum Where { SPath, DPath, Add, Update, Skip, SkipLogged };
    struct Case {
        const char* what;
        const char* name;
        CVT type;
        const char* builtInMd5;  // nullptr: no record; assets fingerprint "A" unless given below
        const char* verifyMd5;
        const char* verifyAssets;
        BC::LocalInputs extra;
        Where where;
    };
    // The default inputs compare file MD5s; the content variant below compares the assets
    // fingerprints instead.
    const BC::LocalInputs file{};
    BC::LocalInputs content{};
    content.kind = ABCheckKind::Content;
    BC::LocalInputs review{};
    review.reviewMode = true;
    // The server record has MD5 "S" and fingerprint "A" in every row, so "X" or "B" marks a local
    // record that is out of date. With a cached "X"/"A", the file check downloads the bundle
    // again, while the content check reads it from the cache. With "S"/"B" the content check
    // downloads although the MD5s agree.
    const Case cases[] = {
        {"built-in current: no check", "x.bndl", CVT::SPathNew, "X", nullptr, "A", file, SPath},
        {"built-in equal to the server", "x.bndl", CVT::DPathNew, "S", nullptr, "A", file, SPath},
        {"built-in equal, server newer", "x.bndl", CVT::DPathToServerNew, "S", nullptr, "A", file, SPath},
        {"built-in old, cache verified", "x.bndl", CVT::DPathNew, "X", "S", "A", file, DPath},
        {"cache old", "x.bndl", CVT::DPathNew, nullptr, "X", "A", file, Update},
        {"nowhere", "x.bndl", CVT::DPathNew, nullptr, nullptr, "A", file, Add},
        {"nowhere, built-in current", "x.bndl", CVT::SPathNew, nullptr, nullptr, "A", file, SkipLogged},
        {"nowhere, built-in current, language bundle", "x.cn", CVT::SPathNew, nullptr, nullptr, "A", file,
         Add},
        {"nowhere, built-in current, other language suffix", "x.cn2", CVT::SPathNew, nullptr, nullptr, "A",
         file, SkipLogged},
        {"review mode: nowhere is skipped", "x.bndl", CVT::DPathNew, nullptr, nullptr, "A", review, Skip},
        {"review mode: an old cache is still updated", "x.bndl", CVT::DPathNew, nullptr, "X", "A", review,
         Update},
        {"content check: MD5 differs, assets MD5 equal", "x.bndl", CVT::DPathNew, nullptr, "X", "A", content,
         DPath},
        {"content check: MD5 equal, assets MD5 differs", "x.bndl", CVT::DPathNew, nullptr, "S", "B", content,
         Update},
        {"content check: built-in with equal contents", "x.bndl", CVT::DPathNew, "X", nullptr, "A", content,
         SPath},
        {"file check: MD5 differs, assets MD5 equal", "x.bndl", CVT::DPathNew, nullptr, "X", "A", file,
         Update},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.Clear();
        builtIn.Clear();
        verify.Clear();
        server.Set(c.name, Rec(c.name, "S", "A"));
        if (c.builtInMd5) builtIn.Set(c.name, Rec(c.name, c.builtInMd5, "A"));
        if (c.verifyMd5) verify.Set(c.name, Rec(c.name, c.verifyMd5, c.verifyAssets));
        BC::LocalInputs in = c.extra;
        in.clientVersionType = c.type;
        in.platformName = "Android";
        in.languageVariant = "cn";
        in.languageVariantName = "cn";
        in.configVariantName = "cfg";
        // Created inside the loop, so an error logged for an earlier row cannot satisfy or break
        // the checks of this one.
        LogCapture log;
        auto out = BC::CheckLocalPathABFileList(Lists(), in);
        // Even a skipped bundle passes the name filter first. "x.cn2" is kept here too, yet it
        // does not count as a bundle of language "cn" when a download is decided.
        ASSERT_EQ(out.keptNames, std::vector<std::string>{c.name});
        EXPECT_EQ(out.loadFromSPath.Contains(c.name), c.where == SPath);
        EXPECT_EQ(out.loadFromDPath.Contains(c.name), c.where == DPath);
        EXPECT_EQ(out.needUpdate.Contains(c.name), c.where == Add || c.where == Update);
        EXPECT_EQ(out.addNum, c.where == Add ? 1 : 0);
        EXPECT_EQ(out.updateNum, c.where == Update ? 1 : 0);
        EXPECT_EQ(log.Contains(LogLevel::Error, std::string("SPathNew : CheckLocalPathABFileList==>[") +
                                                    c.name + "] can't find in SPath."),
                  c.where == SkipLogged);
        EXPECT_TRUE(log.Contains("CheckLocalPathABFileList OK: Count[SPath:"));
    }
}

TEST_F(BundleClassificationTest, ThePlatformManifestIsReadFromTheCacheUnlessTheFullBuiltInCopyIsCurrent) {
    // The server list is empty here, so the manifest has to be placed without a record of its own.
    // Just the full client whose built-in copy is current takes it from the package.
    struct Case {
        CVT type;
        bool mini;
        bool fromBuiltIn;
    } cases[] = {{CVT::SPathNew, false, true},
                 {CVT::SPathNew, true, false},
                 {CVT::DPathNew, false, false},
                 {CVT::SPathToServerNew, false, false},
                 {CVT::DPathToServerNew, true, false}};
    for (const Case& c : cases) {
        BC::LocalInputs in;
        in.clientVersionType = c.type;
        in.isMiniClient = c.mini;
        in.platformName = "Android";
        auto out = BC::CheckLocalPathABFileList(Lists(), in);
        EXPECT_EQ(out.loadFromSPath.Contains("Android"), c.fromBuiltIn);
        EXPECT_EQ(out.loadFromDPath.Contains("Android"), !c.fromBuiltIn);

        // The manifest's read folder follows the version type alone.
        const bool cached = c.type != CVT::SPathNew;
        // The mini client with type SPathNew shows the difference: its manifest is on the cache
        // list, yet the path is "S/". The false says that no manifest is loaded yet, which must
        // not block the reading of the manifest itself.
        BC::ReadPathInputs paths{out.loadFromSPath, out.loadFromDPath, c.type, false, "Android", "S/", "D/"};
        EXPECT_EQ(BC::GetDataReadPath(paths, "Android"), cached ? "D/" : "S/");
        EXPECT_EQ(BC::GetDataReadPath(paths, "AndroidNew"), cached ? "D/" : "S/");
    }
}

TEST_F(BundleClassificationTest, KeptNamesAreTheBundlesOfThisLanguageAndConfiguration) {
    // The last suffix decides, so "d.bndl.tw" counts as a bundle of another language and is
    // dropped. ".bndl" has to match exactly, which rules out "f.bndlx", while "e.cfg_x" is kept
    // for configuration "cfg". Names without a suffix are left out, the platform manifest among
    // them.
    for (const char* name : {"a.bndl", "Android", "b.cn", "c.tw", "d.bndl.tw", "e.cfg_x", "f.bndlx", "g",
                             "ui/h.vbdl", "i.vbdl.tw"})
        server.Set(name, Rec(name, "S", "A"));
    EXPECT_EQ(BC::GetServerBundleNames(server, "cn", "cfg"),
              (std::vector<std::string>{"a.bndl", "b.cn", "e.cfg_x", "ui/h.vbdl"}));
    EXPECT_EQ(BC::GetFileExtension("ui/a.b.bndl"), ".bndl");
    EXPECT_EQ(BC::GetFileExtension("Android"), "");
}

TEST_F(BundleClassificationTest, SingleChecksReportTheirStates) {
    server.Set("on.bndl", Rec("on.bndl", "S", "A"));
    builtIn.Set("off.bndl", Rec("off.bndl", "S", "A"));
    verify.Set("off.bndl", Rec("off.bndl", "S", "A"));
    builtIn.Set("on.bndl", Rec("on.bndl", "X", "A"));
    // The last argument picks the local side: false for the built-in list, true for the cache.
    EXPECT_EQ(BC::CheckABFileMD5State(Lists(), "off.bndl", false), ABFileMD5State::NotOnServer);
    EXPECT_EQ(BC::CheckABFileMD5StateV2(Lists(), "off.bndl", true), ABFileMD5State::NotOnServer);
    // The built-in record has MD5 "X" against "S" but the same fingerprint "A", so the first kind
    // reports a difference and the second does not.
    EXPECT_EQ(BC::CheckABFileMD5State(Lists(), "on.bndl", false), ABFileMD5State::Different);
    EXPECT_EQ(BC::CheckABFileMD5StateV2(Lists(), "on.bndl", false), ABFileMD5State::Same);
    // This name is missing on the server as well; the missing local record is reported first.
    EXPECT_EQ(BC::CheckABFileMD5State(Lists(), "none.bndl", false), ABFileMD5State::NoLocalRecord);
    EXPECT_EQ(BC::CheckABFileMD5StateV2(Lists(), "none.bndl", false), ABFileMD5State::NoLocalRecord);

    // Without a verify record, the first kind hashes the cached file; the second logs and compares
    // empty fingerprints.
    EXPECT_EQ(BC::CheckABFileMD5State(Lists(), "on.bndl", true), ABFileMD5State::NoLocalRecord);
    // Without the file there was nothing to hash, hence NoLocalRecord above. Now the server gets
    // the real MD5 of these bytes, so hashing the cached file gives an equal value.
    tmp.Write("cache/on.bndl", "bundle bytes");
    server.Set("on.bndl", Rec("on.bndl", engine::Md5Hex("bundle bytes"), "A"));
    EXPECT_EQ(BC::CheckABFileMD5State(Lists(), "on.bndl", true), ABFileMD5State::Same);
    LogCapture log;
    EXPECT_EQ(BC::CheckABFileMD5StateV2(Lists(), "on.bndl", true), ABFileMD5State::Different);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[CheckABFileMD5StateV2]state error"));
    EXPECT_TRUE(
        log.Contains("[CheckABFileMD5StateV2]file:on.bndl ,ServerAssetsMD5:A ,ClientAssetsMD5:, False"));
    EXPECT_TRUE(log.Contains("[CheckABFileMD5StateV2]size:0M"));

    // A name that would leave the cache folder is never hashed.
    tmp.Write("secret.bndl", "bundle bytes");
    // The name leads from the cache folder to the file just written and the MD5 would match, so a
    // result of Same would mean that the file had been read.
    server.Set("../secret.bndl", Rec("../secret.bndl", engine::Md5Hex("bundle bytes"), "A"));
    EXPECT_EQ(BC::CheckABFileMD5State(Lists(), "../secret.bndl", true), ABFileMD5State::NoLocalRecord);

    EXPECT_EQ(BC::ChooseCheckKind(tmp / "data", 0), ABCheckKind::File);
    EXPECT_EQ(BC::ChooseCheckKind(tmp / "data", 1), ABCheckKind::Content);
    // The mere presence of this file, empty as it is, switches to the content check although the
    // number is still 0.
    tmp.Write("data/ab.tmp", "");
    EXPECT_EQ(BC::ChooseCheckKind(tmp / "data", 0), ABCheckKind::Content);
}

TEST_F(BundleClassificationTest, TheDownloadAsksFromExactlyOneMebibyteAndTotalsStayExactBeyond4GiB) {
    // The limit applies to the sum and not to single files: 1048000 and 576 bytes make exactly
    // 1048576, which counts as large, while one byte less goes on without asking.
    struct Case {
        std::vector<int64_t> sizes;
        BC::PatchOutcome outcome;
        float mb;
    } cases[] = {
        {{1048575}, BC::PatchOutcome::Continue, 1048575.0f / 1048576.0f},
        {{1048576}, BC::PatchOutcome::Large, 1.0f},
        {{1048000, 576}, BC::PatchOutcome::Large, 1.0f},
        {{3LL << 30, 3LL << 30}, BC::PatchOutcome::Large, 6144.0f},  // 6 GiB: above 4 GiB
        {{int64_t{1} << 31}, BC::PatchOutcome::Large, 2048.0f},      // 2 GiB no longer wraps negative
        // Two of the largest lengths: the total stays at the largest value instead of overflowing.
        {{INT64_MAX, INT64_MAX}, BC::PatchOutcome::Large, static_cast<float>(INT64_MAX / 1048576.0)},
        {{}, BC::PatchOutcome::Continue, 0.0f},
    };
    for (const Case& c : cases) {
        server.Clear();
        NameList need;
        int64_t total = 0;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            const std::string name = "b" + std::to_string(i) + ".bndl";
            server.Set(name, Rec(name, "S", "A", c.sizes[i]));
            need.Add(name);
            // The expected total uses the same capped addition as the plan; a plain sum of the two
            // largest lengths would be signed overflow, which is undefined in C++.
            total = AssetBundleMD5::AddSize(total, c.sizes[i]);
        }
        // The two flags say that the manifest is loaded and that the file list passed its MD5
        // check; with either one false the plan is NotReady.
        auto plan = BC::CheckPatchABFileDiff(Lists(), {need, CVT::DPathToServerNew, true, true});
        EXPECT_EQ(plan.outcome, c.outcome) << total;
        EXPECT_EQ(plan.needDownLoadAllSize, total);
        EXPECT_FLOAT_EQ(plan.sizeInMB, c.mb);
        // The plan keeps the names in the order in which they were added.
        EXPECT_EQ(plan.patchList, need.Names());
    }
}

TEST_F(BundleClassificationTest, ThePatchListCountsAdditionsAndUpdatesAndFindsQuotedRecords) {
    // The key on the server carries quotation marks while the requested name has none. The record
    // must still be found, or its 100 bytes would be missing from the total of 120.
    server.Set("\"quoted.bndl\"", Rec("quoted.bndl", "S", "A", 100));
    server.Set("plain.bndl", Rec("plain.bndl", "S", "A", 20));
    builtIn.Set("plain.bndl", Rec("plain.bndl", "X", "A"));
    verify.Set("quoted.bndl", Rec("quoted.bndl", "X", "A"));
    NameList need;
    for (const char* name : {"quoted.bndl", "plain.bndl", "unknown.bndl"})
        need.Add(name);

    LogCapture log;
    // The version type decides which list separates updates from additions: the built-in list
    // here, the verify list in the DPathToServerNew call further down. Both give 1 and 2, but for
    // different bundles. The unknown name counts as an addition and adds no bytes.
    auto fromBuiltIn = BC::CheckPatchABFileDiff(Lists(), {need, CVT::SPathToServerNew, true, true});
    EXPECT_EQ(fromBuiltIn.needDownLoadAllSize, 120);
    EXPECT_EQ(fromBuiltIn.patchList.size(), 3u) << "a name without a record is still downloaded";
    EXPECT_EQ(fromBuiltIn.updateNum, 1);  // plain.bndl is in the built-in list
    EXPECT_EQ(fromBuiltIn.addNum, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "m_ABFileList_Server Dic Error:[unknown.bndl] can't find"));
    EXPECT_TRUE(log.Contains("CheckPatchABFileDiff List:addNum[2],updateNum[1]"));

    auto fromCache = BC::CheckPatchABFileDiff(Lists(), {need, CVT::DPathToServerNew, true, true});
    EXPECT_EQ(fromCache.updateNum, 1);  // quoted.bndl is in the verify list
    EXPECT_EQ(fromCache.addNum, 2);

    // Cleared so that the error lines checked next come from the calls that follow.
    log.Clear();
    EXPECT_EQ(BC::CheckPatchABFileDiff(Lists(), {need, CVT::DPathNew, false, true}).outcome,
              BC::PatchOutcome::NotReady);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "AssetBundles.AssetBundleManager.AssetBundleManifestObject == null"));
    EXPECT_EQ(BC::CheckPatchABFileDiff(Lists(), {need, CVT::DPathNew, true, false}).outcome,
              BC::PatchOutcome::NotReady);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CheckFileTxtMD5Ok == false, Error!"));

    NameList none;
    // An empty download list is no obstacle to going on, but it is logged as an error with the
    // version type.
    auto nothing = BC::CheckPatchABFileDiff(Lists(), {none, CVT::DPathNew, true, true});
    EXPECT_EQ(nothing.outcome, BC::PatchOutcome::Continue);
    EXPECT_TRUE(nothing.patchList.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CheckLocalABFileDiff Error: ClientVersionType=[DPathNew]"));
}

TEST_F(BundleClassificationTest, AFinishedBundleIsRecordedFromTheCachedFile) {
    server.Set("ui/a.bndl", Rec("ui/a.bndl", "S", "server-assets", 5));
    VerifyList list(tmp / "cache/FileList_verify.json");
    tmp.Write("cache/ui/a.bndl", "abcde");
    // The MD5 in the new record is computed from the cached bytes, not copied from the server's
    // "S"; the assets fingerprint can come just from the server record, as the file does not hold
    // it.
    ASSERT_TRUE(BC::AddToFileTxtVerify(list, server, tmp / "cache", "ui/a.bndl"));
    EXPECT_EQ(*list.Records().Find("ui/a.bndl"),
              (AssetBundleMD5{"ui/a.bndl", 5, "server-assets", engine::Md5Hex("abcde")}));
    EXPECT_EQ(*FileListFormat::Load(list.Path()), list.Records()) << "the first record is written at once";

    LogCapture log;
    EXPECT_FALSE(BC::AddToFileTxtVerify(list, server, tmp / "cache", "missing.bndl"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "AddToFileTxtVerify check file can't  find " + tmp / "cache" + "/missing.bndl"));
    // The path leads back to the file recorded above, but a name that climbs out of the folder is
    // refused, and the list keeps its single record.
    EXPECT_FALSE(BC::AddToFileTxtVerify(list, server, tmp / "cache", "../cache/ui/a.bndl"));
    EXPECT_EQ(list.Records().Size(), 1u);
}

TEST_F(BundleClassificationTest, OtherBundlesAreReadFromTheCacheOnlyWhenListedThereAndNotBuiltIn) {
    NameList s, d;
    s.Add("both.bndl");
    d.Add("both.bndl");
    d.Add("cached.bndl");
    // Of the three names below, just the one listed for the cache alone is read from there. A name
    // on both lists goes to the built-in folder, and so does a name on neither.
    BC::ReadPathInputs in{s, d, CVT::DPathNew, true, "Android", "S/", "D/"};
    EXPECT_EQ(BC::GetDataReadPath(in, "both.bndl"), "S/");
    EXPECT_EQ(BC::GetDataReadPath(in, "cached.bndl"), "D/");
    EXPECT_EQ(BC::GetDataReadPath(in, "other.bndl"), "S/");
    // An ordinary bundle needs the loaded manifest: without it the path is empty and an error is
    // logged, even though the name is on the cache list.
    in.hasManifest = false;
    LogCapture log;
    EXPECT_EQ(BC::GetDataReadPath(in, "cached.bndl"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[AssetBundleLoad]not load manifest:cached.bndl"));

    using M = BC::ManifestChoice;
    // The first flag marks a mini client, which gets no manifest from the package even when its
    // built-in copy is current. A type whose server version is newer gets none yet. The last flag
    // says whether the cached manifest is there; DPathNew without it gives None and the error
    // checked below.
    EXPECT_EQ(BC::GetMainBundleManifest(CVT::SPathNew, false, true, true), M::SPath);
    EXPECT_EQ(BC::GetMainBundleManifest(CVT::SPathNew, true, true, true), M::None);
    EXPECT_EQ(BC::GetMainBundleManifest(CVT::DPathNew, true, true, true), M::DPath);
    EXPECT_EQ(BC::GetMainBundleManifest(CVT::DPathToServerNew, false, true, true), M::None);
    EXPECT_EQ(BC::GetMainBundleManifest(CVT::DPathNew, false, true, false), M::None);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "DPathNew Set AssetBundleManifestObject Error:DPathABManifest == null"));
}
