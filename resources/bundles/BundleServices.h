#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "resources/update/AssetBundleMD5.h"

namespace engine {
class BundleManifest;
}

// What the bundle module asks of the resource update (read folders, the current manifest, saving
// downloaded files) and of higher libraries (the scene scheduler's garbage collection, the UI
// asset configuration of sprites). The defaults work over the application's folders alone: the
// built-in platform folder and the cache platform folder, a bundle read from the cache when its
// file is there. The composition layer or tests replace them.
class BundleServices {
  public:
    virtual ~BundleServices() = default;

    // The services in use (the defaults until Set); Set(nullptr) puts the defaults back.
    static BundleServices& Get();
    static void Set(std::shared_ptr<BundleServices> services);

    // Folder addresses ending in "/": the built-in files and the downloaded files.
    virtual std::string SPath_Url();
    virtual std::string DPath_Url();
    // The folder address to read a bundle from; "" when no manifest is loaded (logged).
    virtual std::string GetDataReadPath(const std::string& bundleName);
    // The manifest the resource update holds for the current copy of the resources; none when it
    // holds none (the bundle module then reads or downloads its own).
    virtual std::shared_ptr<engine::BundleManifest> GetMainBundleManifest();
    // Saves a downloaded bundle under the download folder (temporary file and rename); false when
    // it could not be written (logged). Raised errors count as a failed download.
    virtual bool SaveBytesToFile(const std::string& bundleName, const std::string& bytes);
    // Saves a downloaded manifest; the name it was saved under, "" when it saved nothing.
    virtual std::string SaveNetAssetBundleManifestToCache(const std::string& bytes);
    // The server's file list: downloads are checked against its records (size and MD5).
    virtual const ABFileList& ServerABFileList() { return serverList_; }
    void SetServerABFileList(ABFileList list) { serverList_ = std::move(list); }
    // The resource update is starting over.
    virtual bool IsResetting() { return false; }
    // The scene load under way collects unused assets and script garbage.
    virtual bool IsGCInThisLoading() { return false; }
    // The device's memory level (0 to 2).
    virtual int DeviceLevel() { return 1; }

    // A row of the UI asset configuration: its bundle and sprite names.
    struct UIConfigRow {
        std::string ab_name;
        std::string asset_name;
    };
    virtual std::optional<UIConfigRow> GetUIConfig(int32_t /*type*/, int32_t /*id*/) { return std::nullopt; }
    // The name of a configuration type's enumeration member, for error lines.
    virtual std::string UIConfigTypeName(int32_t type) { return std::to_string(type); }

    // --- The resource update's side of the start-up sequence and the patch downloads -----------
    // Without a resource update nothing needs updating: the lists are taken as present and checked.
    virtual bool HasResourceUpdate() { return false; }
    virtual std::string Url() { return ""; }
    virtual bool IsMiniClient() { return false; }
    virtual void SetIsMiniClient(bool) {}
    virtual int32_t ClientVersionType() { return 0; }
    virtual bool ExistsDPathFileList() { return true; }
    virtual void TryDownloadFileTxt(bool) {}
    virtual bool IsFileListMd5Ok() { return true; }
    virtual void CheckLocalPathABFileList() {}
    virtual size_t NeedUpdateABFileCount() { return 0; }
    virtual void ChangeUIState(int32_t) {}
    virtual void CheckPatchABFileDiff() {}
    virtual bool IsContinueDownloadABFile() { return true; }
    virtual void SetPatchFileListToDPath() {}
    virtual void RefreshDPathManifestFileAndClientJson() {}
    // The cached client version; none when there is no readable cached client.json.
    virtual std::optional<std::string> LoadVersionFileFromCacheJsonFile() { return std::nullopt; }
    virtual void SetUIText(const std::string&, const std::string&, const std::string&) {}
    virtual std::vector<std::string> PatchABFileDiffList() { return {}; }
    // Bytes of every patch bundle (64-bit: totals of 2 GiB and more stay exact).
    virtual int64_t NeedDownLoadAllSize() { return 0; }
    virtual void AddToFileTxtVerify(const std::string&) {}

  private:
    ABFileList serverList_;
};
