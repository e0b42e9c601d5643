/*
 * Turns parsed JSON into the package settings structures. The from_json overloads are found by
 * nlohmann's argument-dependent lookup when a document is converted with get<T>(), as
 * EncryptedJsonLoader::Load<T> does, and they fetch their members through the two Read helpers.
 * ToString gives a one-line text of part of the result.
 */
#include "shell/package/PkgCustomCfg.h"

#include "engine/text/Format.h"

namespace {
template <class T>
void Read(const nlohmann::ordered_json& j, const char* name, T& field) {
    // For a document that is not an object, find returns end(), so a top-level array leaves the
    // defaults in place instead of throwing.
    auto it = j.find(name);
    if (it != j.end() && !it->is_null()) it->get_to(field);
}
// Chosen over the general template for optional fields because it is more specialised. It keeps
// absent and empty apart: no "splashBackground" leaves nullopt, while [] stores an empty vector.
template <class T>
void Read(const nlohmann::ordered_json& j, const char* name, std::optional<T>& field) {
    auto it = j.find(name);
    if (it != j.end() && !it->is_null()) field = it->get<T>();
}
}  // namespace

// Fields are filled one after another, so a type error part-way leaves the earlier ones already
// set in c.
void from_json(const nlohmann::ordered_json& j, PkgCustomCfg& c) {
    Read(j, "urls", c.urls);
    Read(j, "sdkid", c.sdkid);
    Read(j, "tdappid", c.tdappid);
    Read(j, "splashType", c.screen.splashType);
    Read(j, "splashCopyRight", c.splashCopyRight);
    Read(j, "splashBackground", c.splashBackground);
    Read(j, "reviewLoadingImg", c.reviewLoadingImg);
    Read(j, "resLogoImg", c.resLogoImg);
    Read(j, "loginLogoImg", c.loginLogoImg);
    // Integer fields also accept JSON booleans and fractions: true becomes 1 and 1.9 becomes 1,
    // but the text "1" throws.
    Read(j, "isReadLocalServerJson", c.isReadLocalServerJson);
    Read(j, "ReadLocalServerJsonLimitTime", c.ReadLocalServerJsonLimitTime);
    Read(j, "isShowPrivacy", c.screen.isShowPrivacy);
    Read(j, "privacyDesc", c.screen.privacyDesc);
    Read(j, "isShowAgeTips", c.screen.isShowAgeTips);
    Read(j, "ageTipsTitle", c.screen.ageTipsTitle);
    Read(j, "ageTipsPos", c.screen.ageTipsPos);
    Read(j, "ageTipsIcon", c.screen.ageTipsIcon);
    Read(j, "ageTipsContent", c.screen.ageTipsContent);
    Read(j, "switchAccountBtnType", c.screen.switchAccountBtnType);
    Read(j, "loginHealthInfo", c.screen.loginHealthInfo);
    Read(j, "loginRightInfo", c.screen.loginRightInfo);
    Read(j, "loginBgImage", c.screen.loginBgImage);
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

// Leaves out urls, sdkid, tdappid, splashBackground and ageTipsPos, so a difference in those does
// not show here.
std::string PkgCustomCfg::ToString() const {
    // Texts are concatenated, not formatted, so braces in them stand as they are.
    auto number = [](const char* format, int32_t v) { return engine::Format(format, {v}); };
    return number("SplashType[{0}],", screen.splashType) + "SplashCopyRight[" + splashCopyRight +
           "],ReviewLoadingImg[" + reviewLoadingImg + "],ResLogoImg[" + resLogoImg + "],LoginLogoImg[" +
           loginLogoImg + "]" + number("isReadLocalServerJson[{0}]", isReadLocalServerJson) +
           "ReadLocalServerJsonLimitTime[" + ReadLocalServerJsonLimitTime + "]" +
           number("isShowPrivacy[{0}]", screen.isShowPrivacy) + "privacyDesc[" + screen.privacyDesc + "]" +
           number("isShowAgeTips[{0}]", screen.isShowAgeTips) + "ageTipsTitle[" + screen.ageTipsTitle +
           "]ageTipsIcon[" + screen.ageTipsIcon + "]ageTipsContent[" + screen.ageTipsContent + "]" +
           number("switchAccountBtnType[{0}]", screen.switchAccountBtnType) + "loginHealthInfo[" +
           screen.loginHealthInfo + "]loginRightInfo[" + screen.loginRightInfo + "]loginBgImage[" +
           screen.loginBgImage + "]";
}
