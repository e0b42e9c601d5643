/*
 * Brings the cached asset bundles up to the server's file list at launch and decides for each
 * bundle whether it is read from the package or from the data folder. StartUpdate settles the
 * version type and hands over to the panel; CheckAndDownload then gets the file list, classifies
 * the files, downloads what changed through PatchDownload and makes the pending manifest and
 * client.json current last. The routines signal each other through member flags such as
 * isFileListMd5Ok_, fileListFailed_ and isContinueDownloadABFile_, so a flag has to be cleared
 * before the work that sets it is started. The patch address must be known before the list can be
 * fetched, and the list must be in before files are classified. The verify list records which
 * cached files have been checked, and has to be cleared together with the files it describes.
 */
#include "resources/update/ResourceUpdateModule.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "config/json/Client.h"
#include "config/json/VersionCompare.h"
#include "config/localisation/LanguageMgr.h"
#include "engine/app/Application.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/io/Files.h"
#include "engine/io/Md5.h"
#include "engine/io/ZipReader.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/web/WebService.h"
#include "engine/world/Runtime.h"
#include "net/Net.h"
#include "net/NetUtil.h"
#include "net/http/HttpDownloader.h"
#include "net/sdk/SDKManager.h"
#include "resources/ResourcesPorts.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/facade/ResourceManager.h"
#include "resources/update/BundleFetcher.h"
#include "resources/update/FileListFormat.h"
#include "resources/update/LocalDigests.h"
#include "resources/update/UpdateBoxes.h"
#include "resources/update/UpdateFiles.h"
#include "resources/update/UpdateSignatures.h"
#include "shell/BundlePlatformPaths.h"
#include "shell/LuaHelper.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/game/GameManager.h"
#include "shell/notice/NoticeConfig.h"

namespace files = engine::files;

namespace {

// The facade starts the bundle system again at its next LoadResource.
void ForgetResourceStartUp() {
    // Does nothing without a runtime or a facade, so it can also be called while either is
    // missing.
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    if (auto* facade = runtime ? runtime->FindFirst<ClientFramework::ResourceManager>() : nullptr) {
        facade->ResourceLoadOk = false;
        facade->ResourceLoading = false;
    }
}

// Prefs key of the built-in list's MD5 text seen at the last start. Renaming it would make an
// existing installation look new and clear its cache.
constexpr const char* kNewSetupKey = "NewSetupCheckStringKeyStr";
// Prefs key whose value above 0 marks a mini client; a missing key reads as 0.
constexpr const char* kMiniClientKey = "ThisisMiniClient";
constexpr const char* kVersionCodeKey = "VersionCodeOrBuildNumber";

using update_boxes::LauncherText;
using update_boxes::ShowOk;

// True for the two types that take their files from the server. They make CheckAndDownload fetch
// the list anew and let the platform manifest be replaced.
bool ServerUpdate(ClientVersionType type) {
    return type == ClientVersionType::SPathToServerNew || type == ClientVersionType::DPathToServerNew;
}

}  // namespace

// cacheRoot ends with a slash and builtInFolder is taken as the application gives it. The platform
// name is both a folder name and a part of the download addresses, so it needs a value even when
// none is reported.
UpdatePaths UpdatePaths::FromApplication() {
    const engine::Application& app = engine::Application::Get();
    UpdatePaths p;
    p.builtInFolder = app.streamingAssetsPath;
    p.persistentPath = app.persistentDataPath;
    p.cacheRoot = app.persistentDataPath + "/kelvoprj/";
    p.platform = BundlePlatformPaths::PlatformFolderName().value_or("Android");
    return p;
}

// Logs at most once a second, and not in the first second after the start; returns whether a line
// was written. The speed is the average since the start, not since the last line: 5242880 bytes
// after 2500 ms are 5120 KB in 2.5 s, logged as 2048 KB/s.
bool DownloadProgressLog::Update(int64_t bytes, uint64_t nowMs) {
    if (lastMs_ && nowMs - *lastMs_ < 1000) return false;
    if (!lastMs_ && nowMs - startMs_ < 1000) return false;
    lastMs_ = nowMs;
    const double seconds = std::max<double>(1e-3, static_cast<double>(nowMs - startMs_) / 1000.0);
    const int64_t speed = static_cast<int64_t>(static_cast<double>(bytes) / 1024.0 / seconds);
    engine::Log::Info("[ResourceUpdate]download " + std::to_string(bytes) + "/" + std::to_string(total_) +
                      " bytes, " + std::to_string(speed) + " KB/s");
    return true;
}

ResourceUpdateModule::ResourceUpdateModule()
    : paths_(UpdatePaths::FromApplication()), languageVariant_(LanguageMgr::Instance().Variant()) {
    // The newest module is the one ReadPathFor asks. The destructor and OnDestroy clear the
    // pointer only when it still names their own module, so an old module going away does not
    // unseat its successor.
    instance_ = this;
    // The verify list's file lies under the data folder, so paths_ must be set before this.
    verify_ = std::make_unique<VerifyList>(DPath_Url() + FilesTextVerifyNamePath());
}

ResourceUpdateModule::~ResourceUpdateModule() {
    if (instance_ == this) instance_ = nullptr;
}

// Puts back state that outlives a single module. With lastReadPaths_ gone, ReadPathFor answers
// none while no module exists.
void ResourceUpdateModule::ResetClassState() {
    lastReadPaths_.reset();
    ReviewMode = false;
    UnzipCount = 0;
    HasPendingManifest = false;
    firstLoginSceneLoad_ = true;
}

// The verify list is made anew because its path follows from the paths, and what the old object
// held goes with it. Call it before StartUpdate and not during a download, which keeps a raw
// pointer to the list.
void ResourceUpdateModule::Configure(UpdatePaths paths) {
    paths_ = std::move(paths);
    verify_ = std::make_unique<VerifyList>(DPath_Url() + FilesTextVerifyNamePath());
}

engine::Routine ResourceUpdateModule::LoadLoginScene() {
    engine::SceneManager* scenes = engine::SceneManager::CurrentOrNull();
    // A missing scene ends only this routine; the update runs in parallel and does not depend on
    // it.
    if (!scenes || !scenes->CanLoad(kLoginScene)) {
        engine::Log::Warning(std::string("[ResourceUpdate]no scene ") + kLoginScene + " to open");
        co_return;
    }
    if (firstLoginSceneLoad_) {
        // Cleared before the wait, so that a module started while the scene is still loading takes
        // the other branch.
        firstLoginSceneLoad_ = false;
        std::shared_ptr<engine::SceneLoadOp> load = scenes->LoadSceneAsync(kLoginScene);
        // The lambda shares ownership of the load, which keeps it alive during the wait. A null
        // load ends the wait at once.
        engine::WaitUntil loaded([load] { return !load || load->IsDone(); });
        co_await loaded;
    } else {
        scenes->LoadScene(kLoginScene);
    }
    co_await engine::NextFrame();
}

// Relative to the platform folder, with forward slashes, because it is used both as a file path
// and as the end of a download address.
std::string ResourceUpdateModule::m_sClientVersionABName() {
    return "lua/" + AssetBundleModule::GetABFileName("lua", "lua_config_client", ".bndl");
}

std::shared_ptr<engine::BundleManifest> ResourceUpdateModule::LoadManifestFromBundle(
    const std::string& folder, const std::string& name) {
    // The name is appended directly, so folder must end with a slash. A bundle that does not open
    // gives null without a log line here; the callers log it with their own path.
    engine::AssetBundle* bundle = engine::AssetBundle::OpenFile(folder + name);
    if (!bundle) return nullptr;
    auto manifest = std::dynamic_pointer_cast<engine::BundleManifest>(
        bundle->LoadAsset(engine::BundleManifest::kAssetName, engine::AssetKind::Manifest));
    // The manifest is held by its own shared pointer and is returned after the bundle has been
    // unloaded.
    bundle->Unload(false);
    if (!manifest) engine::Log::Error("Read local AssetBundleManifest Fail!," + folder);
    return manifest;
}

bool ResourceUpdateModule::LoadDPathABManifestFile() {
    // A failed load also replaces the member, so an earlier manifest does not stay in use after
    // false is returned.
    dPathManifest_ = LoadManifestFromBundle(DPath_Url_WithPlatformNameWithBackSlant(), paths_.platform);
    if (!dPathManifest_) {
        engine::Log::Error("DPath LocalManifestFile[" + DPath_Url_WithPlatformNameWithBackSlant() +
                           paths_.platform + "] can't find:");
        return false;
    }
    return true;
}

