/*
 * Reads the JSON settings that ship with the package and copies them into the client info shared
 * through ClientConfigPort, then answers questions and sets pictures from them. The first GetInst
 * loads the main settings and then extra.json, so values in the latter override the former;
 * ReadWebServerUrlConfig and ReadSdkIdConfig overwrite single values when called. The loader
 * reports a failed file by throwing, and the manager's methods catch and log that, so a missing
 * file leaves the earlier values in place. Each change of the client info is followed by
 * ResourceClientInfoChanged.
 */
#include "shell/package/PackageCustomCfgMgr.h"

#include <cctype>
#include <charconv>
#include <exception>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/base/DateTime.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/base/WallClock.h"
#include "engine/io/JsonText.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "shell/AppConst.h"
#include "shell/DebugLog.h"
#include "shell/FileLogDebug.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/files/StreamingAssets.h"

using nlohmann::ordered_json;
using shell::ClientConfigPort;
using shell::Port;

// Has three outcomes: the document, nullopt for a literal JSON null, and engine::Error when the
// file can't be read, deciphered or parsed.
std::optional<ordered_json> EncryptedJsonLoader::Load(const std::string& fileName) {
    const std::string base = StreamingAssets::PathOf("");
    std::string path = base + fileName;
    bool enciphered = false;
    auto& client = Port<ClientConfigPort>::Get();
    // Only the extra and the main settings file have an enciphered form under another name; other
    // files are read as plain text even when this check is true.
    if (client.CheckFileIsEncryptor()) {
        if (fileName == ClientFramework::AppConst::ExtraFileName) {
            path = base + client.GetEncryptorExtraFileName().value_or("");
            engine::Log::Info("加密后的extra.json文件路径:" + path);
            enciphered = true;
        } else if (fileName == ClientFramework::AppConst::PkgCustomCfgFileName) {
            path = base + client.GetEncryptorPkgCustomCfgFileName().value_or("");
            engine::Log::Info("加密后的PkgCustomCfg.json文件路径:" + path);
            enciphered = true;
        }
    }
    std::string bytes, error;
    if (!StreamingAssets::Read(path, bytes, error))
        throw engine::Error("加载包体配置失败，路径：" + path + "，错误：" + error);
    std::string content;
    if (enciphered) {
        auto plain = client.DecryptorByBytes(bytes);
        if (!plain)
            throw engine::Error("加载包体配置失败，路径：" + path + "，错误：the file does not decipher");
        content = std::move(*plain);
    } else {
        content = std::move(bytes);
    }
    // The settings are kept enciphered on purpose: only the path and the size are logged.
    engine::Log::Info(engine::Format("加载包体配置成功，路径：{0}，配置：{1} bytes", {path, content.size()}));
    ordered_json document = engine::ParseJsonText<ordered_json>(content, &error);
    if (document.is_discarded()) throw engine::Error("加载包体配置失败，路径：" + path + "，错误：" + error);
    if (document.is_null()) {
        engine::Log::Error("Json.Deserialize出错，得到null，请检查配置格式！！");
        return std::nullopt;
    }
    return document;
}

