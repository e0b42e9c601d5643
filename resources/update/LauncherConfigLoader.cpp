/*
 * Fetches the launcher's configuration files one after another, works out from them which server
 * group this client belongs to, and then decides whether to download patches or demand a new
 * client. GetGroupFiles must run first: it sets up the downloader, the archive mode, the package
 * key and the group that the later stages rely on. Each file goes through Fetch, which leaves its
 * bytes in a single shared result that GetDownloadResult hands to the matching parser before the
 * next fetch replaces it. CheckClientVersion then compares the client's version with the server
 * list and drives the ResourceUpdateModule through DownloadPatchFiles, or ends in ShowForceUpdate.
 * RecheckResourcesUpdate later repeats the list check with the same downloader and group. The
 * stages are coroutines that wait by frame and leave their outcome in member flags.
 */
#include "resources/update/LauncherConfigLoader.h"

#include <filesystem>

#include "config/json/Client.h"
#include "config/json/DebugConfig.h"
#include "config/json/GlobalConfigMgr.h"
#include "config/json/GoodsConfig.h"
#include "config/json/PackageConfig.h"
#include "config/json/ServerListConfig.h"
#include "config/json/ServerUrlConfig.h"
#include "config/json/WebConfig.h"
#include "engine/app/Application.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/base/WallClock.h"
#include "engine/io/Files.h"
#include "engine/io/ZipReader.h"
#include "engine/text/Format.h"
#include "net/http/HttpDownloader.h"
#include "net/http/HttpUrl.h"
#include "net/sdk/SDKManager.h"
#include "resources/update/ResourceUpdateModule.h"
#include "resources/update/UpdateBoxes.h"
#include "resources/update/UpdateFiles.h"
#include "resources/update/UpdateSignatures.h"
#include "shell/AppConst.h"
#include "shell/notice/NoticeConfig.h"
#include "shell/package/PackageCustomCfgMgr.h"

using GameNoticeInfo::NoticeConfig;
using update_boxes::LauncherText;
using update_boxes::ShowOk;

namespace {

// A static inside a function is built at its first use, so the order in which other static objects
// are initialised does not matter.
std::unique_ptr<LauncherConfigLoader>& Slot() {
    static std::unique_ptr<LauncherConfigLoader> slot;
    return slot;
}

// Shows an OK box and waits until it is pressed.
engine::Routine AskRetry(std::string content) {
    // The flag is shared by the box's callback and this routine, so a press that comes after the
    // routine was destroyed still writes to live memory.
    auto retry = std::make_shared<bool>(false);
    ShowOk(content, [retry] { *retry = true; });
    engine::WaitUntil wait([retry] { return *retry; });
    co_await wait;
}

}  // namespace

LauncherConfigLoader& LauncherConfigLoader::Instance() {
    if (!Slot()) Slot() = std::make_unique<LauncherConfigLoader>();
    return *Slot();
}

// References obtained from Instance() dangle after this; the next call to Instance() builds a new
// loader with no group, downloader or results.
void LauncherConfigLoader::ResetInstance() {
    Slot().reset();
}

// Splits at semicolons and drops empty parts: "a;;b;" gives "a" and "b". White space around a part
// is kept.
std::vector<std::string> LauncherConfigLoader::SplitUrls(const std::string& text) {
    std::vector<std::string> urls;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(';', start);
        std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty()) urls.push_back(std::move(part));
        if (end == std::string::npos) break;
        // After a closing semicolon start equals the text's length, which substr still accepts; it
        // returns an empty part, and the loop ends.
        start = end + 1;
    }
    return urls;
}

// An address from the server list wins over one built from the configuration URLs. An empty result
// means there is no address at all, which DownloadPatchFiles reports as a failure.
std::string LauncherConfigLoader::PatchUrlFor(const std::string& serverPatchUrl,
                                              const std::vector<std::string>& baseUrls,
                                              const std::string& groupFolder) {
    if (!serverPatchUrl.empty()) return serverPatchUrl;
    // With several configuration URLs the first one serves the patches.
    if (baseUrls.empty()) return {};
    // No slash is put between the two pieces, so one of them has to bring it: "base/" and "g1"
    // give "base/g1/assets".
    return baseUrls.front() + groupFolder + "/assets";
}