void ResourceUpdateModule::OnCreate() {
    // The channel SDK starts with the update, so its answers can arrive before the login asks.
    SDKManager::GetInstance().InitSDK();
}

void ResourceUpdateModule::OnStart() {
    // With manual start neither the login scene nor the update begins here; the caller starts them
    // itself.
    if (manualStart_) return;
    // The module outlives the scene change to the login scene it starts.
    engine::Runtime::Current().KeepAcrossScenes(Owner());
    StartRoutine(LoadLoginScene());
    // With a panel already set, or no source that could make one, the update starts at once. The
    // forwarding methods accept a missing panel.
    if (panel_ || !shell::Port<ResUpdatePanelSource>::Installed()) {
        StartUpdate();
        return;
    }
    // The panel may arrive after the module has been destroyed. The handle then gives null and
    // nothing starts, where a captured this would dangle.
    engine::Handle<ResourceUpdateModule> self(this);
    shell::Port<ResUpdatePanelSource>::Get().Create([self](std::shared_ptr<ResUpdatePanel> panel) {
        ResourceUpdateModule* module = self.Get();
        if (!module) return;
        if (!panel) engine::Log::Error("[ResourceUpdate]the resource-update panel could not be created");
        // A panel that could not be made is passed on as null, so the local checks in StartUpdate
        // still run.
        module->SetPanel(std::move(panel));
        module->StartUpdate();
    });
}

void ResourceUpdateModule::StartUpdate() {
    // What an earlier run was writing when it died (killed, or out of disk) is never read again.
    files::RemoveStaleTemporaries(DPath_Url());
    // Must come before InitClientVersion, which would otherwise read the client.json left by
    // another package and treat that package's cache as current.
    if (CheckIsNewSetup()) DeleteLocalCache();
    InitClientVersion();
    Client::ChannelToLocateGroup = Client::Channel();
    // Only a full package that runs on its built-in files loads the package's manifest and seeds
    // the verify list from the package's file list.
    if (!IsMiniClient() && clientVersionType_ == ClientVersionType::SPathNew) {
        const std::string folder = SPath_Url() + paths_.platform + "/";
        sPathManifest_ = LoadManifestFromBundle(folder, paths_.platform);
        if (!sPathManifest_)
            engine::Log::Error("SPath LocalManifestFile[" + folder + paths_.platform + "] can't find:");
        CopyFilsTextToFilesTextVerity(false, true);
    }
    // From here the panel drives the update; without one, nothing further is started by this
    // method.
    if (panel_) panel_->StartConnectServer();
}

void ResourceUpdateModule::OnDestroy() {
    // The records not yet written go to disk before the module disappears.
    if (verify_) verify_->Flush();
    // Bundles are still loaded after the update module is gone. ReadPathFor then answers from this
    // copy of the classification and paths, which is stored before instance_ is cleared so that
    // there is no gap between the two.
    auto kept = std::make_shared<ReadPaths>();
    kept->loadFromSPath = loadFromSPath_;
    kept->loadFromDPath = loadFromDPath_;
    kept->type = clientVersionType_;
    kept->platform = paths_.platform;
    kept->sPathUrl = SPath_Url();
    kept->dPathUrl = DPath_Url();
    lastReadPaths_ = std::move(kept);
    if (instance_ == this) instance_ = nullptr;
    // The module's object goes with it, also when only the module was destroyed.
    if (engine::SceneObject* owner = &Owner(); owner->GetName() == kObjectName)
        engine::Runtime::Current().Destroy(owner);
}

// Joins without checking the name, so it is meant for the fixed names of this code. Names that
// come from the server's list go through CachePath.
std::string ResourceUpdateModule::PlatformFile(std::string_view name) const {
    return DPath_Url_WithPlatformNameWithBackSlant() + std::string(name);
}

// None means the name was refused; callers then leave the file out instead of reading or writing
// it.
std::optional<std::string> ResourceUpdateModule::CachePath(std::string_view name) const {
    return files::JoinInsideStrict(DPath_Url_WithPlatformName(), name);
}

void ResourceUpdateModule::SetClientVersionType(ClientVersionType type) {
    clientVersionType_ = type;
    engine::Log::Info(std::string("[ResourceUpdate] ClientVersionType ==> ") + ClientVersionTypeName(type));
}

void ResourceUpdateModule::ChangeClientVersion2ServerNew() {
    // A type that already points to the server, or None, stays as it is, so calling this twice has
    // the same effect as calling it once.
    if (clientVersionType_ == ClientVersionType::DPathNew)
        SetClientVersionType(ClientVersionType::DPathToServerNew);
    else if (clientVersionType_ == ClientVersionType::SPathNew)
        SetClientVersionType(ClientVersionType::SPathToServerNew);
}

bool ResourceUpdateModule::IsMiniClient() {
    return engine::Prefs::Get().GetInt(kMiniClientKey, 0) > 0;
}

void ResourceUpdateModule::SetIsMiniClient(bool mini) {
    // False removes the key instead of writing 0; IsMiniClient reads both the same way.
    if (mini)
        engine::Prefs::Get().SetInt(kMiniClientKey, 1);
    else
        engine::Prefs::Get().DeleteKey(kMiniClientKey);
    engine::Log::Info(std::string("Set IsMiniClient -> ") + (mini ? "True" : "False"));
}

// ---- start-up ----

bool ResourceUpdateModule::CheckIsNewSetup() {
    // Compares the built-in list's MD5 text with the one kept from the last start. A first run has
    // nothing saved and counts as new, as does a package whose contents changed.
    auto& prefs = engine::Prefs::Get();
    const std::string saved = prefs.GetString(kNewSetupKey, "");
    // The built-in list's MD5 file names the package's contents.
    const std::string current = BuiltInListText(UpdateFiles::FileListMd5);
    engine::Log::Info(engine::Format(
        "[CheckIsNewSetup] CheckNewSetupCheckStringKeyStr:{0},SavedNewSetupCheckStringKeyStr:{1}",
        {current, saved}));
    if (!saved.empty() && saved == current) return false;
    // Saved at once, so a second call for the same package returns false. A caller that gets true
    // must clear the cache itself.
    prefs.SetString(kNewSetupKey, current);
    isNewSetup_ = true;
    return true;
}

void ResourceUpdateModule::DeleteLocalCache() {
    engine::Log::Warning("DeleteLocalCache:" + DPath_Url_WithPlatformName());
    // Files, verify records, notice version and prefs go together: a record that outlived its file
    // would vouch for a file no longer there. The key of CheckIsNewSetup stays, so this clearing
    // does not cause another at the next start.
    files::DeleteFilesIn(DPath_Url_WithPlatformName());
    verify_->Clear();
    GameNoticeInfo::NoticeConfig::ClearNoticeVersion();
    engine::Prefs::Get().DeleteKey(kVersionCodeKey);
    engine::Prefs::Get().DeleteKey(kMiniClientKey);
}

std::pair<bool, std::string> ResourceUpdateModule::LoadVersionFileFromABFile(bool fromBuiltIn) {
    // Reads client.json out of the client-version bundle of the package or of the data folder. The
    // second value is the version only when the first is true; every failure gives an empty
    // string.
    const std::string folder = fromBuiltIn ? SPath_Url() + paths_.platform : DPath_Url_WithPlatformName();
    engine::AssetBundle* bundle = engine::AssetBundle::OpenFile(folder + "/" + m_sClientVersionABName());
    if (!bundle) {
        engine::Log::Error("[ResourceUpdate]ReadABFile error: [" + m_sClientVersionABName() + "]");
        return {false, {}};
    }
    std::string text;
    if (auto asset = bundle->LoadAsset<engine::TextAsset>(UpdateFiles::ClientJsonAsset))
        text = asset->Text();
    else
        engine::Log::Error("ReadClientJsonFromABFile_String Error");
    // The text has been copied into a local string by now, so unloading the bundle does not affect
    // it.
    bundle->Unload(false);
    auto version = FileListFormat::ClientVersionOf(text);
    if (!version) return {false, {}};
    return {true, *version};
}

std::pair<bool, std::string> ResourceUpdateModule::LoadVersionFileFromCacheJsonFile() {
    // A missing folder is created on the way and counts as no cached version. Nothing is logged
    // for a missing client.json, which is what an installation that has never updated looks like.
    if (!files::FolderExists(DPath_Url_WithPlatformName())) {
        files::CreateFolders(DPath_Url_WithPlatformName());
        return {false, {}};
    }
    const std::string path = PlatformFile(UpdateFiles::ClientJson);
    if (!files::Exists(path)) return {false, {}};
    auto text = files::ReadText(path);
    if (!text) return {false, {}};
    auto version = FileListFormat::ClientVersionOf(*text);
    if (!version) return {false, {}};
    return {true, *version};
}

