#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/world/Component.h"
#include "engine/world/Routine.h"
#include "resources/bundles/BundleLoadManager.h"
#include "resources/update/AssetBundleMD5.h"
#include "resources/update/BundleClassification.h"
#include "resources/update/ClientVersionType.h"
#include "resources/update/ResUpdatePanel.h"
#include "resources/update/VerifyList.h"

class HttpDownloader;
class ZipEntriesStep;
namespace engine {
class BundleManifest;
}

// Where the update keeps and finds its files.
struct UpdatePaths {
    std::string builtInFolder;   // the package's built-in folder (SPath_Url without its "/")
    std::string cacheRoot;       // the data root, ending in "/" (DPath_Url is cacheRoot + "assets/")
    std::string persistentPath;  // the persistent data folder, where the marker files lie
    std::string platform;        // "Android", "iOS" ...
    // From the application's folders and platform: the data root is the persistent data folder +
    // "/kelvoprj/".
    static UpdatePaths FromApplication();
};

// Logs the download's progress ("[ResourceUpdate]download <bytes>/<total> bytes, <speed> KB/s") at
// most once a second, on the monotonic clock.
class DownloadProgressLog {
  public:
    explicit DownloadProgressLog(int64_t total, uint64_t startMs) : total_(total), startMs_(startMs) {}
    // True when a line was logged.
    bool Update(int64_t bytes, uint64_t nowMs);

  private:
    int64_t total_;
    uint64_t startMs_;
    std::optional<uint64_t> lastMs_;
};

// Brings the asset bundles up to date before login: decides which copy of every bundle is current
// (built-in, cached or still to download), keeps the three file lists, downloads the file list
// with its MD5 file, the client-version bundle and the changed bundles, and stores what it
// downloads in the cache platform folder.
//
// Every downloaded file is checked before it is stored: the file list against its MD5 file and,
// when the package carries a key, against its signature (so that only the packer's key holder,
// not whoever serves the files, decides what runs, and no list older than the data folder's comes
// back), each bundle against the server list's size and MD5. Files are written through a
// temporary file in their folder and renamed, so a failed or killed download leaves the previous
// version in place.
// Names from the server become paths only when they are safe relative paths that stay inside the
// cache platform folder.
class ResourceUpdateModule : public engine::Component {
  public:
    static constexpr int32_t kEntriesPerFrame = 20;
    static constexpr int32_t kMaxFileListChecks = 5;
    // A downloaded bundle that fails its size or MD5 check is fetched again this many times before
    // the player is asked.
    static constexpr int32_t kMaxBundleVerifyTries = 5;
    // Bundles downloaded at the same time (the bundle load manager's limit of patch downloads in
    // flight), and the threads that check and write them: hashing and writing to the page cache
    // keep a few cores busy, and more threads only contend for the folder's lock (the flushes are
    // batched on one more thread).
    static constexpr size_t kParallelDownloads = static_cast<size_t>(BundleLoadManager::m_MaxDownloadNum);
    static constexpr size_t kStoreThreads = 4;
    // The client-version bundle's path in a platform folder: the bundle module's file name of
    // "lua_config_client" with ".bndl", in the folder "lua".
    static std::string m_sClientVersionABName();
    // The update is always checked.
    static constexpr bool NeedCheckUpdate() { return true; }
    static constexpr const char* kObjectName = "ResourceUpdate";
    static constexpr const char* kLoginScene = "Scenes_Login";

    ResourceUpdateModule();
    ~ResourceUpdateModule() override;

    static ResourceUpdateModule* GetInst() { return instance_; }

    // Class-wide state.
    static inline bool ReviewMode = false;
    static inline int32_t UnzipCount = 0;
    static inline bool HasPendingManifest = false;
    static void ResetClassState();  // also the first-load flag of the login scene

    // Set before the module starts; defaults come from the application.
    void Configure(UpdatePaths paths);
    const UpdatePaths& Paths() const { return paths_; }
    // The variant names that kept bundle names' extensions may contain (the current language's
    // code and the configuration variant); the bundle module sets them.
    void SetVariantNames(std::string language, std::string config) {
        languageVariant_ = std::move(language);
        configVariant_ = std::move(config);
    }
    void SetPanel(std::shared_ptr<ResUpdatePanel> panel) { panel_ = std::move(panel); }
    ResUpdatePanel* Panel() const { return panel_.get(); }

