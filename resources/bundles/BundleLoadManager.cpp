/*
 * Runs the client's resource start-up as one routine and reports patch download progress while it
 * runs. StartUp gets the file list, then the manifest, then the patch bundles, then the preload,
 * and each stage needs the one before it. DownloadPatchBundles fills a static queue, and
 * OnLateUpdate empties it, counts finished files and updates the launcher text. The two sides meet
 * only in the static queue, table and counters, so the patch stage cannot end unless OnLateUpdate
 * keeps running. ResetDownload has to clear this shared state before a new list is prepared.
 */
#include "resources/bundles/BundleLoadManager.h"

#include "config/json/Client.h"
#include "config/localisation/LauncherTexts.h"
#include "engine/assets/Instantiate.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/BundleServices.h"
#include "resources/bundles/LoadedAB.h"
#include "resources/bundles/StreamingAssetsLoader.h"
#include "shell/BundlePlatformPaths.h"
#include "shell/DebugLog.h"
#include "shell/files/SharedStreamBuffer.h"
#include "shell/framework/MyComponentCtrl.h"

namespace {

double Now() {
    return engine::Clock::RealSinceStartup();
}

}  // namespace

// The host matters only while no instance is held; later calls return the existing component and
// ignore the argument.
BundleLoadManager* BundleLoadManager::GetInst(engine::SceneObject* host) {
    if (!s_kInstance)
        s_kInstance.Reset(MyComponentCtrl::Attach<BundleLoadManager>(ObjectName, false, host, true, true));
    return s_kInstance.Get();
}

void BundleLoadManager::ABLoadMgrInit(std::function<void()> initOK, std::function<void()> onFailed) {
    StartRoutine(StartUp(std::move(initOK), std::move(onFailed)));
}

bool BundleLoadManager::CheckIsDownloadPatchABFile(const std::string& name) {
    for (const auto& patch : BundleServices::Get().PatchABFileDiffList())
        if (patch == name) return true;
    return false;
}

// Drops the folders and each ".vbdl" in what is left, not just one at the end: "ui/icon.vbdl"
// gives "icon", and "ui/icon.vbdl.hd" gives "icon.hd".
std::string BundleLoadManager::FullABNameToShortABName(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (size_t at; (at = name.find(".vbdl")) != std::string::npos;)
        name.erase(at, 5);
    return name;
}

std::string BundleLoadManager::FullAssetNameToShortAssetName(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder, so "v1.2/icon" gives "icon". Only the last
    // extension is cut: "ui/icon.hd.png" gives "icon.hd".
    if (dot == std::string::npos || dot < start) return path.substr(start);
    return path.substr(start, dot - start);
}

engine::SceneObject* BundleLoadManager::InstantiateObject(const engine::Asset* templateAsset,
                                                          const std::string& name,
                                                          engine::Transform* parent) {
    if (!templateAsset) return nullptr;
    engine::SceneObject* object = engine::Instantiate(*templateAsset, parent);
    if (!object) return nullptr;
    object->SetName(name);
    // The local transform is reset after parenting, so the copy sits at the parent's origin with
    // unit scale, whatever transform the template carries.
    engine::Transform& t = object->GetTransform();
    t.SetLocalScale(engine::Vector3(1, 1, 1));
    t.SetLocalPosition(engine::Vector3(0, 0, 0));
    t.SetLocalRotation(engine::Quaternion::identity);
    return object;
}

void BundleLoadManager::ShowLauncherMessage(int code) {
    BundleServices::Get().SetUIText(LauncherTexts::GetText(code).value_or(""), "", "");
}

void BundleLoadManager::Fail(const std::function<void()>& onFailed, const std::string& reason) {
    engine::Log::Error("[BundleLoad]start-up failed: " + reason);
    if (onFailed) onFailed();
}