// Chooses where files are read from. A cached client.json with a file list that passes its MD5
// check gives DPathNew; the same client.json with a list that fails gives DPathToServerNew, which
// makes the update fetch the list again; without a cached client.json the type becomes SPathNew
// with the package's version.
void ResourceUpdateModule::InitClientVersion() {
    files::CreateFolders(DPath_Url_WithPlatformName());
    auto built = LoadVersionFileFromABFile(true);
    if (!built.first) {
        ShowOk("<color=red>SPath lua_config_client.bndl can't find</color>", nullptr);
        // Without the package's own client-version bundle neither a type nor a version is chosen,
        // and the built-in list is not loaded.
        return;
    }
    builtIn_ = LoadBuiltInFileList();
    auto cached = LoadVersionFileFromCacheJsonFile();
    if (cached.first) {
        // May ask for a new download, but at start the patch address is normally still unset, and
        // then this only checks the files on disk.
        TryCheckFileTxt(true);
        if (isFileListMd5Ok_) {
            LoadServerFileList();
            SetClientVersionType(ClientVersionType::DPathNew);
        } else {
            engine::Log::Error("[ResourceUpdate]FileList MD5校验不一致");
            SetClientVersionType(ClientVersionType::DPathToServerNew);
        }
        // The cached version is taken even when the list failed its check; the type set above is
        // what sends the update to the server.
        Client::SetClientVersion(cached.second);
        SetIsMiniClient(false);
    } else {
        // Checks without fetching. A valid list that an unfinished update left behind is still
        // loaded, though no client.json goes with it.
        TryCheckFileTxt(false);
        if (isFileListMd5Ok_) LoadServerFileList();
        engine::Log::Warning(std::string("IsMiniClient = ") + (IsMiniClient() ? "True" : "False"));
    }
    // Reached with None when no cached version decided the type; one that was set already is kept.
    if (clientVersionType_ == ClientVersionType::None) {
        SetClientVersionType(ClientVersionType::SPathNew);
        Client::SetClientVersion(built.second);
    }
}

// ---- the file list ----

bool ResourceUpdateModule::ExistsDPathFileList() const {
    // Looks only for the file; whether it is the right list is decided by the MD5 checks.
    return files::Exists(PlatformFile(UpdateFiles::FileList));
}

void ResourceUpdateModule::TryDownloadFileTxt(bool resetAttempts) {
    // The flags are cleared before the routine starts. CheckAndDownload waits for isFileListMd5Ok_
    // or fileListFailed_, and a value left from an earlier fetch would end that wait at once.
    downloadFileTxtOk_ = false;
    md5FileDownloaded_ = false;
    isFileListMd5Ok_ = false;
    fileListFailed_ = false;
    if (resetAttempts) checkAttempts_ = 0;
    StartRoutine(DoDownloadFileTxt());
}

engine::Routine ResourceUpdateModule::DownloadAndWriteToFile(std::shared_ptr<HttpDownloader> downloader,
                                                             std::string file,
                                                             std::function<void(std::string)> onComplete) {
    // Ends only when the file has arrived and been handed to onComplete: each failure shows a box,
    // and OK starts another try. The arguments are taken by value because the routine goes on
    // after the call that created it has returned.
    for (;;) {
        auto download = downloader->Download(file);
        co_await download;
        // A download without an error text but also without data counts as failed.
        if (downloader->Error().empty() && downloader->Data()) {
            onComplete(*downloader->Data());
            co_return;
        }
        engine::Log::Warning("[DownloadAndWriteToFile]" + file + "," + downloader->Error());
        // Shared with the box, which may still be answered after this routine has been stopped; a
        // plain local would be gone by then.
        auto retry = std::make_shared<bool>(false);
        ShowRetryBox(file, [retry] { *retry = true; });
        engine::WaitUntil wait([retry] { return *retry; });
        co_await wait;
    }
}

void ResourceUpdateModule::ShowRetryBox(const std::string& file, std::function<void()> onOk) {
    // A null onOk only shows the message and retries nothing.
    ShowOk(engine::Format(LauncherText(105), {file}), std::move(onOk));
}

engine::Routine ResourceUpdateModule::DoDownloadFileTxt() {
    // Fetches the small MD5 file first and the list only when the cached one differs from it. A
    // new list has to match that MD5 and pass CheckFileListSignature before it is stored;
    // TryCheckFileTxt then confirms the stored file or starts another try.
    engine::Log::Info("DoDownloadFileTxt>>>,url:" + url_);
    const std::string md5File = "/" + paths_.platform + "/" + std::string(UpdateFiles::FileListMd5);
    if (url_.empty()) {
        // Without a patch address nothing can be fetched: the stage fails visibly instead of
        // leaving its caller waiting.
        engine::Log::Error("DoDownloadFileTxt Error: url is null");
        // This releases the wait in CheckAndDownload, which then ends without touching any bundle.
        fileListFailed_ = true;
        ShowRetryBox(md5File, nullptr);
        co_return;
    }
    downloader_ = std::make_shared<HttpDownloader>(std::vector<std::string>{url_});
    std::string md5Text;
    // The lambda writes to locals of this routine, which works because the routine waits for the
    // download right below instead of returning.
    auto md5 = DownloadAndWriteToFile(downloader_, md5File, [&](std::string bytes) {
        md5Text = std::move(bytes);
        md5FileDownloaded_ = true;
    });
    co_await md5;
    // Without a readable MD5 line the value is empty. No list matches that, so nothing is stored
    // and the check at the end tries again.
    serverMd5_ = FileListFormat::Md5Line(md5Text).value_or("");
    if (FileListMatchesServerMd5()) {
        // The cached list is the server's: only its MD5 file is refreshed.
        SaveBytesToFile(std::string(UpdateFiles::FileListMd5), md5Text);
        // Nothing is awaited between setting the flag and loading the list, so a routine waiting
        // for the flag finds server_ already filled.
        isFileListMd5Ok_ = true;
        engine::Log::Info("TryCheckFileTxt Ok ,need not download filelist");
        LoadServerFileList();
        co_return;
    }
    engine::Log::Info("TryCheckFileTxt fail ,need download filelist");
    std::string listText;
    auto list =
        DownloadAndWriteToFile(downloader_, "/" + paths_.platform + "/" + std::string(UpdateFiles::FileList),
                               [&](std::string bytes) { listText = std::move(bytes); });
    co_await list;
    // Stored only when it is the list its MD5 file names, the list first: a list and MD5 file that
    // do not belong together never both land in the cache.
    if (engine::Md5Hex(listText) == *serverMd5_) {
        // The MD5 file comes from the same server; only the package's key says whose list it is.
        std::string refused;
        // Both arguments are references to locals, so this routine has to await the check before
        // it ends.
        auto signedBy = CheckFileListSignature(listText, refused);
        co_await signedBy;
        if (!refused.empty()) {
            engine::Log::Error("[ResourceUpdate]" + std::string(UpdateFiles::FileList) +
                               " was not downloaded: " + refused + "; nothing of it is stored or used");
            // The client.json fetched with it for this list waits to become current: it goes with
            // the list, and OK fetches both again.
            files::DeleteFile(
                PlatformFile(std::string(UpdateFiles::ClientJson) + std::string(UpdateFiles::TheNewString)));
            // Neither isFileListMd5Ok_ nor fileListFailed_ is set on this path, so
            // CheckAndDownload keeps waiting behind the box and goes on once a later fetch
            // succeeds.
            ShowRetryBox("/" + paths_.platform + "/" + std::string(UpdateFiles::FileList), [this] {
                checkAttempts_ = 0;
                StartRoutine(FetchRefusedFileListAgain());
            });
            co_return;
        }
        // The signature first: the data folder never holds a list newer than the version it
        // remembers.
        if ((!fileListSignature_ ||
             SaveBytesToFile(std::string(UpdateFiles::FileListSignature), *fileListSignature_)) &&
            SaveBytesToFile(std::string(UpdateFiles::FileList), listText))
            SaveBytesToFile(std::string(UpdateFiles::FileListMd5), md5Text);
        // Reads the list back from the data folder, not from listText. If the list could not be
        // written, the check below sees the old file, finds that it does not match and starts
        // another try.
        LoadServerFileList();
    } else {
        engine::Log::Error("[ResourceUpdate]the downloaded FileList.json does not match its MD5 file: " +
                           engine::Md5Hex(listText) + " against " + *serverMd5_ + "; not stored");
        // Says only that the download has ended; whether the list counts is said by
        // isFileListMd5Ok_.
        downloadFileTxtOk_ = true;
    }
    co_await engine::NextFrame();
    // Sets isFileListMd5Ok_ when the stored list is the server's, otherwise fetches again until
    // the tries run out.
    TryCheckFileTxt(true);
}