// True means the start may go on. The marker file is tested first and lets the client through even
// while a close-server notice exists.
bool LauncherConfigLoader::SkipCloseServerNotice(const std::string& persistentPath) {
    if (engine::files::Exists(persistentPath + std::string(UpdateFiles::MaintenanceMarker))) return true;
    return !NoticeConfig::Instance().CheckNoticeExist(NoticeInfoType::CloseServerNotice);
}

// The address may come from downloaded configuration, as in ShowForceUpdate, so any other scheme
// is refused before it reaches the system.
bool LauncherConfigLoader::OpenWebUrl(const std::string& url) {
    if (!IsHttpOrHttpsUrl(url)) {
        engine::Log::Error("[Launcher]not opened, not an http or https address: " + url);
        return false;
    }
    engine::Application::Get().OpenURL(url);
    return true;
}

// Empty until a group was found, or when the group names no folder; paths built from it then begin
// with a slash.
std::string LauncherConfigLoader::Folder() const {
    return group_ && group_->group ? *group_->group : std::string();
}

// Reachability is read again after each press of OK, so the box returns until the network is
// there.
engine::Routine LauncherConfigLoader::WaitForNetwork() {
    while (engine::Application::Get().reachability == engine::NetworkReachability::NotReachable) {
        auto ask = AskRetry(LauncherText(102));
        co_await ask;
    }
}

std::optional<std::string> LauncherConfigLoader::ReadConfigFromBuiltInArchive(const std::string& file) {
    const std::string archive = engine::Application::Get().streamingAssetsPath + "/" +
                                ClientFramework::AppConst::LocalServerJsonZipFileName;
    std::string why;
    auto zip = engine::ZipReader::OpenFile(archive, &why);
    if (!zip) {
        engine::Log::Error("UnZipToBufferFromStreamingAssets Error:" + archive + ": " + why);
        return std::nullopt;
    }
    // The archive is searched by bare file name, so the group folder is cut off: "g1/a.json" is
    // looked up as "a.json". Without a slash, npos + 1 wraps to 0 and the whole name is kept.
    const std::string name = file.substr(file.find_last_of('/') + 1);
    const int64_t index = zip->IndexOf(name);
    if (index < 0) {
        engine::Log::Error("UnZipToBufferFromStreamingAssets Error:" + name);
        return std::nullopt;
    }
    return zip->Read(static_cast<size_t>(index));
}

engine::Routine LauncherConfigLoader::DownloadConfigFile(std::string file, bool needToFile) {
    auto fetch =
        Fetch(file, file, needToFile, "[DownloadAGetDownloadBytesndWriteToFile]", false, LauncherText(103));
    co_await fetch;
}

// Differs from DownloadConfigFile in that the address and the name for writing are separate, and a
// failed download is logged as an error instead of a warning.
engine::Routine LauncherConfigLoader::DownloadProductConfig(std::string url, bool needToFile) {
    auto fetch = Fetch(url, kProduct, needToFile, "[DownloadProductConfigAndWriteToFile]", true,
                       engine::Format(LauncherText(105), {std::string("ProductConfig")}));
    co_await fetch;
}

