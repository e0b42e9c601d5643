#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/json/ChannelConfig.h"
#include "engine/world/Routine.h"

class HttpDownloader;
class ResourceUpdateModule;

// Runs before the resource update proper: fetches the launcher configuration files from the
// configuration server, finds the channel group of this package and client version, loads the
// group's server list, notices, debug and web configuration, and then decides what the update
// does (a local check in review mode, a patch, a patch with the client-version bundle, or the
// forced-update screen). When the package carries a key, a downloaded file is taken only with a
// signature by that key that names it (UpdateSignatures.h); one that fails is refused like one
// that could not be fetched.
class LauncherConfigLoader {
  public:
    static constexpr const char* kPackageConfig = "package_config.json";
    static constexpr const char* kProduct = "product.json";
    static constexpr const char* kPackage = "package.json";
    static constexpr const char* kGroup = "group.json";
    static constexpr const char* kGlobalVars = "globalvars.json";
    static constexpr const char* kServerList = "server_list.json";
    static constexpr const char* kNotice = "notice.json";
    static constexpr const char* kDebug = "debug.json";
    static constexpr const char* kWebConfig = "web_config.json";

    static LauncherConfigLoader& Instance();
    // A fresh loader (tests).
    static void ResetInstance();

    // The configuration base URLs, separated by ";"; none reads Client.FileServerUrl.
    std::optional<std::string> fileServerUrl;
    // Read the configuration files from the package's built-in archive "serverjson.zip" instead of
    // the server; none asks the package customisation.
    std::optional<bool> readBuiltInArchive;
    // Load the global variables file and wait for the platform's review check before the group's
    // files; none asks the SDK manager (which says no in this build).
    std::optional<bool> useGlobalVarsConfig;

    // The entry of a configuration file in the built-in archive: its name without folders; none
    // (logged) when the archive or the entry is missing.
    static std::optional<std::string> ReadConfigFromBuiltInArchive(const std::string& file);

    // The routines; they run on the module's object.
    engine::Routine GetGroupFiles();
    engine::Routine CheckClientVersion();
    engine::Routine RecheckResourcesUpdate();

    bool LoadOk() const { return loadOk_; }
    // The configuration files are read from the built-in archive (set by GetGroupFiles).
    bool IsReadLocalSJson() const { return isReadLocalSJson_; }
    // Where a configuration file is written when a download asks for it: the data root.
    const std::string& DataRoot() const { return dataRoot_; }
    bool CloseServerNoticeShown() const { return closeServerNoticeShown_; }
    bool RecheckPassed() const { return recheckPassed_; }
    // The forced-update screen is shown (the launcher stays there).
    bool ForceUpdateShown() const { return forceUpdateShown_; }
    // The patch stage could not start: no patch address (a box with launcher text 105 is shown).
    bool PatchFailed() const { return patchFailed_; }
    const std::optional<ChannelConfig::ChannelGroup>& Group() const { return group_; }

    // The base URLs of a ";"-separated text, in order, empty parts dropped.
    static std::vector<std::string> SplitUrls(const std::string& text);
    // SetPatchDownloadUrl: the server list's patch URL, else the first configuration URL + the
    // group folder + "/assets"; "" when neither gives one.
    static std::string PatchUrlFor(const std::string& serverPatchUrl,
                                   const std::vector<std::string>& baseUrls, const std::string& groupFolder);
    // True when the maintenance notice is skipped: the persistent data folder holds "dm.tmp", or
    // no maintenance notice exists.
    static bool SkipCloseServerNotice(const std::string& persistentPath);
    // Opens a link of the downloaded configuration in the browser, only when it is an http or
    // https address (logged otherwise); true when opened.
    static bool OpenWebUrl(const std::string& url);

    // The last file read: (true, its bytes), or (false, "") when the download or the archive entry
    // gave nothing.
    std::pair<bool, std::string> GetDownloadResult() const;
    // Writes a configuration file whole (its folder made, an existing file replaced); false
    // (logged) when it cannot be written.
    static bool WriteConfigFile(const std::string& path, std::string_view bytes);
    // ResourceUpdateModule.Url for the group folder (PatchUrlFor), logged.
    void SetPatchDownloadUrl(const std::string& groupFolder);
    // False when the maintenance notice is shown (and CloseServerNoticeShown set); true to go on.
    bool CheckCloseServerNotice();

  private:
    engine::Routine WaitForNetwork();
    // One configuration file from the servers (or the archive), retried on OK of the failure box;
    // with needToFile also written under the data root.
    engine::Routine DownloadConfigFile(std::string file, bool needToFile);
    // The product configuration: the entry's URL text, named "product.json" when written.
    engine::Routine DownloadProductConfig(std::string url, bool needToFile);
    engine::Routine Fetch(std::string file, std::string writtenName, bool needToFile, std::string failureTag,
                          bool failureIsError, std::string boxText);
    engine::Routine DownloadPatchFiles(std::string groupFolder, bool withClientVersionFile);
    engine::Routine ShowForceUpdate(std::string url);
    engine::Routine LoadServerList();
    std::string Folder() const;

    std::shared_ptr<HttpDownloader> downloader_;
    std::optional<ChannelConfig::ChannelGroup> group_;
    std::string dataRoot_;
    std::optional<std::string> localData_;
    // The last file downloaded and taken (signed by the package's key, when it has one).
    std::optional<std::string> downloaded_;
    // The package's public key; none: a package without one takes the files unsigned.
    std::optional<std::string> packageKey_;
    bool isReadLocalSJson_ = false;
    bool loadOk_ = false;
    bool closeServerNoticeShown_ = false;
    bool recheckPassed_ = false;
    bool forceUpdateShown_ = false;
    bool patchFailed_ = false;
};