engine::Routine BundleLoadManager::StartUp(std::function<void()> initOK, std::function<void()> onFailed) {
    BundleServices& services = BundleServices::Get();
    const bool mini = services.HasResourceUpdate() && services.IsMiniClient();
    DebugLog::LogFormat("[BundLoad]Initialize IsMiniClient:{0}", std::string(mini ? "True" : "False"));
    // The address must be set before Initialize, which may download the manifest at once, and a
    // downloader copies the base address when it is made.
    AssetBundleModule::SetSourceAssetBundleURL(
        services.HasResourceUpdate() ? services.Url() : StreamingAssetsLoader::GetBuiltInFolder() + "/");

    const int32_t versionType = services.ClientVersionType();
    // When true, this fetches the file list even if one is already stored, and takes the patch
    // branch below even if no file is counted as outdated.
    const bool needUpdate = versionType == 3 || versionType == 4 || mini;
    if (needUpdate || !services.ExistsDPathFileList()) {
        services.TryDownloadFileTxt(true);
        const double deadline = Now() + kWaitLimitSeconds;
        engine::WaitUntil wait(
            [&services, deadline] { return services.IsFileListMd5Ok() || Now() > deadline; });
        co_await wait;
        // The wait ends on success or on the deadline, so the condition is tested again to tell
        // the two apart.
        if (!services.IsFileListMd5Ok()) {
            Fail(onFailed, "the file list did not arrive");
            co_return;
        }
    }

    AssetBundleModule* module = AssetBundleModule::Initialize();
    // A handle is kept rather than the raw pointer because the module can be destroyed during the
    // waits below; each use after a wait tests it first.
    engine::Handle<AssetBundleModule> held(module);
    // Panels asked for while the bundles are being made current wait for the prefab dictionary;
    // a start-up that ends without the preload still answers them.
    if (module) module->DeferPrefabLoadsUntilPreload();
    // The object lives in the routine's frame, so its destructor runs on every co_return below,
    // and also if the routine is destroyed while it is suspended.
    struct AnswerDeferred {
        engine::Handle<AssetBundleModule> module;
        ~AnswerDeferred() {
            if (AssetBundleModule* m = module.Get()) m->RunDeferredPrefabLoads();
        }
    } answerDeferred{held};
    {
        const std::string platform = BundlePlatformPaths::PlatformFolderName().value_or("Android");
        const double deadline = Now() + kWaitLimitSeconds;
        // A manifest download that has ended without a manifest is known to have failed.
        auto settled = [held, platform, deadline] {
            // IsInDownLoadList is true when the module holds no download of the name. The third
            // test therefore means that the manifest download is gone and nothing is still being
            // opened, so no manifest can be expected.
            AssetBundleModule* m = held.Get();
            return !m || m->AssetBundleManifestObject() ||
                   (m->IsInDownLoadList(platform) && !m->IsLoadingAB()) || Now() > deadline;
        };
        engine::WaitUntil wait(settled);
        co_await wait;
        if (!held || !held->AssetBundleManifestObject()) {
            Fail(onFailed, "no bundle manifest");
            co_return;
        }
    }

    services.CheckLocalPathABFileList();
    {
        engine::WaitEndOfFrame wait;
        co_await wait;
    }

    if (needUpdate || services.NeedUpdateABFileCount() >= 1) {
        services.ChangeUIState(5);
        services.CheckPatchABFileDiff();
        {
            // Unlike the waits for the file list and the manifest, this one has no deadline: it
            // lasts until the services allow the download to go on.
            engine::WaitUntil wait([&services] { return services.IsContinueDownloadABFile(); });
            co_await wait;
        }
        {
            auto downloads = DownloadPatchBundles();
            co_await downloads;
        }
        {
            // DownloadPatchBundles returns once the last file has been requested, not when it has
            // arrived, so this wait covers the files still under way. s_iLoadedCount grows through
            // OnLateUpdate. With an empty patch list both counts are 0 and the wait ends on its
            // first test. The state change and message run once, since returning true ends the
            // wait.
            engine::WaitUntil wait([this, &services] {
                if (services.IsResetting()) {
                    ShowLauncherMessage(104);
                    return true;
                }
                if (s_iLoadedCount < s_iPatchCount) return false;
                services.ChangeUIState(8);
                ShowLauncherMessage(205);
                return true;
            });
            co_await wait;
        }
        // A reset ends the routine without calling either callback; deferred prefab loads are
        // still answered by the guard above.
        if (services.IsResetting()) co_return;
        services.SetPatchFileListToDPath();
        services.SetIsMiniClient(false);
    } else {
        services.ChangeUIState(8);
        ShowLauncherMessage(205);
        services.SetPatchFileListToDPath();
        services.SetIsMiniClient(false);
    }

    // Clears the queue and counters, so OnLateUpdate has no patch entries left to process during
    // the preload.
    ResetDownload();
    {
        // The result is shared with the callbacks by pointer, so they can still write to it if
        // they run after this routine has ended.
        auto preload = std::make_shared<int>(0);  // 1 done, -1 failed
        if (!held) co_return;
        StartRoutine(held->PreloadOnStart([preload] { *preload = 1; }, [preload] { *preload = -1; }));
        // If the module is destroyed, neither callback may come, so the empty handle also ends the
        // wait. The result is then still 0 and is treated as a failure.
        engine::WaitUntil wait([preload, held] { return *preload != 0 || !held; });
        co_await wait;
        if (*preload != 1) {
            Fail(onFailed, "the start-up preload did not complete");
            co_return;
        }
    }
    // initOK runs before this run reads the client version and sets s_bIsBundleInitOk, so code it
    // calls directly must not depend on either.
    if (initOK) initOK();

    services.RefreshDPathManifestFileAndClientJson();
    if (auto version = services.LoadVersionFileFromCacheJsonFile()) Client::SetClientVersion(*version);
    s_bIsBundleInitOk = true;
    engine::Log::Info("[BundleLoad]Initialize finish.");
    SharedStreamBuffer::Release();
}