engine::Routine ResourceUpdateModule::FetchRefusedFileListAgain() {
    // The refusal deleted the pending client.json. When one was fetched for this update it is
    // fetched again first, so that version and list come from the same state of the server.
    if (clientVersionFetched_) {
        // Still true from the first download; without clearing it the wait below would pass before
        // the new file has arrived.
        isClientFileDown_ = false;
        TryDownloadClientVersionFile();
        engine::WaitUntil fetched([this] { return isClientFileDown_; });
        co_await fetched;
    }
    auto list = DoDownloadFileTxt();
    co_await list;
}

engine::Routine ResourceUpdateModule::CheckFileListSignature(const std::string& listText,
                                                             std::string& refused) {
    // Reports through refused, which stays empty for a list that may be stored. The old signature
    // is dropped first, so a signature from an earlier try cannot be stored beside this list.
    fileListSignature_.reset();
    const std::optional<std::string> key = UpdateSignatures::PackageKey(SPath_Url() + paths_.platform);
    if (!key) {
        engine::Log::Warning("[ResourceUpdate]the package holds no key for the file list (" +
                             std::string(UpdateFiles::FileListKey) + "): the downloaded " +
                             std::string(UpdateFiles::FileList) + " is taken unsigned");
        co_return;
    }
    const std::string signatureFile =
        "/" + paths_.platform + "/" + std::string(UpdateFiles::FileListSignature);
    // One download without its own retry box. A failure becomes a refusal, and the box shown for
    // that fetches the list and its signature again together.
    auto fetch = downloader_->Download(signatureFile);
    co_await fetch;
    if (!downloader_->Error().empty() || !downloader_->Data()) {
        refused = "its signature " + signatureFile + " could not be fetched (" + downloader_->Error() + ")";
        co_return;
    }
    const std::string signature = *downloader_->Data();
    std::optional<std::string> version;
    // The name passed along includes the platform folder, so the signature has to be for this
    // platform's list and not just for some file of the same name.
    refused = UpdateSignatures::Refusal(paths_.platform + "/" + std::string(UpdateFiles::FileList), listText,
                                        signature, *key, &version);
    if (!refused.empty()) co_return;
    // The signature says which client version the list belongs to, so that a list of an older
    // version, validly signed once, cannot take the data folder back to it.
    const std::string held = HeldClientVersion();
    // With 1.4.0 held, a list signed for 1.3.9 compares below zero and is refused, while one for
    // 1.4.0 gives 0 and is accepted, so a list can be replaced within one version. When nothing is
    // held, "0" stands in.
    const std::optional<int> order =
        version ? VersionCompare::Compare(*version, held.empty() ? "0" : held, 3) : std::nullopt;
    if (!version)
        refused = "its signature names no client version";
    else if (!order)
        refused = "its signature names the client version \"" + *version + "\", which is no version";
    else if (*order < 0)
        refused = "it is signed for client version " + *version + ", older than " + held +
                  ", which the data folder holds";
    else
        fileListSignature_ = signature;
}

std::string ResourceUpdateModule::HeldClientVersion() {
    // Returns the highest version the data folder can vouch for: with 1.2.0 in the stored
    // signature and 1.3.0 in client.json the result is 1.3.0. It is empty when no source gives a
    // version.
    std::string held;
    auto consider = [&held](const std::string& version) {
        if (version.empty()) return;
        // A version that cannot be compared with the one found so far counts as lower and does not
        // replace it.
        if (held.empty() || VersionCompare::Compare(version, held, 3).value_or(-1) > 0) held = version;
    };
    // The list the data folder holds was signed for this version; the versions it took with it can
    // only be as high.
    consider(UpdateSignatures::StoredVersion(PlatformFile(UpdateFiles::FileListSignature)).value_or(""));
    auto cached = LoadVersionFileFromCacheJsonFile();
    // The package's own version counts only when the data folder has no client.json. A failed read
    // gives an empty string, which consider skips.
    consider(cached.first ? cached.second : LoadVersionFileFromABFile(true).second);
    return held;
}

bool ResourceUpdateModule::FileListMatchesServerMd5() {
    const std::string listPath = PlatformFile(UpdateFiles::FileList);
    if (!files::Exists(listPath)) return false;
    // Hashes the list itself instead of trusting the MD5 file stored beside it. A missing file, a
    // failed read or an empty server line all count as no match.
    auto calc = engine::FileMd5Hex(listPath);
    const std::string line = serverMd5_.value_or("");
    engine::Log::Info(
        engine::Format("ReadAndCheckFileListMD5: File=[{0}], Calc=[{1}]", {line, calc.value_or("")}));
    return calc && !line.empty() && *calc == line;
}

void ResourceUpdateModule::TryCheckFileTxt(bool retry) {
    // Only ever turns isFileListMd5Ok_ on, so callers clear it first when they need a fresh
    // answer. Before the server has answered, the list is checked against the MD5 file stored with
    // it; afterwards against the server's value.
    const std::string listPath = PlatformFile(UpdateFiles::FileList);
    const std::string md5Path = PlatformFile(UpdateFiles::FileListMd5);
    if (serverMd5_) {
        // Once the server has named its list, only that list is current.
        if (FileListMatchesServerMd5()) isFileListMd5Ok_ = true;
    } else if (files::Exists(listPath) && files::Exists(md5Path)) {
        if (FileListFormat::ReadAndCheckFileListMD5(listPath, md5Path)) isFileListMd5Ok_ = true;
    }
    if (isFileListMd5Ok_ || !retry) return;
    // Before the patch address is known (the check at start) the list is fetched later, by the
    // update once the version check has set the address.
    if (url_.empty()) return;
    // The first download is not counted here. With checkAttempts_ at 0, kMaxFileListChecks further
    // downloads follow it before the box appears.
    if (checkAttempts_ < kMaxFileListChecks) {
        ++checkAttempts_;
        downloadFileTxtOk_ = false;
        md5FileDownloaded_ = false;
        isFileListMd5Ok_ = false;
        StartRoutine(DoDownloadFileTxt());
        return;
    }
    ShowRetryBox("CheckFileTxtMD5Ok", [this] {
        downloadFileTxtOk_ = false;
        md5FileDownloaded_ = false;
        isFileListMd5Ok_ = false;
        // OK grants the full number of tries again.
        checkAttempts_ = 0;
        StartRoutine(DoDownloadFileTxt());
    });
}

void ResourceUpdateModule::LoadServerFileList() {
    auto text = files::ReadText(PlatformFile(UpdateFiles::FileList));
    if (text && !text->empty()) {
        // A missing, empty or unreadable list leaves server_ with what it held before.
        if (auto list = FileListFormat::Parse(*text)) server_ = std::move(*list);
    }
    downloadFileTxtOk_ = true;
}

// ---- the verify list and the classification ----

namespace {
// False while the bundle module does not exist or has no manifest yet.
bool BundleManifestLoaded() {
    AssetBundleModule* bundles = AssetBundleModule::GetInst();
    return bundles && bundles->AssetBundleManifestObject();
}
}  // namespace

std::string ResourceUpdateModule::GetDataReadPath(const std::string& name) const {
    return BundleClassification::GetDataReadPath(
        {loadFromSPath_, loadFromDPath_, clientVersionType_, BundleManifestLoaded(), paths_.platform,
         SPath_Url(), DPath_Url()},
        name);
}

// Static, so bundles can be located with or without a live module: the current one answers first,
// then the copy kept by OnDestroy, and none when there has been neither.
std::optional<std::string> ResourceUpdateModule::ReadPathFor(const std::string& name) {
    if (instance_) return instance_->GetDataReadPath(name);
    // Holding a copy of the pointer keeps the snapshot alive through the call. Whether the
    // manifest is loaded is asked now, not taken from the snapshot.
    if (const auto kept = lastReadPaths_) {
        return BundleClassification::GetDataReadPath(
            {kept->loadFromSPath, kept->loadFromDPath, kept->type, BundleManifestLoaded(), kept->platform,
             kept->sPathUrl, kept->dPathUrl},
            name);
    }
    return std::nullopt;
}

