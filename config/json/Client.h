#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/json/ResClientConfig.h"

// The client's identity and connection settings, and read access to the built-in client
// configuration with the names, key and initialisation vector of the enciphered built-in files.
// All state is class-wide and lives for the run.
class Client {
  public:
    Client() = delete;

    // Stored values.
    static inline std::string Version = "1.0.0.1";
    static inline int32_t groupSuffix = 0;  // offset of the channel numbers in steps of 100
    static inline int32_t ChannelToLocateGroup = 0;
    static inline int32_t Zone = 0;
    static inline std::optional<std::string> ZoneName;
    static inline int32_t LoadingGroupID = 1;
    // The chosen zone's addresses; none until the scripts set them. Shared lists: a script holds
    // the list itself.
    static inline std::shared_ptr<std::vector<std::string>> LoginUrls;
    static inline std::shared_ptr<std::vector<std::string>> GameUrls;

    // Derived values, computed on every read.
    static int32_t SDKChannel();           // the SDK's channel number, 0 when it holds none
    static int32_t Channel();              // SDKChannel() + 360000
    static int32_t BaseChannel();          // the SDK's base channel
    static int32_t ChannelToGetGoodsId();  // Channel() + groupSuffix * 100
    static std::optional<std::string> FileServerUrl();
    static std::optional<std::string> TalkingDataAppID();
    static int32_t sdkid();
    static int32_t LogoType();
    // The package customisation's splash-screen notice, or "" when it has none or an empty one.
    static std::string LogoText();

    // The built-in configuration "ClientConfig", loaded on first read and cached; the first load
    // logs "[ResClientConfig]_resClientConfig init". Client_Config is a second, independent cache
    // of the same resource. None while the package has no readable configuration.
    static std::shared_ptr<ResClientConfig> ResourceClientInfo();
    static std::shared_ptr<ResClientConfig> Client_Config();
    // Drops both caches; the next reads load the configuration again.
    static void ClearCache();

    static void SetClientVersion(const std::string& _sVersion) { Version = _sVersion; }
    // "ver[{0}],url[{1}],tdappid[{2}],sdkid[{3}],LoadingGroupID[{4}]".
    static std::string Tostring();

    // Stored names of the enciphered built-in files.
    static std::optional<std::string> GetEncryptorFileListName();          // "FileList.json"
    static std::optional<std::string> GetEncryptorFileListMD5Name();       // "FileList.json.md5"
    static std::optional<std::string> GetEncryptorExtraFileName();         // "extra.json"
    static std::optional<std::string> GetEncryptorPkgCustomCfgFileName();  // "PkgCustomCfg.json"
    static std::optional<std::string> GetServerJsonName();                 // "serverjson.zip"
    static std::optional<std::string> GetABDESFileName();                  // "ABDESNameDict.json"
    static std::optional<std::string> GetFileDESKey();
    static std::optional<std::string> GetFileDESIV();
    // Whether the built-in files are stored enciphered: both the initialisation vector and the key
    // are set and not empty.
    static bool CheckFileIsEncryptor();
    // Whether the bundle-name dictionary is stored enciphered: DESKey, the initialisation vector
    // and the key are all set and not empty.
    static bool CheckABDESFlieIsEncrypt();

    // The plain text of an enciphered built-in file (Base64 text of Triple DES in CBC mode with
    // PKCS#7 padding under the file key and initialisation vector), or none when it does not
    // decipher (logged by the cipher).
    static std::optional<std::string> DecryptorByBytes(std::string_view bytes);
    static std::optional<std::string> DecryptorByString(std::string_view content);

  private:
    static inline std::shared_ptr<ResClientConfig> _resClientConfig;
    static inline std::shared_ptr<ResClientConfig> _ClientConfig;
};