namespace PackageCustomSystem {

namespace {

// The cast is needed because isspace is undefined for negative chars, such as UTF-8 bytes where
// char is signed. A text of nothing but white space gives "".
std::string Trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

// A member's text: strings as they are, other values in their JSON form.
std::string TextOf(const ordered_json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The whole text must be one int32 number: "123" gives 123 and "-5" gives -5, while "12a", " 12",
// "+5", "" and an overflowing number give 0.
int32_t DecimalOrZero(const std::string& text) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

PackageCustomCfgMgr& PackageCustomCfgMgr::GetInst() {
    // The instance is stored before the loading starts, so a nested GetInst would get this object
    // and not start a second load. ReadExtraJson must come second, or the main settings would
    // overwrite its values.
    if (!m_ConfigMgr) {
        m_ConfigMgr.reset(new PackageCustomCfgMgr());
        m_ConfigMgr->LoadConfig();
        ReadExtraJson();
    }
    return *m_ConfigMgr;
}

void PackageCustomCfgMgr::ResetInstance() {
    m_ConfigMgr.reset();
}

PackageCustomCfgMgr::PackageCustomCfgMgr() {
    DebugLog::SetEnableState(true, false);
    FileLogDebug::SetIsEditorState(false, true);
}

void PackageCustomCfgMgr::LoadConfig() {
    auto& client = Port<ClientConfigPort>::Get();
    PackageClientInfo& info = client.ResourceClientInfo();
    const std::string fileName = ClientFramework::AppConst::PkgCustomCfgFileName;
    try {
        // A null document changes nothing and sends no notification. Otherwise all four values are
        // copied before the client is told, so listeners don't see a half-filled info.
        if (auto record = EncryptedJsonLoader::Load<PkgCustomCfg>(fileName)) {
            CustomCfg = std::move(*record);
            info.FileServerUrl = CustomCfg.urls;
            info.Sdkid = CustomCfg.sdkid;
            info.TalkingDataAppID = CustomCfg.tdappid;
            info.screen = CustomCfg.screen;
            client.ResourceClientInfoChanged();
        }
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Format("LoadConfig error,can't load PkgCustomCfgFileName form {0},{1}",
                                          {fileName, e.what()}));
    }
    // Cleared first, so a failed load leaves no tips from an earlier one. The file name comes from
    // the client info, which still holds its former screen settings if the load above failed. The
    // separate try keeps a bad tips file from undoing the main settings.
    ageTipsInfo.clear();
    if (!info.screen.ageTipsContent.empty()) {
        try {
            if (auto tips = EncryptedJsonLoader::Load<AgeTipsInfo>(info.screen.ageTipsContent))
                ageTipsInfo = tips->info;
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }
}

void PackageCustomCfgMgr::ReadExtraJson() {
    const std::string fileName = ClientFramework::AppConst::ExtraFileName;
    std::optional<ordered_json> map;
    try {
        map = EncryptedJsonLoader::Load(fileName);
        // Thrown inside the try so that a wrong document type is logged and abandoned like an
        // unreadable file.
        if (map && !map->is_object()) throw engine::Error("extra.json is no JSON object");
    } catch (const std::exception& e) {
        engine::Log::Error(
            engine::Format("ReadExtraJson error,can't load extra file form {0},{1}", {fileName, e.what()}));
        return;
    }
    if (!map) return;
    auto& client = Port<ClientConfigPort>::Get();
    PackageClientInfo& info = client.ResourceClientInfo();
    if (auto it = map->find(ClientFramework::AppConst::FileServerUrlKey); it != map->end()) {
        std::string url = Trimmed(TextOf(*it));
        // A text without "http" in it is ignored, and the URL from the main settings stays.
        if (url.find("http") != std::string::npos) {
            info.FileServerUrl = url;
            DebugLog::LogFormat("Set ResourceClientInfo.FileServerUrl:[{0}]", url);
        }
    }
    if (auto it = map->find(ClientFramework::AppConst::Sdkid); it != map->end()) {
        // Unlike the URL, a member that is present always replaces the earlier id, with 0 if its
        // text is no plain number. A JSON number 12 and the string "12" both give 12.
        info.Sdkid = DecimalOrZero(TextOf(*it));
        DebugLog::LogFormat("Set SdkidFromSPath:Url[{0}]", info.Sdkid);
    }
    client.ResourceClientInfoChanged();
}

// The URL is taken as it stands, without the trimming and the "http" test of ReadExtraJson.
void PackageCustomCfgMgr::ReadWebServerUrlConfig() {
    const std::string fileName = ClientFramework::AppConst::FileServerUrlFileName;
    try {
        if (auto cfg = EncryptedJsonLoader::Load<FileServerUrlCfg>(fileName)) {
            auto& client = Port<ClientConfigPort>::Get();
            client.ResourceClientInfo().FileServerUrl = cfg->FileServerUrl;
            client.ResourceClientInfoChanged();
            DebugLog::LogFormat("ReadWebServerUrlConfig,FileServerUrl:{0}", cfg->FileServerUrl);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(
            engine::Format("ReadWebServerUrlConfig error,can't load FileServerUrlFileName form {0},{1}",
                           {fileName, e.what()}));
    }
}

void PackageCustomCfgMgr::ReadSdkIdConfig() {
    const std::string fileName = ClientFramework::AppConst::SdkIdFileName;
    try {
        if (auto cfg = EncryptedJsonLoader::Load<SdkIdCfg>(fileName)) {
            auto& client = Port<ClientConfigPort>::Get();
            client.ResourceClientInfo().Sdkid = cfg->SdkId;
            client.ResourceClientInfoChanged();
            DebugLog::LogFormat("ReadSdkIdConfig,sdkid:{0}", cfg->SdkId);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Format("ReadSdkIdConfig error,can't load SdkIdFileName form {0},{1}",
                                          {fileName, e.what()}));
    }
}

// Needs the switch at exactly 1 and a limit that parses; an empty or unreadable limit means false,
// not unlimited. The limit is inclusive and both times are local: with a limit of 18:00:00 the
// answer is still true at that very moment and false after it.
bool PackageCustomCfgMgr::CheckIsReadLoadServerJson() const {
    if (CustomCfg.isReadLocalServerJson != 1 || CustomCfg.ReadLocalServerJsonLimitTime.empty()) return false;
    engine::DateTime limit;
    if (!engine::DateTime::TryParse(CustomCfg.ReadLocalServerJsonLimitTime, limit,
                                    engine::DateTime::Kind::Local))
        return false;
    return limit >= engine::NowLocal();
}

bool PackageCustomCfgMgr::SetImageOverrideSprite(engine::Component* image, const std::string& path) {
    try {
        std::shared_ptr<engine::Texture> texture = StreamingTextureLoader::LoadTexture(path);
        if (!texture) return false;
        engine::SpriteShape shape;
        // The sprite covers the whole texture with its pivot in the centre: a 200 by 100 picture
        // gives the rectangle 0, 0, 200, 100.
        shape.rect =
            engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
        shape.pivot = engine::Vector2(0.5f, 0.5f);
        auto sprite = std::make_shared<engine::Sprite>(path, texture, shape);
        auto* target = dynamic_cast<engine::Image*>(image);
        // Also reached for a null component, since dynamic_cast of null gives null.
        if (!target) {
            engine::Log::Warning("[PackageCustom]the component is no image; the picture is not set");
            return false;
        }
        target->SetOverrideSprite(std::move(sprite));
        return true;
    } catch (const std::exception&) {
        engine::Log::Error(
            engine::Format("SetImageSprite  error,can't load LoadBundleTexture form {0}", {path}));
        return false;
    }
}

// An empty name means that no picture is configured: the image keeps what it shows, and false
// tells the caller so.
bool PackageCustomCfgMgr::SetNamed(engine::Component* image, const std::string& name) {
    return !name.empty() && SetImageOverrideSprite(image, name);
}

bool PackageCustomCfgMgr::SetReviewSetupLoadingImage(engine::Component* image) {
    return SetNamed(image, CustomCfg.reviewLoadingImg);
}
bool PackageCustomCfgMgr::SetResLogoImage(engine::Component* image) {
    return SetNamed(image, CustomCfg.resLogoImg);
}
bool PackageCustomCfgMgr::SetLoginLogoImage(engine::Component* image) {
    return SetNamed(image, CustomCfg.loginLogoImg);
}
bool PackageCustomCfgMgr::SetLoginBGImage(engine::Component* image) {
    return SetNamed(image, CustomCfg.screen.loginBgImage);
}
bool PackageCustomCfgMgr::SetAgeTipsIconImage(engine::Component* image) {
    return SetNamed(image, CustomCfg.screen.ageTipsIcon);
}
bool PackageCustomCfgMgr::SetSplashBGImage(engine::Component* image) {
    const auto& backgrounds = CustomCfg.splashBackground;
    // Only a list of exactly one background is used; an absent, empty or longer list leaves the
    // image alone.
    if (!backgrounds || backgrounds->size() != 1) return false;
    return SetNamed(image, backgrounds->front());
}

}  // namespace PackageCustomSystem

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kPackageCustomCfgMgrRegistered = engine::StaticState::Register(
    "PackageCustomCfgMgr", [] { PackageCustomSystem::PackageCustomCfgMgr::ResetInstance(); });
}  // namespace