// Gets one file into the shared result. With a server it returns only after a success, asking the
// player before each new try; from the archive it makes one attempt, and a failure leaves the
// result empty. The strings are taken by value because the routine outlives the call that started
// it, and references to temporaries would dangle after the first wait.
engine::Routine LauncherConfigLoader::Fetch(std::string file, std::string writtenName, bool needToFile,
                                            std::string failureTag, bool failureIsError,
                                            std::string boxText) {
    // Cleared first, so that the bytes of an earlier file cannot be mistaken for this one's.
    downloaded_.reset();
    if (isReadLocalSJson_) {
        localData_ = ReadConfigFromBuiltInArchive(file);
        co_await engine::NextFrame();
        co_return;
    }
    for (;;) {
        // The stamp changes every second, so no cache in between answers an old file.
        const std::string stamp = "?v=" + engine::NowLocal().ToString("yyyymmddhhmmss");
        auto download = downloader_->Download(file + stamp);
        co_await download;
        if (downloader_->Error().empty() && downloader_->Data()) {
            // Copied before the signature is fetched, because that download reports through the
            // same downloader's Data().
            std::string bytes = *downloader_->Data();
            std::string refused;
            if (packageKey_) {
                // The signature is asked for with the same stamp as the file, so both requests get
                // past a cache in the same way.
                auto signature = downloader_->Download(file + std::string(UpdateSignatures::kSuffix) + stamp);
                co_await signature;
                if (!downloader_->Error().empty() || !downloader_->Data())
                    refused = "its signature " + file + std::string(UpdateSignatures::kSuffix) +
                              " could not be fetched (" + downloader_->Error() + ")";
                else
                    refused = UpdateSignatures::Refusal(std::string(UpdateSignatures::kLauncherFolder) + file,
                                                        bytes, *downloader_->Data(), *packageKey_);
            }
            // Without a package key nothing was checked and refused is still empty, so the file is
            // taken as it came.
            if (refused.empty()) {
                // Writing comes after the signature check, so refused bytes never reach the disk.
                // A failed write is logged, and the bytes in memory still count as the result.
                if (needToFile) WriteConfigFile(dataRoot_ + writtenName, bytes);
                downloaded_ = std::move(bytes);
                co_return;
            }
            // Whoever serves the file is not who packed it: nothing of it is used, and the player
            // is asked as for a file that could not be fetched.
            engine::Log::Error("[Launcher]" + file + " was not taken: " + refused +
                               "; nothing of it is used");
        } else if (failureIsError) {
            engine::Log::Error(failureTag + downloader_->Error());
        } else {
            engine::Log::Warning(failureTag + downloader_->Error());
        }
        // A failed download and a refused signature both end up here. The loop then starts over
        // with a new stamp and fetches the file and its signature again.
        auto ask = AskRetry(boxText);
        co_await ask;
    }
}

// Valid from the end of one Fetch to the start of the next. The calls below use just the text, so
// a failed read from the archive reaches their parsers as an empty text.
std::pair<bool, std::string> LauncherConfigLoader::GetDownloadResult() const {
    if (isReadLocalSJson_) return {localData_.has_value(), localData_.value_or("")};
    if (downloaded_) return {true, *downloaded_};
    return {false, {}};
}

bool LauncherConfigLoader::WriteConfigFile(const std::string& path, std::string_view bytes) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A path without a folder needs none created. When the folder cannot be made, the write is not
    // attempted.
    if ((!folder.empty() && !engine::files::CreateFolders(folder)) ||
        !engine::files::WriteAtomic(path, bytes)) {
        engine::Log::Error("[Launcher]cannot write " + path);
        return false;
    }
    return true;
}

// Needs the downloader and the group's folder from GetGroupFiles. RecheckResourcesUpdate calls it
// again to see version limits that changed in the meantime.
engine::Routine LauncherConfigLoader::LoadServerList() {
    auto file = DownloadConfigFile(Folder() + "/" + kServerList, false);
    co_await file;
    if (!ServerListConfig::Instance().Parse(JsonConfigBase::Kind::ValueMap, GetDownloadResult().second))
        engine::Log::Error("Failed to load serverlist config!");
}

