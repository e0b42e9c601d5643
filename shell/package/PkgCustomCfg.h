#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// The package settings that go into the client configuration under the same names.
struct PackageScreenSettings {
    int32_t splashType = 0;
    int32_t isShowPrivacy = 0;
    std::string privacyDesc;
    int32_t isShowAgeTips = 0;
    std::string ageTipsTitle;
    std::optional<std::vector<int32_t>> ageTipsPos;
    std::string ageTipsIcon;
    std::string ageTipsContent;
    int32_t switchAccountBtnType = 0;
    std::string loginHealthInfo;
    std::string loginRightInfo;
    std::string loginBgImage;
};

// The package customisation file "PkgCustomCfg.json": one JSON object whose members carry these
// names (those of `screen` at the top level too). A member that is absent or null keeps its
// default (empty texts, 0, absent arrays).
struct PkgCustomCfg {
    std::string urls;
    int32_t sdkid = 0;
    std::string tdappid;
    std::string splashCopyRight;
    std::optional<std::vector<std::string>> splashBackground;
    std::string reviewLoadingImg;
    std::string resLogoImg;
    std::string loginLogoImg;
    int32_t isReadLocalServerJson = 0;
    std::string ReadLocalServerJsonLimitTime;
    PackageScreenSettings screen;

    // The one-line description (field texts inserted as they are).
    std::string ToString() const;
};
// Throws nlohmann's type error for a member of the wrong kind.
void from_json(const nlohmann::ordered_json& j, PkgCustomCfg& cfg);

// The file an age-rating notice names: its text.
struct AgeTipsInfo {
    std::string info;
    std::string ToString() const { return "info[" + info + "]"; }
};
void from_json(const nlohmann::ordered_json& j, AgeTipsInfo& tips);

// "FileServerUrl.json" and "SdkId.json".
struct FileServerUrlCfg {
    std::string FileServerUrl;
};
struct SdkIdCfg {
    int32_t SdkId = 0;
};
void from_json(const nlohmann::ordered_json& j, FileServerUrlCfg& cfg);
void from_json(const nlohmann::ordered_json& j, SdkIdCfg& cfg);

// What the package settings put into the client configuration (ResourceClientInfo).
struct PackageClientInfo {
    std::string FileServerUrl;
    int32_t Sdkid = 0;
    std::string TalkingDataAppID;
    PackageScreenSettings screen;
};