BundleLists ResourceUpdateModule::Lists() const {
    return BundleLists{server_, builtIn_, verify_->Records(), DPath_Url_WithPlatformName()};
}

void ResourceUpdateModule::ReadFileListJsonVerify() {
    builtIn_ = LoadBuiltInFileList();
    verify_->Load();
}

std::string ResourceUpdateModule::BuiltInListText(std::string_view plainName) const {
    // Gives the text of the list or of its MD5 file, and an empty string on failure. In an
    // enciphered package, a plainName other than the MD5 file's is taken to mean the list.
    const std::string folder = SPath_Url() + paths_.platform + "/";
    if (!Client::CheckFileIsEncryptor()) return files::ReadText(folder + std::string(plainName)).value_or("");
    // A package that stores its built-in files enciphered keeps the list and its MD5 file under
    // names of their own, as Base64 of the text cipher under the file key.
    const bool md5 = plainName == UpdateFiles::FileListMd5;
    const std::string path =
        folder +
        (md5 ? Client::GetEncryptorFileListMD5Name() : Client::GetEncryptorFileListName()).value_or("");
    engine::Log::Info(
        std::string(md5 ? "加密的FileList.json.md5文件路径:" : "加密后FileList.json的文件路径:") + path);
    const std::string text = files::ReadText(path).value_or("");
    if (text.empty()) return {};
    std::optional<std::string> plain = Client::DecryptorByString(text);
    if (!plain) engine::Log::Error("[ResourceUpdate]the enciphered built-in file does not decipher: " + path);
    return plain.value_or("");
}

ABFileList ResourceUpdateModule::LoadBuiltInFileList() const {
    if (!Client::CheckFileIsEncryptor())
        return FileListFormat::Load(SPath_Url() + paths_.platform + "/" + std::string(UpdateFiles::FileList))
            .value_or(ABFileList{});
    const std::string text = BuiltInListText(UpdateFiles::FileList);
    if (text.empty()) return {};
    // A list that cannot be parsed becomes an empty one, so the classification finds nothing in
    // the package instead of stopping.
    return FileListFormat::Parse(text).value_or(ABFileList{});
}

void ResourceUpdateModule::CopyFilsTextToFilesTextVerity(bool force, bool fromBuiltIn) {
    const std::string source = fromBuiltIn
                                   ? SPath_Url() + paths_.platform + "/" + std::string(UpdateFiles::FileList)
                                   : PlatformFile(UpdateFiles::FileList);
    files::CreateFolders(DPath_Url_WithPlatformName());
    // When the source list cannot be read the verify list stays unchanged.
    if (auto text = files::ReadText(source)) verify_->Seed(*text, force);
}

void ResourceUpdateModule::CheckLocalPathABFileList() {
    // Sorts the bundles into those read from the package, those read from the data folder and
    // those to download. It needs server_, builtIn_ and the version type to be settled.
    BundleClassification::LocalInputs in;
    in.clientVersionType = clientVersionType_;
    in.isMiniClient = IsMiniClient();
    in.reviewMode = ReviewMode;
    in.kind = BundleClassification::ChooseCheckKind(paths_.persistentPath, 0);
    in.platformName = paths_.platform;
    // An empty variant name would keep every name; none matches nothing.
    in.languageVariant = languageVariant_;
    in.languageVariantName = languageVariant_.empty() ? std::string(1, '\0') : languageVariant_;
    in.configVariantName = configVariant_.empty() ? std::string(1, '\0') : configVariant_;
    // Must run before Lists() is built: files adopted here have a verify record by then, so the
    // classification can count them as present.
    AdoptCheckedCachedFiles();
    auto result = BundleClassification::CheckLocalPathABFileList(Lists(), in);
    loadFromSPath_ = std::move(result.loadFromSPath);
    loadFromDPath_ = std::move(result.loadFromDPath);
    needUpdate_ = std::move(result.needUpdate);
}

size_t ResourceUpdateModule::AdoptCheckedCachedFiles() {
    // Saves downloads for cached files that lack a verify record, such as after the verify list
    // was lost: a file with the size and MD5 of the server's record gets its record back. With 10
    // candidates of which 7 match, 7 is returned and the other 3 are left to the classification.
    std::vector<const AssetBundleMD5*> records;
    std::vector<std::string> paths;
    for (const AssetBundleMD5& r : server_.Records()) {
        // The platform manifest has no verify record; PatchDownloadNames compares it by its own
        // MD5.
        if (r.name == paths_.platform || verify_->Records().Contains(r.name)) continue;
        auto path = CachePath(r.name);
        // Comparing sizes is cheap and spares a file of the wrong length from being read whole.
        if (!path || !files::Exists(*path) || files::Size(*path).value_or(-1) != r.size) continue;
        // Points into server_, which must not change until the loop below is done. Entry i of
        // records belongs to entry i of paths and md5s.
        records.push_back(&r);
        paths.push_back(*path);
    }
    if (paths.empty()) return 0;
    auto md5s = LocalDigests::FileMd5s(paths);
    size_t adopted = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        // A file that could not be read has no digest, which equals no MD5, so it is not adopted.
        if (md5s[i] != records[i]->MD5) continue;
        verify_->Record(records[i]->name, records[i]->size, records[i]->MD5, records[i]->assetsMD5);
        ++adopted;
    }
    // One write for all the adopted records.
    verify_->Flush();
    engine::Log::Info("[ResourceUpdate]cached files without a record: " + std::to_string(paths.size()) +
                      ", equal to the server's and recorded: " + std::to_string(adopted));
    return adopted;
}

void ResourceUpdateModule::CheckPatchABFileDiff() {
    // Works out the patch list and its size and either opens the gate isContinueDownloadABFile_,
    // on which CheckAndDownload waits, or leaves that to the player's answer to the update notice.
    isResetting_ = false;
    // The types that started from the package look for the manifest there, the others in the data
    // folder; the package's copy is accepted for both.
    const std::string manifestFolder = clientVersionType_ == ClientVersionType::SPathNew ||
                                               clientVersionType_ == ClientVersionType::SPathToServerNew
                                           ? SPath_Url() + paths_.platform
                                           : DPath_Url_WithPlatformName();
    const bool hasManifest = files::Exists(manifestFolder + "/" + paths_.platform) ||
                             files::Exists(SPath_Url() + paths_.platform + "/" + paths_.platform);
    auto plan = BundleClassification::CheckPatchABFileDiff(
        Lists(), {needUpdate_, clientVersionType_, hasManifest, isFileListMd5Ok_});
    // Returns before the patch list, the size or the gate is changed.
    if (plan.outcome == BundleClassification::PatchOutcome::NotReady) return;
    patchList_ = std::move(plan.patchList);
    needDownLoadAllSize_ = plan.needDownLoadAllSize;
    isContinueDownloadABFile_ = false;
    if (plan.outcome == BundleClassification::PatchOutcome::Continue) {
        isContinueDownloadABFile_ = true;
        return;
    }
    GameNoticeInfo::NoticeConfig& notices = GameNoticeInfo::NoticeConfig::Instance();
    if (notices.CheckNoticeExist(NoticeInfoType::UpdateNotice)) {
        // Formatted with two decimals: 12.346 is shown as 12.35.
        const std::string mb = engine::Format("{0:0.00}", {plan.sizeInMB});
        notices.ShowNoticeUI(
            NoticeInfoType::UpdateNotice, [this](engine::SceneObject*) { OnUpdateNoticeConfirmed(); },
            engine::Format(LauncherText(202), {mb}), mb, false);
    } else {
        // Without a notice to show, the download goes on as if the player had agreed.
        OnUpdateNoticeConfirmed();
    }
}

void ResourceUpdateModule::OnUpdateNoticeConfirmed() {
    GameNoticeInfo::NoticeConfig::Instance().CloseNoticeUI();
    SetUIText(LauncherText(201), "");
    // Opens the gate that CheckAndDownload waits for, so the texts are set before the download
    // begins.
    isContinueDownloadABFile_ = true;
}

void ResourceUpdateModule::SetPatchFileListToDPath() {
    // The downloaded bundles now lie in the data folder, so they are read from there. A name may
    // already be in the list, hence AddUnique; clearing the patch list makes a second call
    // harmless.
    for (const std::string& name : patchList_)
        loadFromDPath_.AddUnique(name);
    patchList_.clear();
}

void ResourceUpdateModule::AddToFileTxtVerify(const std::string& name) {
    BundleClassification::AddToFileTxtVerify(*verify_, server_, DPath_Url_WithPlatformName(), name);
}

// ---- storing ----