// The order is fixed by what each file supplies: the package list gives the channel number, that
// number and the client version select the group, and the group's folder is part of the path of
// every file after it. A failure up to the group or in the global variables ends the routine
// early; a failure in the group's own files is logged and passed over.
engine::Routine LauncherConfigLoader::GetGroupFiles() {
    const ResourceUpdateModule* update = ResourceUpdateModule::GetInst();
    dataRoot_ = update ? update->Paths().cacheRoot : UpdatePaths::FromApplication().cacheRoot;
    // The loader's own override comes first, then the client's setting. With neither, the text is
    // empty and SplitUrls gives the downloader no base address.
    const std::string urls = fileServerUrl.value_or(Client::FileServerUrl().value_or(""));
    downloader_ = std::make_shared<HttpDownloader>(SplitUrls(urls));
    auto network = WaitForNetwork();
    co_await network;
    // Must be settled before the first DownloadConfigFile, since Fetch chooses between archive and
    // server by it.
    isReadLocalSJson_ = readBuiltInArchive.value_or(
        PackageCustomSystem::PackageCustomCfgMgr::GetInst().CheckIsReadLoadServerJson());
    engine::Log::Info(std::string("isReadLocalSJson :") + (isReadLocalSJson_ ? "True" : "False"));
    // The package's own archive needs no signature; what a server serves is taken only signed by
    // the package's key, when it has one.
    const UpdatePaths paths = update ? update->Paths() : UpdatePaths::FromApplication();
    // Read before the first file as well: Fetch asks for a signature only when this key is set.
    packageKey_ = UpdateSignatures::PackageKey(paths.builtInFolder + "/" + paths.platform);
    if (!packageKey_ && !isReadLocalSJson_)
        engine::Log::Warning("[Launcher]the package holds no key (" + std::string(UpdateFiles::FileListKey) +
                             "): the launcher files are taken unsigned");

    auto package = DownloadConfigFile(kPackage, false);
    co_await package;
    PackageConfig packages;
    if (!packages.Parse(JsonConfigBase::Kind::ValueList, GetDownloadResult().second)) {
        engine::Log::Error("Failed to load package config!");
        co_return;
    }
    const auto* entry = packages.FindPackage(engine::Application::Get().identifier);
    // A package that is not listed adds 0. With suffix 2, channel 10 and package id 3 the number
    // is 2 * 100 + 10 + 3 = 213; unlisted it would be 210.
    Client::ChannelToLocateGroup = Client::groupSuffix * 100 + Client::Channel() + (entry ? entry->id : 0);

    auto packageConfig = DownloadConfigFile(kPackageConfig, false);
    co_await packageConfig;
    ServerUrlConfig& serverUrls = ServerUrlConfig::Instance();
    if (!serverUrls.Parse(JsonConfigBase::Kind::ValueList, GetDownloadResult().second)) {
        engine::Log::Error("Failed to load package_config!");
        co_return;
    }
    // The product file is optional: without a matching entry the step is left out and loading goes
    // on. Once an entry exists, its file has to parse.
    if (const auto* product = serverUrls.FindServerUrl()) {
        auto goods = DownloadProductConfig(product->surl, false);
        co_await goods;
        if (!GoodsConfig::Instance().Parse(JsonConfigBase::Kind::TextMap, GetDownloadResult().second)) {
            engine::Log::Error("Failed to load product config!");
            co_return;
        }
    }

    auto groupFile = DownloadConfigFile(kGroup, false);
    co_await groupFile;
    ChannelConfig channels;
    if (!channels.Parse(JsonConfigBase::Kind::ValueList, GetDownloadResult().second)) {
        engine::Log::Error("Failed to load group config!");
        co_return;
    }
    const std::string channel = std::to_string(Client::ChannelToLocateGroup);
    engine::Log::Info(
        engine::Format("FindGroup:Url[{0}],Version[{1}],Channel[{2}]", {urls, Client::Version, channel}));
    const auto* group = channels.FindGroup(Client::Version, Client::ChannelToLocateGroup);
    if (!group) {
        // This box has no callback and the routine does not wait for it; the stage ends here, and
        // loadOk_ tells the caller.
        ShowOk(engine::Format(LauncherText(101), {urls, Client::Version, channel}), nullptr);
        engine::Log::Error(
            engine::Format("Failed to location group! Url[{0}],Client.version[{1}],Channel[{2}]",
                           {urls, Client::Version, channel}));
        loadOk_ = false;
        co_return;
    }
    // Copied, because the pointer leads into channels, which dies with this routine. The copy also
    // lets the review switch below change the folder without touching the parsed data.
    group_ = *group;

    if (useGlobalVarsConfig.value_or(SDKReviewState::UseGlobalVarsConfig())) {
        engine::Log::Info("开始下载：GloablVarsConfig.json");
        auto globals = DownloadConfigFile(kGlobalVars, false);
        co_await globals;
        GlobalConfigMgr& globalVars = GlobalConfigMgr::Instance();
        if (!globalVars.Parse(JsonConfigBase::Kind::ValueMap, GetDownloadResult().second)) {
            engine::Log::Error("Failed to load GlobalConfig config!");
            co_return;
        }
        // isReview is read after this wait, because before the check is done it would not yet hold
        // the answer.
        engine::WaitUntil reviewChecked([] { return SDKReviewState::isReviewChecked; });
        co_await reviewChecked;
        if (SDKReviewState::isReview) {
            // A build under review reads its group's files from the folder its channel switches to.
            const auto [match, folder] = globalVars.MatchReviewSwitch(Client::Channel());
            if (match) {
                // Has to happen before LoadServerList: Folder() returns this value from here on,
                // so the server list, notice, debug and web files all come from the switched
                // folder. Without a match the group's own folder stays.
                group_->group = folder;
                engine::Log::Info("匹配到过审切换：" + folder);
            }
        }
    }

    auto serverList = LoadServerList();
    co_await serverList;
    auto notice = DownloadConfigFile(Folder() + "/" + kNotice, false);
    co_await notice;
    if (!NoticeConfig::Instance().ParseText(GetDownloadResult().second))
        engine::Log::Error("Failed to load server notice list config!");
    auto debug = DownloadConfigFile(Folder() + "/" + kDebug, false);
    co_await debug;
    if (!DebugConfig().Parse(JsonConfigBase::Kind::Object, GetDownloadResult().second))
        engine::Log::Error("Failed to load server debug config!");
    auto web = DownloadConfigFile(Folder() + "/" + kWebConfig, false);
    co_await web;
    if (!WebConfig().Parse(JsonConfigBase::Kind::Object, GetDownloadResult().second))
        engine::Log::Error("Failed to load web config!");
    engine::Log::Info("===>Get group files complete<===");
    // The early returns above do not get here. The four files of the group may have failed to
    // parse and still count as loaded.
    loadOk_ = true;
}