    // The folders.
    std::string SPath_Url() const { return paths_.builtInFolder + "/"; }
    std::string DPath_Url() const { return paths_.cacheRoot + "assets/"; }
    std::string DPath_Url_WithPlatformName() const { return DPath_Url() + paths_.platform; }
    std::string DPath_Url_WithPlatformNameWithBackSlant() const { return DPath_Url_WithPlatformName() + "/"; }
    std::string FilesTextVerifyNamePath() const { return paths_.platform + "/FileList_verify.json"; }

    // The state.
    ClientVersionType GetClientVersionType() const { return clientVersionType_; }
    void SetClientVersionType(ClientVersionType type);
    void ChangeClientVersion2ServerNew();
    const std::string& Url() const { return url_; }
    void SetUrl(std::string url) { url_ = std::move(url); }
    static bool IsMiniClient();
    static void SetIsMiniClient(bool mini);
    bool IsNewSetup() const { return isNewSetup_; }
    bool CheckIsFirstRun() const { return isNewSetup_; }
    bool IsFileListMd5Ok() const { return isFileListMd5Ok_; }
    bool DownloadFileTxtOk() const { return downloadFileTxtOk_; }
    // The file-list stage could not run (no patch address); a box with launcher text 105 is shown.
    bool FileListFailed() const { return fileListFailed_; }
    int32_t CheckAttempts() const { return checkAttempts_; }
    int64_t NeedDownLoadAllSize() const { return needDownLoadAllSize_; }
    bool IsContinueDownloadABFile() const { return isContinueDownloadABFile_; }
    void SetIsContinueDownloadABFile(bool go) { isContinueDownloadABFile_ = go; }
    bool IsResetting() const { return isResetting_; }
    bool isDown() const { return isDown_; }
    bool isClientFileDown() const { return isClientFileDown_; }
    // The patch download has ended (every bundle stored and recorded).
    bool PatchDownloadDone() const { return patchDownloadDone_; }
    // How long the last patch download took on the steady clock, from its first request to its
    // last bundle on the disk and the last write of its records: the frame that saw its end does
    // not round it.
    double PatchDownloadSeconds() const { return patchDownloadSeconds_; }
    const ABFileList& ServerABFileList() const { return server_; }
    const ABFileList& BuiltInABFileList() const { return builtIn_; }
    VerifyList& Verify() { return *verify_; }
    const NameList& NeedUpdateABFileList() const { return needUpdate_; }
    const std::vector<std::string>& PatchABFileDiffList() const { return patchList_; }
    const NameList& LoadFromSPathABFileList() const { return loadFromSPath_; }
    const NameList& LoadFromDPathABFileList() const { return loadFromDPath_; }
    // The root folder (SPath_Url or DPath_Url) to read a bundle from, by the read lists the
    // classification built; "" (logged) while the bundle module has no manifest.
    std::string GetDataReadPath(const std::string& name) const;
    // The same for the bundle module: while the module exists, its answer; once it has been
    // released (the game is entered), the answer of the lists it held last; none when no update
    // ran in this process.
    static std::optional<std::string> ReadPathFor(const std::string& name);

    // Start-up: the start hook runs StartUpdate unless the start is left to the caller.
    void SetManualStart(bool manual) { manualStart_ = manual; }
    // A new install clears the cache; the current copy of the resources is decided; the verify list
    // is seeded from the package; the panel starts connecting.
    void StartUpdate();
    bool CheckIsNewSetup();
    void DeleteLocalCache();
    void InitClientVersion();
    std::pair<bool, std::string> LoadVersionFileFromABFile(bool fromBuiltIn);
    std::pair<bool, std::string> LoadVersionFileFromCacheJsonFile();

    // The file list.
    void TryDownloadFileTxt(bool resetAttempts);
    bool ExistsDPathFileList() const;
    void TryCheckFileTxt(bool retry);
    void LoadServerFileList();