bool ResourceUpdateModule::SaveBytesToFile(const std::string& name, std::string_view bytes) {
    // Returns false, after logging, both for a refused name and for a failed write, and callers
    // use that to decide whether the next file may follow. The parent folder is created first so
    // that a name with a subfolder can be written.
    auto path = CachePath(name);
    if (!path) {
        engine::Log::Error("[ResourceUpdate]refused to store a file under an unsafe name: " + name);
        return false;
    }
    if (!files::CreateFolders(std::filesystem::path(*path).parent_path().string()) ||
        !files::WriteAtomic(*path, bytes)) {
        engine::Log::Error("[ResourceUpdate]cannot store " + *path);
        return false;
    }
    return true;
}

std::string ResourceUpdateModule::SaveNetAssetBundleManifestToCache(std::string_view bytes) {
    // Stores the manifest beside the current one under a suffixed name and returns that name. The
    // result is empty when the type does not come from the server or the write failed.
    if (!ServerUpdate(clientVersionType_)) return {};
    const std::string name = paths_.platform + std::string(UpdateFiles::TheNewString);
    if (!SaveBytesToFile(name, bytes)) return {};
    // Set only after the file is on disk, because RefreshDPathManifestFileAndClientJson acts on
    // it.
    HasPendingManifest = true;
    return name;
}

void ResourceUpdateModule::RefreshDPathManifestFileAndClientJson() {
    // Makes the files that waited under the suffixed names current. It is called after the bundles
    // are in, so an interrupted update goes on under the old manifest and version.
    if (!HasPendingManifest) return;
    const std::string folder = DPath_Url_WithPlatformNameWithBackSlant();
    const std::string newManifest = folder + paths_.platform + std::string(UpdateFiles::TheNewString);
    // The manifest comes before client.json, which carries the version. If the program ends
    // between the two, the next start still sees the old version and can update again.
    if (files::Exists(newManifest)) files::Copy(newManifest, folder + paths_.platform);
    const std::string newClient =
        folder + std::string(UpdateFiles::ClientJson) + std::string(UpdateFiles::TheNewString);
    // The pending file is deleted only when its copy succeeded.
    if (files::Exists(newClient) && files::Copy(newClient, folder + std::string(UpdateFiles::ClientJson)))
        files::DeleteFile(newClient);
    HasPendingManifest = false;
}

// ---- the client-version bundle ----

void ResourceUpdateModule::TryDownloadClientVersionFile() {
    // Remembered so that a refused file list makes FetchRefusedFileListAgain fetch this file again
    // too.
    clientVersionFetched_ = true;
    // From here CheckAndDownload treats the run as a server update and does not rely on the cached
    // list.
    ChangeClientVersion2ServerNew();
    // Has a downloader of its own, because DoDownloadFileTxt replaces downloader_ and reads its
    // result and error.
    auto downloader = std::make_shared<HttpDownloader>(std::vector<std::string>{url_});
    StartRoutine(
        DownloadAndWriteToFile(downloader, "/" + paths_.platform + "/" + m_sClientVersionABName(),
                               [this](std::string bytes) { OnClientVersionBundleDownloaded(bytes); }));
}

void ResourceUpdateModule::OnClientVersionBundleDownloaded(const std::string& bytes) {
    // An answer that arrives during a reset must not write into the folder about to be cleared.
    if (isResetting_) return;
    // Fetched before the new file list, so no record can check it yet; opening it checks every
    // entry against its size and CRC, and the patch later fetches it checked when it changed.
    engine::AssetBundle* bundle = engine::AssetBundle::OpenBytes(bytes, m_sClientVersionABName());
    if (!bundle) return;
    auto asset = bundle->LoadAsset<engine::TextAsset>(UpdateFiles::ClientJsonAsset);
    if (asset) {
        const std::string name =
            std::string(UpdateFiles::ClientJson) + std::string(UpdateFiles::TheNewString);
        // Stored under the suffixed name; the current client.json stays until the bundles for the
        // new version are in.
        if (!SaveBytesToFile(name, asset->Bytes())) {
            bundle->Unload(true);
            return;
        }
    }
    bundle->Unload(true);
    // Set after the store above, because FetchRefusedFileListAgain goes on as soon as it sees the
    // flag.
    isClientFileDown_ = true;
}

// ---- the changed bundles ----

std::vector<std::string> ResourceUpdateModule::PatchDownloadNames(int64_t& total) const {
    // total goes in as the size of the patch list and comes out including the manifest when that
    // is needed: 1000 bytes of bundles and a manifest of 200 give 1200.
    std::vector<std::string> names = patchList_;
    // The platform manifest is fetched with a server version when it differs from the current one.
    if (const AssetBundleMD5* manifest =
            ServerUpdate(clientVersionType_) ? server_.Find(paths_.platform) : nullptr) {
        std::string current = PlatformFile(paths_.platform);
        // Without a manifest in the data folder the package's copy is the current one.
        if (!files::Exists(current)) current = SPath_Url() + paths_.platform + "/" + paths_.platform;
        // A manifest that cannot be read hashes to an empty text here, differs from the record and
        // is therefore fetched.
        if (engine::FileMd5Hex(current).value_or("") != manifest->MD5) {
            names.push_back(paths_.platform);
            total = AssetBundleMD5::AddSize(total, manifest->size);
        }
    }
    return names;
}

// One file to fetch, with the server's record it is checked against and the path it is stored
// under.
struct ResourceUpdateModule::PatchItem {
    std::string name;
    AssetBundleMD5 expected;
    std::string path;
    // Bodies that failed the check since the start or since the last box; Ask sets it back to 0.
    int wrongBodies = 0;
};

std::vector<ResourceUpdateModule::PatchItem> ResourceUpdateModule::PatchItems(
    const std::vector<std::string>& names) const {
    // May return fewer items than names: one without a server record or with a refused path is
    // logged and dropped. The download counts items, so a dropped name does not keep it from
    // finishing.
    std::vector<PatchItem> items;
    for (const std::string& name : names) {
        const AssetBundleMD5* found = server_.Find(name);
        if (!found) {
            engine::Log::Error("m_ABFileList_Server Dic Error:[" + name + "] can't find");
            continue;
        }
        // The manifest is stored under the suffixed name so that the current one stays in use
        // until all bundles are in.
        const std::string stored =
            name == paths_.platform ? name + std::string(UpdateFiles::TheNewString) : name;
        auto path = CachePath(stored);
        if (!path) {
            engine::Log::Error("[ResourceUpdate]refused to store a file under an unsafe name: " + name);
            continue;
        }
        items.push_back({name, *found, *path});
    }
    return items;
}

// As many transfers at a time as the bundle load manager allows. The transfers, checks and stores
// go on between frames, and a transfer that has its body is followed by the next at once; each
// frame takes what has happened and decides what the fetcher cannot: the downloader's retries
// after their pauses, stalls, wrong bodies fetched again, the boxes.
class ResourceUpdateModule::PatchDownload {
  public:
    PatchDownload(ResourceUpdateModule& module, std::vector<PatchItem> items)
        : module_(module),
          items_(std::move(items)),
          fetcher_(WebTransfers(), kParallelDownloads, kStoreThreads),
          tries_(items_.size()) {
        // Added in the order of items_, so the item numbers the fetcher reports index both items_
        // and tries_.
        for (const PatchItem& item : items_)
            fetcher_.Add({Address(item), item.expected, item.path});
    }

    void Start() {
        started_ = std::chrono::steady_clock::now();
        fetcher_.Start();
    }
    // Only stored bundles count, so a failed one keeps the download open until a later try
    // succeeds. With no items it is finished from the start.
    bool Finished() const { return finished_ >= items_.size(); }
    // From the start to the last bundle on the disk.
    std::chrono::steady_clock::duration Took() const {
        // Zero when nothing was stored.
        const auto last = fetcher_.LastStored();
        return last ? *last - started_ : std::chrono::steady_clock::duration{};
    }
    int64_t DoneBytes() const { return doneBytes_; }

