/*
 * Connects the shell to the configuration layer by implementing three shell ports over that
 * layer's singletons and static functions. The adapters hold no state of their own: a call goes
 * straight to the class that owns the data, and optional results are either passed on or flattened
 * to an empty string. InstallConfigServices stores one shared instance of each adapter, so the
 * ports reach these classes only once it has run.
 */
#include "config/ConfigServices.h"

#include <memory>

#include "config/json/Client.h"
#include "config/json/DebugConfig.h"
#include "config/json/ServerListConfig.h"
#include "config/json/ServerUrlConfig.h"
#include "config/localisation/LanguageMgr.h"
#include "config/localisation/LanguageService.h"
#include "config/localisation/LauncherTexts.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"

namespace {

// The localised texts and the language choice.
class ConfigLanguage : public shell::LanguagePort {
  public:
    std::optional<std::string> GetFromFile(int32_t textType, int32_t id) override {
        return LanguageService::Instance()->GetFromFile(static_cast<TextType>(textType), id);
    }
    void DropCache() override { LanguageService::Clear(); }
    std::string Variant() override { return LanguageMgr::Instance().Variant(); }
    std::optional<std::string> LauncherText(int code) override { return LauncherTexts::GetText(code); }
};

class ConfigServerTexts : public shell::ServerConfigPort {
  public:
    std::optional<std::string> ServerName(int32_t id) override {
        auto game = ServerListConfig::Instance().GetServerConfig(id);
        // None means that the id has no configuration; a configured server without a name gives ""
        // instead, so callers can tell the two apart.
        if (!game) return std::nullopt;
        return game->name.value_or("");
    }
    // An absent text reads as "" here and below, which the caller cannot tell from an empty one.
    std::string DebugFileContent() override { return DebugConfig::Instance()->ConfigStr().value_or(""); }
    std::string PackageConfigContent() override {
        return ServerUrlConfig::Instance().GetRawText().value_or("");
    }
};

// The client configuration: the file cipher and the enciphered names, and the fields of the
// built-in configuration that the package settings replace.
class ConfigClient : public shell::ClientConfigPort {
  public:
    bool CheckFileIsEncryptor() override { return Client::CheckFileIsEncryptor(); }
    std::optional<std::string> GetEncryptorExtraFileName() override {
        return Client::GetEncryptorExtraFileName();
    }
    std::optional<std::string> GetEncryptorPkgCustomCfgFileName() override {
        return Client::GetEncryptorPkgCustomCfgFileName();
    }
    std::optional<std::string> DecryptorByBytes(std::string_view bytes) override {
        return Client::DecryptorByBytes(bytes);
    }
    void ResourceClientInfoChanged() override {
        auto config = Client::ResourceClientInfo();
        if (!config) return;
        // This unqualified call yields the package settings, unlike the Client function of the
        // same name, which yields the object being changed.
        const PackageClientInfo& info = ResourceClientInfo();
        config->FileServerUrl = info.FileServerUrl;
        config->Sdkid = info.Sdkid;
        config->TalkingDataAppID = info.TalkingDataAppID;
        // The cast picks the PackageScreenSettings part of the configuration, so this assignment
        // replaces the screen settings and leaves the other fields alone.
        static_cast<PackageScreenSettings&>(*config) = info.screen;
    }
};

}  // namespace

void InstallConfigServices() {
    shell::Port<shell::LanguagePort>::Set(std::make_shared<ConfigLanguage>());
    shell::Port<shell::ServerConfigPort>::Set(std::make_shared<ConfigServerTexts>());
    shell::Port<shell::ClientConfigPort>::Set(std::make_shared<ConfigClient>());
}
