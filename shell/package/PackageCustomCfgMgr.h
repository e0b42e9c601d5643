#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "shell/package/PkgCustomCfg.h"

namespace engine {
class Component;
}

// Reads a JSON file of the streaming assets that may be stored enciphered: with the client
// configuration's file key and IV set, "extra.json" and the package customisation file are read
// under their stored names and deciphered. What a deciphered file holds is never logged: the
// success line names the path and the size.
class EncryptedJsonLoader {
  public:
    // The document, or none when the text yields no value (logged); engine::Error with
    // "加载包体配置失败，路径：{path}，错误：{error}" when the file cannot be read, and an error when it
    // does not decipher or is no JSON.
    static std::optional<nlohmann::ordered_json> Load(const std::string& fileName);
    template <class T>
    static std::optional<T> Load(const std::string& fileName) {
        auto document = Load(fileName);
        if (!document) return std::nullopt;
        return document->template get<T>();
    }
};

namespace PackageCustomSystem {

// The package customisation: reads "PkgCustomCfg.json" and "extra.json" once, copies their
// settings into the client configuration, and serves the artwork names, the copyright text and
// the local server-list switch.
class PackageCustomCfgMgr {
  public:
    // The single manager; the first call reads both files.
    static PackageCustomCfgMgr& GetInst();
    // Forgets the manager (tests).
    static void ResetInstance();

    // "extra.json" overrides the file server address (trimmed, only one that contains "http") and
    // the SDK identifier (0 when not a number).
    static void ReadExtraJson();
    // Readers no client code calls: "FileServerUrl.json" and "SdkId.json".
    static void ReadWebServerUrlConfig();
    static void ReadSdkIdConfig();

    // True while isReadLocalServerJson is 1 and its local limit time parses and has not passed.
    bool CheckIsReadLoadServerJson() const;

    const std::string& SplashCopyRight() const { return CustomCfg.splashCopyRight; }
    const std::string& ReviewLoadingImgName() const { return CustomCfg.reviewLoadingImg; }
    const std::string& ResLogoImgName() const { return CustomCfg.resLogoImg; }
    const std::string& LoginLogoImgName() const { return CustomCfg.loginLogoImg; }
    const std::string& AgeTipsIconName() const { return CustomCfg.screen.ageTipsIcon; }
    const std::string& LoginBgImgName() const { return CustomCfg.screen.loginBgImage; }
    int32_t isReadLocalServerJson() const { return CustomCfg.isReadLocalServerJson; }
    const std::string& ReadLocalServerJsonLimitTime() const { return CustomCfg.ReadLocalServerJsonLimitTime; }
    const PkgCustomCfg& Config() const { return CustomCfg; }

    // Each sets the image's override picture from the named picture of the streaming assets;
    // false when the name is empty or the picture does not load (the image is left as it was).
    bool SetReviewSetupLoadingImage(engine::Component* image);
    bool SetResLogoImage(engine::Component* image);
    bool SetLoginLogoImage(engine::Component* image);
    bool SetLoginBGImage(engine::Component* image);
    bool SetAgeTipsIconImage(engine::Component* image);
    // Only when splashBackground has exactly one entry that is not empty.
    bool SetSplashBGImage(engine::Component* image);

    // The age-rating tips text, empty when none.
    std::string ageTipsInfo;

  private:
    PackageCustomCfgMgr();
    void LoadConfig();
    bool SetImageOverrideSprite(engine::Component* image, const std::string& path);
    bool SetNamed(engine::Component* image, const std::string& name);

    PkgCustomCfg CustomCfg;
    static inline std::unique_ptr<PackageCustomCfgMgr> m_ConfigMgr;
};

}  // namespace PackageCustomSystem
