#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/json/ChannelConfig.h"
#include "engine/world/Routine.h"

class HttpDownloader;
class ResourceUpdateModule;

// Runs before the resource update proper: fetches the launcher configuration files from the
// configuration server, finds the channel group of this package and client version, loads the
// group's server list, notices, debug and web configuration, and then decides what the update
// does (a local check in review mode, a patch, a patch with the client-version bundle, or the
// forced-update screen).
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

    // The entry of a configuration file in the built-in archive: its name without folders; none
    // (logged) when the archive or the entry is missing.
    static std::optional<std::string> ReadConfigFromBuiltInArchive(const std::string& file);

    // The routines; they run on the module's object.
    engine::Routine GetGroupFiles();
    engine::Routine CheckClientVersion();
    engine::Routine RecheckResourcesUpdate();

    bool LoadOk() const { return loadOk_; }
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

  private:
    engine::Routine WaitForNetwork();
    engine::Routine DownloadConfigFile(std::string file, int boxText, std::string boxArg);
    engine::Routine DownloadPatchFiles(std::string groupFolder, bool withClientVersionFile);
    engine::Routine ShowForceUpdate(std::string url);
    engine::Routine LoadServerList();
    std::string Folder() const;

    std::shared_ptr<HttpDownloader> downloader_;
    std::optional<ChannelConfig::ChannelGroup> group_;
    std::string lastBytes_;
    bool isReadLocalSJson_ = false;
    bool loadOk_ = false;
    bool closeServerNoticeShown_ = false;
    bool recheckPassed_ = false;
    bool forceUpdateShown_ = false;
    bool patchFailed_ = false;
};