// Picks one of four ways: review mode, a client exactly at the highest version, one within the
// allowed range, or any other, which is told to update. With a maximum of 1.5.0, a 1.5.0 client
// patches without fetching the client version file, while a 1.6.0 client is sent to the forced
// update.
engine::Routine LauncherConfigLoader::CheckClientVersion() {
    ResourceUpdateModule* module = ResourceUpdateModule::GetInst();
    const ServerListConfig& list = ServerListConfig::Instance();
    const std::string urls = fileServerUrl.value_or(Client::FileServerUrl().value_or(""));
    engine::Log::Info(engine::Format(
        "ClientVer({0})[{1}],ServerMinVer[{2}],ServerMaxVer[{3}],FileServerUrl[{4}]",
        {ClientVersionTypeName(module ? module->GetClientVersionType() : ClientVersionType::None),
         Client::Version, list.GetMinVersion().value_or(""), list.GetMaxVersion().value_or(""), urls}));
    // Decided before any version is compared, so a build in review is never sent to the forced
    // update, whatever limits the list holds.
    if (ResourceUpdateModule::ReviewMode) {
        auto patch = DownloadPatchFiles(Folder(), false);
        co_await patch;
        engine::Log::Info("ReviewMode跳过资源更新");
        co_return;
    }
    const bool above = list.IsAboveMaxVersion(Client::Version);
    // At least the maximum but not above it means equal to it. A mini client is kept out of this
    // branch and goes on to the range test below.
    const bool atMax = list.IsAtLeastMaxVersion(Client::Version) && !above;
    if (atMax && !ResourceUpdateModule::IsMiniClient()) {
        auto patch = DownloadPatchFiles(Folder(), false);
        co_await patch;
    } else if (!above && list.IsVersionInRange(Client::Version)) {
        auto patch = DownloadPatchFiles(Folder(), true);
        co_await patch;
    } else {
        // This path does not pass through CheckCloseServerNotice, so a value left from an earlier
        // attempt has to be cleared here.
        closeServerNoticeShown_ = false;
        std::string store;
        if (group_) {
            // The same combined number that selected the group also selects the store address.
            // Without an entry or an address store stays empty, and pressing the notice's button
            // opens nothing.
            auto it = group_->channels.find(Client::ChannelToLocateGroup);
            if (it != group_->channels.end() && !it->second.urls.empty()) store = it->second.urls.front();
        }
        auto force = ShowForceUpdate(store);
        co_await force;
    }
}