    // What the fetcher reports since the last frame: stored bundles recorded, failed transfers
    // tried again after their pause, wrong bodies fetched again, the rest asked about.
    void TakeEvents(uint64_t nowMs) {
        for (BundleFetcher::Event& e : fetcher_.TakeEvents()) {
            PatchItem& item = items_[e.item];
            switch (e.what) {
                case BundleFetcher::Ended::Stored:
                    ++finished_;
                    doneBytes_ = AssetBundleMD5::AddSize(doneBytes_, item.expected.size);
                    if (item.name == module_.paths_.platform) {
                        // The manifest gets no verify record; the flag makes
                        // RefreshDPathManifestFileAndClientJson put it in place.
                        module_.HasPendingManifest = true;
                    } else {
                        // The record is the file just checked and stored.
                        module_.verify_->Record(item.name, item.expected.size, item.expected.MD5,
                                                item.expected.assetsMD5);
                    }
                    break;
                case BundleFetcher::Ended::TransferFailed:
                    Failed(e.item, e.why, nowMs);
                    break;
                case BundleFetcher::Ended::WrongBody:
                    // The count goes up before the comparison: were the limit 3, the first two
                    // wrong bodies would be fetched again and the third would ask the player.
                    if (++item.wrongBodies < kMaxBundleVerifyTries) {
                        engine::Log::Error("[ResourceUpdate]" + item.name + " downloaded with " + e.why +
                                           "; fetched again");
                        // A wrong body did arrive, so the next transfer starts with a full set of
                        // attempts.
                        tries_[e.item] = {};
                        fetcher_.Again(e.item);
                    } else {
                        Ask(e.item, e.why);
                    }
                    break;
                case BundleFetcher::Ended::NotStored:
                    // A file that could not be written is not tried again by itself; the player is
                    // asked at once.
                    Ask(e.item, e.why);
                    break;
            }
        }
    }

    // Starts the tries whose pause has ended and stops stalled transfers; returns the bytes done,
    // with those of the transfers under way.
    int64_t WatchTransfers(uint64_t nowMs) {
        // Starts from the stored bundles, which TakeEvents must have counted first in the same
        // frame.
        int64_t now = doneBytes_;
        for (const BundleFetcher::Underway& b : fetcher_.Bundles()) {
            Tries& t = tries_[b.item];
            if (t.retryAtMs && nowMs >= *t.retryAtMs) {
                t.retryAtMs.reset();
                ++t.attempts;
                fetcher_.Fetch(b.item);
                // The new transfer has just been asked for, so it has no bytes to add and no stall
                // to watch.
                continue;
            }
            // The stall counts from the frame that first sees the transfer, as the downloader's:
            // no bytes for too long, or too few in a window.
            if (b.transfer && b.transfer != t.transfer) {
                // A transfer number not seen before means a new transfer, which gets a fresh
                // watch; the old one would count the time of the transfer before it.
                t.transfer = b.transfer;
                t.watch.emplace(nowMs);
            }
            if (b.transfer) {
                const auto stall = t.watch->Update(nowMs, b.received);
                // Failed is called only when Stop returns true, so one transfer is not counted as
                // failed both here and through an event.
                if (stall != HttpDownloader::StallWatch::Stall::None && fetcher_.Stop(b.item, b.transfer)) {
                    Failed(b.item, t.watch->Error(stall), nowMs);
                    continue;
                }
            }
            // Received bytes are capped at the expected size so that progress cannot pass the
            // total: with 5000 bytes done, 1200 received of an expected 1000 count as 1000 and
            // give 6000.
            now = AssetBundleMD5::AddSize(
                now, std::min<int64_t>(static_cast<int64_t>(b.received), items_[b.item].expected.size));
        }
        return now;
    }

    // The bundles whose box the player has answered are fetched again.
    void RetryAnswered() {
        // The test itself starts the fetch and its true removes the entry, so each answered box
        // leads to exactly one new fetch.
        std::erase_if(asking_, [&](const auto& a) {
            if (!*a.second) return false;
            fetcher_.Again(a.first);
            return true;
        });
    }

  private:
    // The tries of the transfer of each item, as the HTTP downloader makes them for one address.
    struct Tries {
        // Counts the attempt under way, so it begins at 1.
        int attempts = 1;
        std::optional<uint64_t> retryAtMs;  // the pause before the next attempt ends then
        uint64_t transfer = 0;              // the transfer watched for a stall
        std::optional<HttpDownloader::StallWatch> watch;
    };

    static std::shared_ptr<engine::TransferThread> WebTransfers() {
        engine::WebService* web = engine::WebService::CurrentOrNull();
        return web ? web->BackgroundTransfers() : nullptr;
    }
    std::string Address(const PatchItem& item) const {
        // Uses the plain name: the suffix of a pending manifest exists only in the local folder.
        return module_.url_ + "/" + module_.paths_.platform + "/" + item.name;
    }

    // While a box waits for the player no queued bundle starts: when a bundle has failed all its
    // tries the server is most likely gone, and bundles started now would only fail their own
    // tries one after another and put more boxes behind the first. The downloads in flight go on.
    void Ask(size_t index, const std::string& why) {
        engine::Log::Error("[ResourceUpdate]" + items_[index].name + " was not downloaded: " + why);
        // Both counters start over, so after OK the bundle has its full number of tries again.
        items_[index].wrongBodies = 0;
        tries_[index] = {};
        fetcher_.Hold(index);
        // Shared with the box, which may be answered after this download has been destroyed by a
        // reset.
        auto retry = std::make_shared<bool>(false);
        module_.ShowRetryBox(items_[index].name, [retry] { *retry = true; });
        asking_.emplace_back(index, retry);
    }

    void Failed(size_t index, const std::string& why, uint64_t nowMs) {
        Tries& t = tries_[index];
        HttpDownloader::LogFailedRequest(Address(items_[index]), why, t.attempts);
        // No retry makes an address acceptable; after its last try the bundle asks.
        if (why == HttpDownloader::kRefusedText || t.attempts >= HttpDownloader::kAttemptsPerUrl) {
            Ask(index, why);
            return;
        }
        // The test above keeps the index below kAttemptsPerUrl. After the first failure attempts
        // is 1; if that pause were 2 s, a failure at 10000 ms would set 12000, and the first frame
        // at or after that raises attempts to 2.
        t.retryAtMs = nowMs + HttpDownloader::kPauseSeconds[t.attempts] * 1000;
    }

    ResourceUpdateModule& module_;
    // Declared before fetcher_ and tries_ because members are built in this order and tries_ takes
    // its size from the items.
    std::vector<PatchItem> items_;
    BundleFetcher fetcher_;
    std::vector<Tries> tries_;
    std::vector<std::pair<size_t, std::shared_ptr<bool>>> asking_;  // failed items waiting for OK
    // Sum of the expected sizes of the stored bundles, without those still under way.
    int64_t doneBytes_ = 0;
    size_t finished_ = 0;
    std::chrono::steady_clock::time_point started_;
};

engine::Routine ResourceUpdateModule::DownloadPatchABFiles() {
    patchDownloadDone_ = false;
    int64_t total = needDownLoadAllSize_;
    // PatchDownloadNames may raise total, so it runs before total is logged and used for the
    // progress.
    std::vector<PatchItem> items = PatchItems(PatchDownloadNames(total));
    engine::Log::Info("[ResourceUpdate]downloading " + std::to_string(items.size()) + " files, " +
                      std::to_string(total) + " bytes");
    PatchDownload download(*this, std::move(items));
    // The verify list's rewrites must not hold the frames.
    struct BackgroundWrites {
        // The destructor ends background writing on every way out, also when the routine is
        // stopped halfway. The pointer holds only while verify_ is not replaced.
        VerifyList* list;
        ~BackgroundWrites() { list->WriteInBackground(false); }
    } backgroundWrites{verify_.get()};
    verify_->WriteInBackground(true);
    DownloadProgressLog progress(total, NetUtil::NowMs());
    download.Start();
    while (!download.Finished()) {
        // patchDownloadDone_ stays false, and CheckAndDownload tests isResetting_ before it goes
        // on.
        if (isResetting_) co_return;
        const uint64_t nowMs = NetUtil::NowMs();
        // Events come first, so a bundle stored since the last frame has already moved into the
        // done bytes when WatchTransfers adds up the rest.
        download.TakeEvents(nowMs);
        const int64_t now = download.WatchTransfers(nowMs);
        download.RetryAnswered();
        progress.Update(now, NetUtil::NowMs());
        // Skipped for a total of 0, which would divide by zero. 250 of 1000 bytes set the bar to
        // 0.25.
        if (total > 0) SetProgress(static_cast<float>(static_cast<double>(now) / static_cast<double>(total)));
        if (!download.Finished()) co_await engine::NextFrame();
    }
    const auto flushStart = std::chrono::steady_clock::now();
    verify_->Flush();
    // The download's own time: to its last bundle on the disk, and the last write of the records;
    // not the wait for the frame that saw the end.
    patchDownloadSeconds_ =
        std::chrono::duration<double>(download.Took() + (std::chrono::steady_clock::now() - flushStart))
            .count();
    // The extra 1000 ms get past the limit of one line a second, so the final figure is logged.
    progress.Update(download.DoneBytes(), NetUtil::NowMs() + 1000);
    patchDownloadDone_ = true;
}

