#pragma once
#include <cstdint>
#include <string>

namespace ClientFramework {

// Application-wide constants and the few class-wide settings that scripts may change at run time.
// The settings start at their initial values and keep what was last written; nothing saves them.
class AppConst {
  public:
    AppConst() = default;  // scripts may construct one, although every member is class-wide

    static constexpr bool DebugMode = false;
    static constexpr bool LuaByteMode = true;
    static constexpr bool LuaBundleMode = true;
    static constexpr int32_t TimerInterval = 1;
    // In lower case, the folder of the writable data root.
    static constexpr const char* AppName = "KelvoPrj";
    static constexpr const char* LuaTempDir = "Lua/";
    static constexpr const char* AppPrefix = "KelvoPrj_";
    // The extension of the bundle files the bundle build writes; names on the file server and in
    // the package carry it.
    static constexpr const char* ExtName = ".vbdl";
    static constexpr const char* AssetDir = "StreamingAssets";
    // A local test update server; only offered to scripts.
    static constexpr const char* WebUrl = "http://127.0.0.1:6688/";
    static constexpr const char* ABZipFileName = "/ABFiles.zip";
    static constexpr const char* ClientVersionName = "/client.json";
    static constexpr const char* FilesSizeName = "FileList.json";
    static constexpr const char* FilesTextVerifyName = "FileList_verify.json";
    static constexpr const char* FilesMD5Name = "FileList.json.md5";
    static constexpr const char* VersionCodeOrBuildNumber = "VersionCodeOrBuildNumber";
    static constexpr const char* NewSetupCheckStringKeyStr = "NewSetupCheckStringKeyStr";
    static constexpr const char* ZipInfoFileName = "/zipinfo.txt";
    static constexpr const char* IsMiniClient = "ThisisMiniClient";
    static constexpr const char* DecryptKey = "decrypt_to_dpath_finish";
    static constexpr const char* ExtraFileName = "extra.json";
    static constexpr const char* LocalServerJsonZipFileName = "serverjson.zip";
    static constexpr const char* FileServerUrlKey = "FileServerUrl";
    static constexpr const char* Sdkid = "SdkId";
    static constexpr const char* LocalConfigBasePath = "LocalConfig/";
    static constexpr const char* BuildSettingPath = "/../pkgCustomCfg/BuildSetting.json";
    static constexpr int32_t Online = 1;
    static constexpr int32_t Offline = 2;

    // Class-wide settings.
    // When true, a scene not built into the package is loaded from its asset bundle.
    inline static bool SceneBundleMode = true;
    inline static std::string PkgCustomCfgFileName = "PkgCustomCfg.json";
    inline static std::string FileServerUrlFileName = "FileServerUrl.json";
    inline static std::string SdkIdFileName = "SdkId.json";
    inline static std::string UserId;
    inline static int32_t SocketPort = 0;
    inline static std::string SocketAddress;

    // The application data folder + "/ClientFramework" (used by editor-only checks).
    static std::string FrameworkRoot();
};

}  // namespace ClientFramework