void LauncherConfigLoader::SetPatchDownloadUrl(const std::string& groupFolder) {
    const std::string urls = fileServerUrl.value_or(Client::FileServerUrl().value_or(""));
    const std::string patchUrl =
        PatchUrlFor(ServerListConfig::Instance().GetPatchUrl(), SplitUrls(urls), groupFolder);
    // Without a module the address is worked out and logged but kept nowhere.
    if (ResourceUpdateModule* module = ResourceUpdateModule::GetInst()) module->SetUrl(patchUrl);
    engine::Log::Warning("[ResUpdate]SetPatchDownloadUrl:" + patchUrl);
}

// Returns true when patching may go on. Otherwise the notice is on screen and the caller ends its
// stage; pressing the notice's button starts the connection again through the module.
bool LauncherConfigLoader::CheckCloseServerNotice() {
    ResourceUpdateModule* module = ResourceUpdateModule::GetInst();
    const std::string persistent =
        module ? module->Paths().persistentPath : engine::Application::Get().persistentDataPath;
    if (SkipCloseServerNotice(persistent)) {
        closeServerNoticeShown_ = false;
        return true;
    }
    NoticeConfig::Instance().ShowNoticeUI(
        NoticeInfoType::CloseServerNotice,
        [](engine::SceneObject*) {
            NoticeConfig::Instance().CloseNoticeUI();
            // The module is looked up again at the press, because it may be gone by then.
            if (auto* m = ResourceUpdateModule::GetInst()) m->ReConnectServerAndDownload();
        },
        "", "", false);
    closeServerNoticeShown_ = true;
    return false;
}

// Runs the patch stage to its end. Afterwards patchFailed_ tells of a missing address or a failed
// file list; a stop at the close-server notice leaves it false and shows in
// closeServerNoticeShown_ instead.
engine::Routine LauncherConfigLoader::DownloadPatchFiles(std::string groupFolder,
                                                         bool withClientVersionFile) {
    ResourceUpdateModule* module = ResourceUpdateModule::GetInst();
    patchFailed_ = false;
    // Comes before the test of Url(), which reads back what was set here.
    SetPatchDownloadUrl(groupFolder);
    if (module->Url().empty()) {
        // Nothing can be fetched: the stage fails visibly instead of waiting for ever.
        engine::Log::Error("[ResUpdate]no patch address");
        patchFailed_ = true;
        ShowOk(engine::Format(LauncherText(105), {std::string(UpdateFiles::FileList)}), nullptr);
        co_return;
    }
    if (!CheckCloseServerNotice()) co_return;
    engine::Log::Warning("DownloadPatchFiles Continue");
    if (withClientVersionFile) {
        engine::Log::Warning("[ResUpdate] TryDownloadClientVersionFile");
        // The client version file is waited for before the bundle check starts, so the two
        // downloads do not overlap.
        module->TryDownloadClientVersionFile();
        engine::WaitUntil fetched([module] { return module->isClientFileDown(); });
        co_await fetched;
        engine::Log::Warning("[ResUpdate] DownloadClientVersionFile OK");
    }
    module->StartCheckABFile();
    // Both outcomes have to end the wait: with isDown() alone, a file list that failed would hold
    // the start for ever.
    engine::WaitUntil loaded([module] { return module->isDown() || module->FileListFailed(); });
    co_await loaded;
    if (module->FileListFailed()) patchFailed_ = true;
}