void ResourceUpdateModule::StartCheckABFile() {
    StartRoutine(CheckAndDownload());
}

engine::Routine ResourceUpdateModule::CheckAndDownload() {
    isDown_ = false;
    // Decided once for the whole run, before anything is awaited.
    const bool needUpdate = ServerUpdate(clientVersionType_) || IsMiniClient();
    // A data folder without a list also needs one, even when nothing else asks for an update,
    // because the classification compares against it.
    if (needUpdate || !ExistsDPathFileList()) {
        TryDownloadFileTxt(true);
        // Two ways out: the list is accepted, or no patch address was set. Refused or damaged
        // lists keep it waiting while they are fetched again.
        engine::WaitUntil listed([this] { return isFileListMd5Ok_ || fileListFailed_; });
        co_await listed;
        if (fileListFailed_) co_return;
    }
    CheckLocalPathABFileList();
    co_await engine::NextFrame();
    // With a server version this branch is taken even when no bundle needs fetching, since the
    // platform manifest may still have changed.
    if (needUpdate || !needUpdate_.Empty()) {
        ChangeUIState(StateNumber(ResUpdateState::Download));
        CheckPatchABFileDiff();
        // Waits for the player's answer when CheckPatchABFileDiff has shown an update notice.
        engine::WaitUntil go([this] { return isContinueDownloadABFile_; });
        co_await go;
        auto download = DownloadPatchABFiles();
        co_await download;
        // During a reset the steps below would mark an unfinished update as complete.
        if (isResetting_) co_return;
        // Every bundle is in: the panel shows the loading, as the bundle loader does after its
        // downloads.
        ChangeUIState(StateNumber(ResUpdateState::LoadRes));
        SetUIText(LauncherText(205), "");
    } else {
        ChangeUIState(StateNumber(ResUpdateState::LoadRes));
        SetUIText(LauncherText(205), "");
    }
    // Before OnResourcesLoaded, so the new bundles are already found in the data folder when
    // loading begins.
    SetPatchFileListToDPath();
    // Cleared only now: a mini client interrupted during its download is still one at the next
    // start and fetches the rest.
    SetIsMiniClient(false);
    OnResourcesLoaded();
    RefreshDPathManifestFileAndClientJson();
    // Read after the refresh, so it is the version just made current. Without a cached client.json
    // the version chosen at start stays.
    auto cached = LoadVersionFileFromCacheJsonFile();
    if (cached.first) Client::SetClientVersion(cached.second);
}

// ---- clearing the local cache ----

void ResourceUpdateModule::DeleteLocalCacheDialog(bool fromLogin) {
    isShowDeleteLocalCacheDialog_ = true;
    shell::MessageBoxRequest request;
    request.content = LauncherText(110);
    request.showCancel = true;
    request.suppressDuplicate = true;
    request.keepDisplaced = true;
    // Nothing is cleared before OK; fromLogin goes along to choose between the two ways in
    // OnDeleteLocalCacheConfirmed.
    request.onOk = [this, fromLogin] { OnDeleteLocalCacheConfirmed(fromLogin); };
    request.onCancel = [] { shell::Port<shell::MessageBoxPort>::Get().CloseMessageBox(); };
    shell::Port<shell::MessageBoxPort>::Get().ShowMessageBox(request);
}

void ResourceUpdateModule::OnDeleteLocalCacheConfirmed(bool fromLogin) {
    shell::Port<shell::MessageBoxPort>::Get().CloseMessageBox();
    verify_->Clear();
    // From the login, or once a game manager exists, the cache can be cleared right away.
    // Otherwise an update may be running and has to be stopped and reset first.
    if (fromLogin || ClientFramework::LuaHelper::GetGameManager()) {
        DeleteLocalCache();
        shell::Port<shell::LoginManagerPort>::Get().JumpToCheckUpdate();
        return;
    }
    // Set before the routines are stopped, so a download answer that still arrives is ignored;
    // CheckPatchABFileDiff clears it in the next run.
    isResetting_ = true;
    isContinueDownloadABFile_ = false;
    // Must come before Reset is started, which it would stop as well.
    StopAllRoutines();
    // An open retry box could otherwise start a fetch in the middle of the reset.
    shell::Port<shell::MessageBoxPort>::Get().CloseAll();
    engine::RoutineHandle reset = StartRoutine(Reset());
    StartRoutine(WaitResetThenJump(reset));
}

engine::Routine ResourceUpdateModule::Reset() {
    // A game manager knows how to reset the whole game, so it does the work when there is one;
    // without it the parts started so far are reset one by one.
    if (ClientFramework::GameManager* game = ClientFramework::LuaHelper::GetGameManager()) {
        auto running = game->Reset();
        co_await running;
    } else {
        // Bundles still loading must finish before the bundle module is reset beneath them.
        engine::WaitUntil idle([] {
            AssetBundleModule* bundles = AssetBundleModule::GetInst();
            return !bundles || !bundles->IsLoadingAB();
        });
        co_await idle;
        // Asked again because the game manager may have come up during the wait.
        if (ClientFramework::GameManager* late = ClientFramework::LuaHelper::GetGameManager()) {
            auto running = late->Reset();
            co_await running;
        } else {
            ForgetResourceStartUp();
            if (engine::Runtime::CurrentOrNull()) BundleLoadManager::GetInst()->ResetDownload();
            ClientFramework::ResourceManager::Reset();
            if (AssetBundleModule* bundles = AssetBundleModule::GetInst()) bundles->AssetBundleModuleReset();
            Net::Instance().Close();
            SetUIText(LauncherText(104), "");
        }
    }
    if (panel_) panel_->StartConnectServer();
}

engine::Routine ResourceUpdateModule::WaitResetThenJump(engine::RoutineHandle reset) {
    // The files are deleted only after the reset has ended, when the bundle loading that used them
    // is over.
    engine::WaitUntil done([reset] { return !reset.Running(); });
    co_await done;
    DeleteLocalCache();
    shell::Port<shell::LoginManagerPort>::Get().JumpToCheckUpdate();
}

// ---- panel forwarding ----

void ResourceUpdateModule::SetUIText(const std::string& description, const std::string& second,
                                     const std::string& third) {
    // Like the other forwarding methods this does nothing without a panel, so the update can run
    // without one.
    if (panel_) panel_->SetText(description, second, third);
}

void ResourceUpdateModule::ChangeUIState(int32_t state) {
    if (panel_) panel_->ChangeState(state);
}

void ResourceUpdateModule::SetProgress(float share) {
    if (panel_) panel_->SetProgress(share);
}

void ResourceUpdateModule::SetShowJumpButton(bool show) {
    if (panel_) panel_->SetShowJumpButton(show);
}

void ResourceUpdateModule::SetLoadingImageState(int32_t mode, const std::string& url1,
                                                const std::string& url2, int32_t unused) {
    if (panel_) panel_->SetLoadingImageState(mode, url1, url2, unused);
}

void ResourceUpdateModule::CloseUpdateUI() {
    if (panel_) panel_->CloseUI();
    // Later forwarding calls have no effect, and ReDownload and ReConnectServerAndDownload no
    // longer start anything.
    panel_.reset();
}

void ResourceUpdateModule::ReleaseModule() {
    // The panel is closed first, while the module still holds it; nothing of the module may be
    // used after the next line.
    CloseUpdateUI();
    engine::Runtime::Current().Destroy(this);
}

void ResourceUpdateModule::ReDownload() {
    // Done even without a panel, so the facade starts the bundle system again either way.
    ForgetResourceStartUp();
    if (!panel_) return;
    // The routines of the old run are stopped before the panel starts the new one; two runs would
    // share the same flags and patch list.
    StopAllRoutines();
    panel_->StartReDownload();
}

void ResourceUpdateModule::TryDownload() {
    // Unlike ReDownload, leaves the running routines and the facade's state alone.
    if (panel_) panel_->StartReDownload();
}

void ResourceUpdateModule::ReConnectServerAndDownload() {
    if (!panel_) return;
    // Stops the current run too, but begins again at the connection to the server instead of the
    // version check.
    StopAllRoutines();
    panel_->StartConnectServer();
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kResourceUpdateModuleRegistered =
    engine::StaticState::Register("ResourceUpdateModule", [] { ResourceUpdateModule::ResetClassState(); });
}  // namespace