    // The verify list and the classification.
    void ReadFileListJsonVerify();
    // Reads the cache platform folder's manifest; false (logged) when it cannot be read.
    bool LoadDPathABManifestFile();
    const std::shared_ptr<engine::BundleManifest>& DPathABManifest() const { return dPathManifest_; }
    // The built-in platform folder's manifest, read at start while the built-in copy is current.
    const std::shared_ptr<engine::BundleManifest>& SPathABManifest() const { return sPathManifest_; }
    void CopyFilsTextToFilesTextVerity(bool force, bool fromBuiltIn);
    // Classifies every bundle of the server's list. Cached files that the verify list does not
    // record (their download finished but a killed process lost the record) are hashed first, on
    // every core, and recorded when they equal the server's record, so they are not fetched again.
    void CheckLocalPathABFileList();
    size_t AdoptCheckedCachedFiles();
    void CheckPatchABFileDiff();
    void OnUpdateNoticeConfirmed();
    void SetPatchFileListToDPath();
    void AddToFileTxtVerify(const std::string& name);

    // Storing downloads. False (logged) for an unsafe name or a failed write; the previous file stays.
    bool SaveBytesToFile(const std::string& name, std::string_view bytes);
    // The platform manifest, kept as platform + "New" until RefreshDPathManifestFileAndClientJson;
    // the stored name, or "" when the version type takes no server manifest.
    std::string SaveNetAssetBundleManifestToCache(std::string_view bytes);
    void RefreshDPathManifestFileAndClientJson();

    // The client-version bundle.
    void TryDownloadClientVersionFile();

    // The changed bundles: each of PatchABFileDiffList (and, when the server version is fetched,
    // the platform manifest) downloaded, checked against the server list and stored.
    engine::Routine DownloadPatchABFiles();
    // The update that the bundle loader drives once the version check is done: the file list, the
    // classification, the download and the switch to the new files.
    void StartCheckABFile();

    // Built-in zip parts unpacked into the cache platform folder, kEntriesPerFrame a frame.
    engine::Routine UnZipABFilesToDPath(std::string unused);
    // One frame of a part: up to kEntriesPerFrame entries into UnzipCount, then the share of the
    // total on the panel (launcher text 206 and "{0:F2}%"); true at the end of the archive.
    bool UnzipEntriesStep(ZipEntriesStep& step, int32_t total);

    // Clearing the local cache: the question (launcher text 110) and what OK does. From the login
    // screen, or with the game running, the cache goes at once and the launcher returns to the
    // update check; otherwise the update is stopped and reset first.
    void DeleteLocalCacheDialog(bool fromLogin);
    void OnDeleteLocalCacheConfirmed(bool fromLogin);
    bool IsShowDeleteLocalCacheDialog() const { return isShowDeleteLocalCacheDialog_; }