// --- Patch downloads and progress ---------------------------------------------------------------

void BundleLoadManager::SetABNameAndDownLoadTime(const std::string& name, double time) {
    // OnLateUpdate subtracts the entry's start time from this value, so it must be the finishing
    // time on the same clock as Now().
    m_kDownloadTimes[name] = time;
}

void BundleLoadManager::ResetDownload() {
    m_fLastTick = 0;
    m_lCompletedBytes = 0;
    m_lWindowCompletedBytes = 0;
    m_fWindowDownloadTime = 0;
    m_lShownBytes = 0;
    m_lWindowProgressBytes = 0;
    // -1 marks that no per-file speed has been measured yet.
    m_fFileSpeed = -1;
    m_kPartialBytes.clear();
    s_fLoadedProcess = 0;
    s_kDownloadQueue.clear();
    s_iPatchCount = 0;
    s_iLoadedCount = 0;
    s_kPatchTable.clear();
    s_kPatchABPaths.reset();
}

// Gives the finished share by file count, for example 3 of 12 gives 0.25. Without patches it gives
// -1, a value that keeps OnLateUpdate from publishing on its regular tick.
void BundleLoadManager::UpdateLoadedProcess() {
    s_fLoadedProcess =
        s_iPatchCount < 1 ? -1.0f : static_cast<float>(s_iLoadedCount) / static_cast<float>(s_iPatchCount);
}

// Adds to the table and the count without clearing them, so ResetDownload has to come first. The
// names must be distinct: the count grows with every list entry, while a name is counted as loaded
// only once.
void BundleLoadManager::PreparePatchList() {
    s_kPatchABPaths = BundleServices::Get().PatchABFileDiffList();
    for (const auto& name : *s_kPatchABPaths) {
        s_kPatchTable[name] = false;
        ++s_iPatchCount;
    }
}

// Returns true when the file needs no more waiting, which is the reverse of what the name
// suggests. The first call that finds the download gone marks the table entry and raises
// s_iLoadedCount; later calls return early, so a file is never counted twice. An unknown name is
// logged and reported as unfinished.
bool BundleLoadManager::CheckNeedDownLoadPatchAB(const std::string& name) {
    if (name.empty()) return true;
    auto it = s_kPatchTable.find(name);
    if (it == s_kPatchTable.end()) {
        DebugLog::LogErrorFormat("CheckNeedDownLoadPatchAB Error: {0} is not exist!", name);
        return false;
    }
    if (it->second) return true;
    AssetBundleModule* module = AssetBundleModule::GetInst();
    // IsInDownLoadList is true when no download is held, so a false result means the file is still
    // on its way.
    if (module && !module->IsInDownLoadList(name)) return false;
    it->second = true;
    ++s_iLoadedCount;
    DebugLog::FileLog(FLTEnum::SysLog, ">>>CheckNeedLoadOtherAB {0} Loaded finished!", name);
    return true;
}

