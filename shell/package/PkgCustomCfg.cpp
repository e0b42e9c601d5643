#include "shell/package/PkgCustomCfg.h"

#include "engine/text/Format.h"

namespace {
template <class T>
void Read(const nlohmann::ordered_json& j, const char* name, T& field) {
    auto it = j.find(name);
    if (it != j.end() && !it->is_null()) it->get_to(field);
}
template <class T>
void Read(const nlohmann::ordered_json& j, const char* name, std::optional<T>& field) {
    auto it = j.find(name);
    if (it != j.end() && !it->is_null()) field = it->get<T>();
}
}  // namespace

void from_json(const nlohmann::ordered_json& j, PkgCustomCfg& c) {
    Read(j, "urls", c.urls);
    Read(j, "sdkid", c.sdkid);
    Read(j, "tdappid", c.tdappid);
    Read(j, "splashType", c.splashType);
    Read(j, "splashCopyRight", c.splashCopyRight);
    Read(j, "splashBackground", c.splashBackground);
    Read(j, "reviewLoadingImg", c.reviewLoadingImg);
    Read(j, "resLogoImg", c.resLogoImg);
    Read(j, "loginLogoImg", c.loginLogoImg);
    Read(j, "isReadLocalServerJson", c.isReadLocalServerJson);
    Read(j, "ReadLocalServerJsonLimitTime", c.ReadLocalServerJsonLimitTime);
    Read(j, "isShowPrivacy", c.isShowPrivacy);
    Read(j, "privacyDesc", c.privacyDesc);
    Read(j, "isShowAgeTips", c.isShowAgeTips);
    Read(j, "ageTipsTitle", c.ageTipsTitle);
    Read(j, "ageTipsPos", c.ageTipsPos);
    Read(j, "ageTipsIcon", c.ageTipsIcon);
    Read(j, "ageTipsContent", c.ageTipsContent);
    Read(j, "switchAccountBtnType", c.switchAccountBtnType);
    Read(j, "loginHealthInfo", c.loginHealthInfo);
    Read(j, "loginRightInfo", c.loginRightInfo);
    Read(j, "loginBgImage", c.loginBgImage);
}

void from_json(const nlohmann::ordered_json& j, AgeTipsInfo& tips) {
    Read(j, "info", tips.info);
}
void from_json(const nlohmann::ordered_json& j, FileServerUrlCfg& cfg) {
    Read(j, "FileServerUrl", cfg.FileServerUrl);
}
void from_json(const nlohmann::ordered_json& j, SdkIdCfg& cfg) {
    Read(j, "SdkId", cfg.SdkId);
}

std::string PkgCustomCfg::ToString() const {
    // Texts are concatenated, not formatted, so braces in them stand as they are.
    auto number = [](const char* format, int32_t v) { return engine::Format(format, {v}); };
    return number("SplashType[{0}],", splashType) + "SplashCopyRight[" + splashCopyRight +
           "],ReviewLoadingImg[" + reviewLoadingImg + "],ResLogoImg[" + resLogoImg + "],LoginLogoImg[" +
           loginLogoImg + "]" + number("isReadLocalServerJson[{0}]", isReadLocalServerJson) +
           "ReadLocalServerJsonLimitTime[" + ReadLocalServerJsonLimitTime + "]" +
           number("isShowPrivacy[{0}]", isShowPrivacy) + "privacyDesc[" + privacyDesc + "]" +
           number("isShowAgeTips[{0}]", isShowAgeTips) + "ageTipsTitle[" + ageTipsTitle + "]ageTipsIcon[" +
           ageTipsIcon + "]ageTipsContent[" + ageTipsContent + "]" +
           number("switchAccountBtnType[{0}]", switchAccountBtnType) + "loginHealthInfo[" + loginHealthInfo +
           "]loginRightInfo[" + loginRightInfo + "]loginBgImage[" + loginBgImage + "]";
}