    // Forwarded to the panel when there is one.
    void SetUIText(const std::string& description, const std::string& second, const std::string& third = {});
    void ChangeUIState(int32_t state);
    void SetProgress(float share);
    void SetShowJumpButton(bool show);
    // The link buttons' mode and addresses (the web configuration hands them over).
    void SetLoadingImageState(int32_t mode, const std::string& url1, const std::string& url2, int32_t unused);
    void CloseUpdateUI();
    // Once the game is entered (or a re-check failed): the screen closes and the module goes, and
    // with it the "ResourceUpdate" object.
    void ReleaseModule();
    void ReConnectServerAndDownload();
    // The changed bundles again: the resource facade's start-up forgotten, the panel's version
    // check and download run anew. TryDownload only asks the panel.
    void ReDownload();
    void TryDownload();

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    // Opens the login scene in place of the start-up scene: the first time in the process
    // asynchronously, later at once; then waits a frame.
    engine::Routine LoadLoginScene();
    engine::Routine DoDownloadFileTxt();
    // Fetches the signature of a downloaded file list and checks it with the package's key; sets
    // refused to the reason when the list may not be used: its signature does not verify, names
    // another file, or names a client version older than HeldClientVersion. A package without a
    // key takes the list unsigned (logged).
    engine::Routine CheckFileListSignature(const std::string& listText, std::string& refused);
    // The built-in file list's text (plainName FileList.json) or its MD5 file's (FileList.json.md5),
    // deciphered from its enciphered twin when the package stores its built-in files enciphered;
    // "" when there is none or it does not decipher (logged).
    std::string BuiltInListText(std::string_view plainName) const;
    ABFileList LoadBuiltInFileList() const;
    // After a refused file list: the client-version bundle again (when this run fetched one, so
    // that what waits to become current belongs to the list), then the list.
    engine::Routine FetchRefusedFileListAgain();
    // The client version the data folder holds: the highest of the one its stored list was signed
    // for and the one of its client.json (the package's without one).
    std::string HeldClientVersion();
    engine::Routine DownloadAndWriteToFile(std::shared_ptr<HttpDownloader> downloader, std::string file,
                                           std::function<void(std::string)> onComplete);
    engine::Routine CheckAndDownload();
    engine::Routine Reset();
    engine::Routine WaitResetThenJump(engine::RoutineHandle reset);
    void OnClientVersionBundleDownloaded(const std::string& bytes);
    bool FileListMatchesServerMd5();
    BundleLists Lists() const;
    // The platform manifest of a folder ("" when unreadable, logged with the folder).
    static std::shared_ptr<engine::BundleManifest> LoadManifestFromBundle(const std::string& folder,
                                                                          const std::string& name);
    void OnResourcesLoaded() { isDown_ = true; }
    std::string PlatformFile(std::string_view name) const;
    std::optional<std::string> CachePath(std::string_view name) const;
    // A box with launcher text 105 for the file; onOk after it closes.
    void ShowRetryBox(const std::string& file, std::function<void()> onOk);
    // The steps of DownloadPatchABFiles: the names to fetch (total grows by the platform
    // manifest's size when it is one of them), each with its server record and cache file, and the
    // download of them.
    struct PatchItem;
    class PatchDownload;
    std::vector<std::string> PatchDownloadNames(int64_t& total) const;
    std::vector<PatchItem> PatchItems(const std::vector<std::string>& names) const;

    static inline ResourceUpdateModule* instance_ = nullptr;
    // The read lists of the last module, kept when it goes so the game reads every bundle from
    // the folder the update chose.
    struct ReadPaths {
        NameList loadFromSPath, loadFromDPath;
        ClientVersionType type = ClientVersionType::None;
        std::string platform, sPathUrl, dPathUrl;
    };
    static inline std::shared_ptr<const ReadPaths> lastReadPaths_;

    UpdatePaths paths_;
    std::shared_ptr<ResUpdatePanel> panel_;
    std::string languageVariant_;
    std::string configVariant_;
    bool isDown_ = false;
    bool isClientFileDown_ = false;
    bool clientVersionFetched_ = false;
    std::string url_;
    ClientVersionType clientVersionType_ = ClientVersionType::None;
    std::vector<std::string> patchList_;
    NameList loadFromSPath_;
    NameList loadFromDPath_;
    NameList needUpdate_;
    bool isNewSetup_ = false;
    bool isResetting_ = false;
    bool isShowDeleteLocalCacheDialog_ = false;
    bool downloadFileTxtOk_ = false;
    bool md5FileDownloaded_ = false;
    bool isFileListMd5Ok_ = false;
    bool fileListFailed_ = false;
    int32_t checkAttempts_ = 0;
    int64_t needDownLoadAllSize_ = 0;
    bool isContinueDownloadABFile_ = false;
    bool patchDownloadDone_ = false;
    double patchDownloadSeconds_ = 0;
    bool manualStart_ = false;
    // The MD5 line the server gave in this run; the cached list is current only when it matches.
    std::optional<std::string> serverMd5_;
    // The signature file of the list being taken, stored beside it.
    std::optional<std::string> fileListSignature_;
    std::shared_ptr<HttpDownloader> downloader_;
    ABFileList server_;
    ABFileList builtIn_;
    std::unique_ptr<VerifyList> verify_;
    std::shared_ptr<engine::BundleManifest> dPathManifest_;
    std::shared_ptr<engine::BundleManifest> sPathManifest_;
    static inline bool firstLoginSceneLoad_ = true;
};
