#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/world/Component.h"
#include "engine/world/Routine.h"

namespace engine {
class Asset;
class SceneObject;
class Transform;
}  // namespace engine

class LoadedAB;

// Brings the bundle system up at start: the source address, the resource file lists, the bundle
// module and its manifest, the patch bundles, the start-up preload, the client version; then tells
// the caller. It also turns the running patch downloads into the progress the update panel shows.
//
// Waits that could last for ever (a file list or a manifest that never comes, a preload that
// cannot open a bundle) end after kWaitLimitSeconds of real time, or at once when the failure is
// known, with the reason logged and the failure callback called.
class BundleLoadManager : public engine::Component {
  public:
    static constexpr const char* ObjectName = "_BundleLoadManager";
    static constexpr double kWaitLimitSeconds = 120.0;

    // The manager, made on first use on the host (or on an object of its own) kept across scenes.
    static BundleLoadManager* GetInst(engine::SceneObject* host = nullptr);
    // Starts the start-up sequence; initOK when it has finished, onFailed when it cannot.
    void ABLoadMgrInit(std::function<void()> initOK, std::function<void()> onFailed = nullptr);
    static bool IsBundleInitOk() { return s_bIsBundleInitOk; }

    static bool CheckIsDownloadPatchABFile(const std::string& name);
    // "ui/common/icons.vbdl" gives "icons".
    static std::string FullABNameToShortABName(const std::string& path);
    // "Art/Icons/Coin.png" gives "Coin"; without a "." after the last "/", the rest after it.
    static std::string FullAssetNameToShortAssetName(const std::string& path);
    // A new instance of the template under the parent (or at the top), with local scale one,
    // position zero and rotation identity; none without a template.
    static engine::SceneObject* InstantiateObject(const engine::Asset* templateAsset, const std::string& name,
                                                  engine::Transform* parent);

    // --- Patch downloads and progress ------------------------------------------------------------
    static constexpr int32_t m_MaxDownloadNum = 10;
    static float LoadedProcess() { return s_fLoadedProcess; }
    static const std::optional<std::vector<std::string>>& PatchABPaths() { return s_kPatchABPaths; }
    void SetABNameAndDownLoadTime(const std::string& name, double time);
    void ResetDownload();
    static void UpdateLoadedProcess();
    static bool CheckNeedDownLoadPatchAB(const std::string& name);
    engine::Routine DownloadPatchBundles();
    void OnPatchBundleLoaded(LoadedAB* record);
    // The per-frame step of the progress (after the frame's updates).
    void OnLateUpdate() override;

    // Inspection (tests).
    size_t DownloadQueueSize() const { return s_kDownloadQueue.size(); }
    int64_t ShownBytes() const { return m_lShownBytes; }
    int32_t PatchCount() const { return s_iPatchCount; }
    int32_t LoadedCount() const { return s_iLoadedCount; }
    double FileSpeed() const { return m_fFileSpeed; }

    // Speed and size texts as the panel shows them.
    static std::string SpeedText(double bytesPerSecond);
    static std::string SizeText(int64_t shown, int64_t total);

  private:
    engine::Routine StartUp(std::function<void()> initOK, std::function<void()> onFailed);
    void PreparePatchList();
    void ShowLauncherMessage(int code);
    void Fail(const std::function<void()>& onFailed, const std::string& reason);

    struct PatchDownloadEntry {
        std::string name;
        double startTime = 0;
    };

    std::map<std::string, double> m_kDownloadTimes;
    double m_fLastTick = 0;
    int64_t m_lCompletedBytes = 0;
    int64_t m_lWindowCompletedBytes = 0;
    double m_fWindowDownloadTime = 0;
    double m_fFileSpeed = -1;
    int64_t m_lShownBytes = 0;
    int64_t m_lWindowProgressBytes = 0;
    std::map<std::string, int64_t> m_kPartialBytes;
    bool m_bDownloading = false;

    static inline bool s_bIsBundleInitOk = false;
    static inline std::optional<std::vector<std::string>> s_kPatchABPaths;
    static inline std::map<std::string, bool> s_kPatchTable;
    static inline int32_t s_iPatchCount = 0;
    static inline int32_t s_iLoadedCount = 0;
    static inline float s_fLoadedProcess = 0;
    static inline std::vector<PatchDownloadEntry> s_kDownloadQueue;
    static inline engine::Handle<BundleLoadManager> s_kInstance;
};
