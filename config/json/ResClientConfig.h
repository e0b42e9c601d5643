#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::lua {
class Registrar;
}

// The built-in client configuration packed into the application: file-server addresses, SDK and
// analytics ids, the splash type, the stored names, key and initialisation vector of the enciphered
// built-in files, the review variants and the supported languages. It is read from the built-in
// resource "ClientConfig", a JSON object whose members carry the field names.
class ResClientConfig {
  public:
    std::optional<std::string> FileServerUrl;  // one address, or several separated by ";"
    std::optional<std::string> TalkingDataAppID;
    int32_t Sdkid = 0;
    int32_t splashType = 0;
    // The built-in atlas and sprite of the logo screen's background; empty: a black screen.
    std::optional<std::string> SplashBgAtlas;
    int32_t SplashBgSpriteIndex = 0;
    std::optional<std::vector<std::string>> Languages;
    int32_t XORKey = 0;
    std::optional<std::string> DESKey;
    std::optional<std::string> FileDESEncryptorKey;  // Base64 of the Triple DES key
    std::optional<std::string> FileDESEncryptorIV;   // Base64 of the 8-byte initialisation vector
    std::optional<std::string> encryptFileListName;
    std::optional<std::string> encryptFileListMD5Name;
    std::optional<std::string> encryptExtraName;
    std::optional<std::string> encryptPkgCustomCfgName;
    std::optional<std::string> encrypABDESName;
    std::optional<std::string> encrypServerJsonName;
    std::optional<std::string> ReviewUI;
    std::optional<std::string> ReviewArtContent;

    // The built-in resource name.
    static constexpr const char* ResourceName = "ClientConfig";

    // Reads the resource through the built-in source; none (logged) when there is no source, no
    // such resource or its text is not a readable configuration.
    static std::shared_ptr<ResClientConfig> LoadBuiltin();
};

// The script surface of ResClientConfig (ResClientConfigWrap.cpp).
void ResClientConfigWrap(engine::lua::Registrar& r);