// Ends the start for a client whose version is not accepted. The url is taken by value and copied
// into the callback, which can run long after this call.
engine::Routine LauncherConfigLoader::ShowForceUpdate(std::string url) {
    ResourceUpdateModule* module = ResourceUpdateModule::GetInst();
    module->ChangeUIState(StateNumber(ResUpdateState::Notice));
    forceUpdateShown_ = true;
    NoticeConfig& notices = NoticeConfig::Instance();
    if (notices.CheckNoticeExist(NoticeInfoType::ForceUpdateNotice)) {
        notices.ShowNoticeUI(
            NoticeInfoType::ForceUpdateNotice,
            [url](engine::SceneObject*) {
                if (!url.empty()) OpenWebUrl(url);
            },
            "", url, false);
    }
    // Nothing on this path starts a download, so the routine stays here and the start does not go
    // on with the old client.
    engine::WaitUntil never([module] { return module->isDown(); });
    co_await never;
}

engine::Routine LauncherConfigLoader::RecheckResourcesUpdate() {
    engine::Log::Info("[Launcher]Recheck resources update.");
    // Set first, so that each early return below counts as passed. The flag turns false only when
    // bundles turn out to need an update.
    recheckPassed_ = true;
    // A client that did not start through the resource update (a script drives it) read no
    // launcher configuration: there is nothing to check again.
    if (!downloader_ && !isReadLocalSJson_) {
        engine::Log::Warning("[Launcher]no launcher configuration was read; nothing to check again");
        co_return;
    }
    // Fetched anew, because the version limits may have changed since the start; the test below
    // works on the fresh values.
    auto serverList = LoadServerList();
    co_await serverList;
    ResourceUpdateModule* module = ResourceUpdateModule::GetInst();
    // A client at or above the highest version, a build in review and a run without update checks
    // have nothing to compare.
    if (ServerListConfig::Instance().IsAtLeastMaxVersion(Client::Version) ||
        ResourceUpdateModule::ReviewMode || !ResourceUpdateModule::NeedCheckUpdate())
        co_return;
    // The update module is gone once the game was entered: no bundle list to hold against.
    if (!module) co_return;
    // The steps build on each other: the list must have arrived before it is read, and it must be
    // read before the local bundles are compared with it. The wait also ends when the list fails,
    // so the routine cannot hang on it.
    module->TryDownloadFileTxt(true);
    engine::WaitUntil listed([module] { return module->IsFileListMd5Ok() || module->FileListFailed(); });
    co_await listed;
    module->ReadFileListJsonVerify();
    module->ChangeClientVersion2ServerNew();
    module->CheckLocalPathABFileList();
    co_await engine::NextFrame();
    // Any bundle left in this list means the server's files changed after the first check, or
    // local ones no longer match, and the caller has to go back to updating.
    if (!module->NeedUpdateABFileList().Empty()) {
        recheckPassed_ = false;
        engine::Log::Warning("[Launcher]二次检查资源更新未通过，返回启动位置更新资源！！");
    }
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kLauncherConfigLoaderRegistered =
    engine::StaticState::Register("LauncherConfigLoader", [] { LauncherConfigLoader::ResetInstance(); });
}  // namespace
