#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "shell/package/PkgCustomCfg.h"

// The built-in client configuration packed into the application: file-server addresses, SDK and
// analytics ids, the supported languages, the bundle cipher settings, the review variants, the
// build version, the splash, the stored names, key and initialisation vector of the enciphered
// built-in files, and the privacy, age-rating and login-screen settings that the package
// customisation replaces. It is read from the built-in resource "ClientConfig", a JSON object whose
// members carry the field names; scripts reach it as a data asset.
class ResClientConfig : public engine::DataAsset, public PackageScreenSettings {
  public:
    ResClientConfig() : engine::DataAsset(ResourceName) {}

    std::string ConfigVariantName;
    std::optional<std::string> FileServerUrl;  // one address, or several separated by ";"
    std::optional<std::string> TalkingDataAppID;
    int32_t Sdkid = 0;
    std::optional<std::vector<std::string>> Languages;
    int32_t XORKey = 0;
    std::optional<std::string> DESKey;
    std::optional<std::string> ReviewArtContent;
    std::optional<std::string> ReviewUI;
    std::optional<std::string> BuildClientVersion;
    // The package carries the asset bundles; without them the client is a mini client.
    bool IncludeAssetBundle = false;
    // The built-in atlas and sprite of the logo screen's background; empty: a black screen.
    std::optional<std::string> SplashBgAtlas;
    int32_t SplashBgSpriteIndex = 0;
    std::optional<std::string> FileDESEncryptorKey;  // Base64 of the Triple DES key
    std::optional<std::string> FileDESEncryptorIV;   // Base64 of the 8-byte initialisation vector
    std::optional<std::string> encryptFileListName;
    std::optional<std::string> encryptFileListMD5Name;
    std::optional<std::string> encryptExtraName;
    std::optional<std::string> encryptPkgCustomCfgName;
    std::optional<std::string> encrypABDESName;
    std::optional<std::string> encrypServerJsonName;
    // The splash type and the privacy, age-rating and login-screen fields (isShowPrivacy to
    // loginBgImage) are the package settings' own (PackageScreenSettings), replaced from them.

    // The built-in resource name.
    static constexpr const char* ResourceName = "ClientConfig";

    // Reads the resource through the built-in source; none (logged) when there is no source, no
    // such resource or its text is not a readable configuration.
    static std::shared_ptr<ResClientConfig> LoadBuiltin();
};