// Requests the files in list order and pauses whenever the queue reaches m_MaxDownloadNum. Only
// OnLateUpdate removes finished entries, and each removal lets the next request go out.
engine::Routine BundleLoadManager::DownloadPatchBundles() {
    ResetDownload();
    PreparePatchList();
    if (!s_kPatchABPaths) co_return;
    // The loop walks a copy because ResetDownload can drop the shared list during a wait; the test
    // at the end of the loop body then sees the missing list and stops.
    const std::vector<std::string> paths = *s_kPatchABPaths;
    engine::Handle<BundleLoadManager> self(this);
    for (const std::string& name : paths) {
        if (AssetBundleModule* module = AssetBundleModule::GetInst())
            module->DownLoadAssetBundle(name, [self](LoadedAB* record) {
                if (self) self->OnPatchBundleLoaded(record);
            });
        s_kDownloadQueue.push_back({name, Now()});
        if (s_kDownloadQueue.size() >= static_cast<size_t>(m_MaxDownloadNum)) {
            engine::WaitUntil wait(
                [] { return s_kDownloadQueue.size() < static_cast<size_t>(m_MaxDownloadNum); });
            co_await wait;
        }
        if (BundleServices::Get().IsResetting() || !s_kPatchABPaths) co_return;
    }
}

// Only logs, with an empty name when the bundle could not be opened. Progress is counted in
// CheckNeedDownLoadPatchAB, not here.
void BundleLoadManager::OnPatchBundleLoaded(LoadedAB* record) {
    DebugLog::LogFormat("LoadedAB ABName:{0},{1}", record ? record->ABName() : std::string(), Now());
}

// The limits are exclusive: 1572864 gives "1.50 M/s" and 2048 gives "2.00 K/s", but exactly 1024
// still gives "1024 B/s".
std::string BundleLoadManager::SpeedText(double speed) {
    if (speed > 1048576) return engine::Format("{0:0.00} M/s", {speed / 1048576});
    if (speed > 1024) return engine::Format("{0:0.00} K/s", {speed / 1024});
    return engine::Format("{0:0} B/s", {speed});
}

std::string BundleLoadManager::SizeText(int64_t shown, int64_t total) {
    return engine::Format("{0:0.00}M/{1:0.00}M", {double(shown) / 1048576, double(total) / 1048576});
}

// Each frame this goes through the queue and adds up the bytes; about once a second it turns them
// into a speed and a progress text. The window fields hold what arrived since the last published
// text, while m_lCompletedBytes covers the whole patch run.
void BundleLoadManager::OnLateUpdate() {
    BundleServices& services = BundleServices::Get();
    if (services.HasResourceUpdate() && services.IsResetting()) return;
    const double now = Now();
    const double elapsed = now - m_fLastTick;
    const bool tick = elapsed > 1.0;
    if (tick) m_fLastTick = now;
    // Nothing is queued and the last text is out. A negative window still passes, so that it can
    // be cleared below.
    if (s_kDownloadQueue.empty() && !m_bDownloading && m_lWindowProgressBytes >= 0) return;

    int64_t partialSum = 0;
    if (!s_kDownloadQueue.empty()) {
        m_bDownloading = true;
        const ABFileList& server = services.ServerABFileList();
        for (size_t i = 0; i < s_kDownloadQueue.size();) {
            const PatchDownloadEntry entry = s_kDownloadQueue[i];
            const AssetBundleMD5* record = server.Find(entry.name);
            const int64_t size = record ? record->size : 0;
            if (!CheckNeedDownLoadPatchAB(entry.name)) {
                const auto bytes = static_cast<int64_t>(
                    double(AssetBundleModule::GetDownLoadFileInfo(entry.name)) * double(size));
                partialSum = AssetBundleMD5::AddSize(partialSum, bytes);
                auto partial = m_kPartialBytes.find(entry.name);
                // Only the change since the last frame is added: a 1000-byte file going from 0.25
                // to 0.5 adds 500 - 250 = 250. A restarted transfer reports less than before and
                // can push the window below zero.
                m_lWindowProgressBytes += bytes - (partial == m_kPartialBytes.end() ? 0 : partial->second);
                m_kPartialBytes[entry.name] = bytes;
                ++i;
                continue;
            }
            services.AddToFileTxtVerify(entry.name);
            m_lCompletedBytes = AssetBundleMD5::AddSize(m_lCompletedBytes, size);
            auto partial = m_kPartialBytes.find(entry.name);
            // A file seen in progress has already fed the window through its partial bytes. Only
            // one that finished without being seen adds its whole size, otherwise bytes would be
            // counted twice.
            if (partial != m_kPartialBytes.end()) {
                m_kPartialBytes.erase(partial);
            } else if (auto saved = m_kDownloadTimes.find(entry.name); saved != m_kDownloadTimes.end()) {
                m_lWindowCompletedBytes = AssetBundleMD5::AddSize(m_lWindowCompletedBytes, size);
                m_fWindowDownloadTime += saved->second - entry.startTime;
                // Transfers overlap, so their summed durations are scaled by the number of slots.
                // With 4 slots, 6000000 bytes over 6 summed seconds give 4000000 bytes per second.
                if (m_fWindowDownloadTime > 0)
                    m_fFileSpeed =
                        double(m_MaxDownloadNum) * double(m_lWindowCompletedBytes) / m_fWindowDownloadTime;
                DebugLog::FileLog(
                    FLTEnum::SysLog,
                    "downloaded_speed:{0},downloaded_size:{1:0.00},downloaded_time:{2}:{3}==={4}",
                    m_fFileSpeed, double(m_lWindowCompletedBytes), m_fWindowDownloadTime, saved->second,
                    entry.startTime);
            }
            // The index stays put, because the next entry moves into the freed place.
            s_kDownloadQueue.erase(s_kDownloadQueue.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    // Publishes on the one-second tick while downloading, or at once when a restart made the
    // window negative; the window is then set to 0 so that no negative speed is shown.
    if (!((m_bDownloading && tick && s_fLoadedProcess >= 0) || m_lWindowProgressBytes < 0)) return;
    if (m_lWindowProgressBytes < 0) m_lWindowProgressBytes = 0;
    const double speed =
        elapsed > 0 ? double(m_lWindowProgressBytes + m_lWindowCompletedBytes) / elapsed : 0.0;
    DebugLog::FileLog(FLTEnum::SysLog, "allSpeed:{0},downloaded_size:{1},downloading_size:{2}", speed,
                      m_lWindowCompletedBytes, m_lWindowProgressBytes);
    const std::string speedText = SpeedText(speed);
    const int64_t total = services.NeedDownLoadAllSize();
    const int64_t candidate = AssetBundleMD5::AddSize(m_lCompletedBytes, partialSum);
    // The shown size never falls (a restarted download) and never passes the total.
    if (candidate > m_lShownBytes && candidate <= total) m_lShownBytes = candidate;
    // Nothing to download counts as done.
    s_fLoadedProcess = total > 0 ? static_cast<float>(double(m_lShownBytes) / double(total)) : 1.0f;
    const std::string text =
        engine::Format(LauncherTexts::GetText(202).value_or("{0}"), {SizeText(m_lShownBytes, total)});
    services.SetUIText(text, speedText, "");
    // An empty queue may only be a gap between requests; the next frame that finds an entry sets
    // m_bDownloading again.
    if (s_kDownloadQueue.empty() || s_fLoadedProcess >= 1) {
        m_bDownloading = false;
        services.SetUIText(LauncherTexts::GetText(205).value_or(""), "", "");
    }
    // The window starts again from zero, so the next speed counts only bytes that arrive after
    // this text.
    m_lWindowCompletedBytes = 0;
    m_fWindowDownloadTime = 0;
    m_lWindowProgressBytes = 0;
}
