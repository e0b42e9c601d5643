/*
 * Answers questions about the running client from three sources: the SDK channel port, the package
 * customisation and the built-in configuration. The configuration is loaded on first use into two
 * separate caches: ResourceClientInfo serves the server address, app id, sdkid and logo type,
 * while Client_Config serves the names, key and vector of the enciphered files. The deciphering
 * methods take their key and vector from the second cache on each call, so they follow whatever
 * configuration it holds.
 */
#include "config/json/Client.h"

#include "config/ConfigPorts.h"
#include "config/cipher/DESHelper.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/text/Format.h"
#include "shell/DebugLog.h"
#include "shell/Port.h"
#include "shell/package/PackageCustomCfgMgr.h"

namespace {

// None and an empty text count alike as not set, so a key present but blank in the configuration
// does not switch enciphering on.
bool IsSet(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// A text field of the cached configuration, or none without one.
std::optional<std::string> Field(const std::shared_ptr<ResClientConfig>& config,
                                 std::optional<std::string> ResClientConfig::*field) {
    // The result is a copy of the field, so it stays valid after ClearCache drops the
    // configuration.
    return config ? (*config).*field : std::nullopt;
}

}  // namespace

int32_t Client::SDKChannel() {
    return shell::Port<SdkChannelPort>::Get().GetSDKChannel();
}

int32_t Client::Channel() {
    // With no SDK channel (0) this is 360000, so a result of 0 never signals a missing channel.
    return SDKChannel() + 360000;
}

int32_t Client::BaseChannel() {
    return shell::Port<SdkChannelPort>::Get().GetBaseChannel();
}

int32_t Client::ChannelToGetGoodsId() {
    // With SDK channel 12 and groupSuffix 3 this is 360012 + 300 = 360312.
    return Channel() + groupSuffix * 100;
}

std::optional<std::string> Client::FileServerUrl() {
    return Field(ResourceClientInfo(), &ResClientConfig::FileServerUrl);
}

std::optional<std::string> Client::TalkingDataAppID() {
    return Field(ResourceClientInfo(), &ResClientConfig::TalkingDataAppID);
}

int32_t Client::sdkid() {
    auto config = ResourceClientInfo();
    // Without a configuration the answer is 0, which a caller cannot tell from a stored 0.
    return config ? config->Sdkid : 0;
}

int32_t Client::LogoType() {
    auto config = ResourceClientInfo();
    return config ? config->splashType : 0;
}

std::string Client::LogoText() {
    std::optional<std::string> text = PackageCustomSystem::PackageCustomCfgMgr::GetInst().SplashCopyRight();
    return IsSet(text) ? *text : std::string();
}

std::shared_ptr<ResClientConfig> Client::ResourceClientInfo() {
    // When the load gives null nothing is cached, so the next read logs and tries again.
    if (!_resClientConfig) {
        DebugLog::Log("[ResClientConfig]_resClientConfig init");
        _resClientConfig = ResClientConfig::LoadBuiltin();
    }
    return _resClientConfig;
}

std::shared_ptr<ResClientConfig> Client::Client_Config() {
    if (!_ClientConfig) _ClientConfig = ResClientConfig::LoadBuiltin();
    return _ClientConfig;
}

void Client::ClearCache() {
    // Only Client's own references go: a caller still holding a configuration keeps its object
    // alive, and stored values such as Version and Zone are left alone.
    _resClientConfig.reset();
    _ClientConfig.reset();
}

std::string Client::Tostring() {
    // Not a plain read of stored values: the address, app id and sdkid go through
    // ResourceClientInfo, so this call may load the configuration.
    return engine::Format(
        "ver[{0}],url[{1}],tdappid[{2}],sdkid[{3}],LoadingGroupID[{4}]",
        {Version, FileServerUrl().value_or(""), TalkingDataAppID().value_or(""), sdkid(), LoadingGroupID});
}

std::optional<std::string> Client::GetEncryptorFileListName() {
    return Field(Client_Config(), &ResClientConfig::encryptFileListName);
}

std::optional<std::string> Client::GetEncryptorFileListMD5Name() {
    return Field(Client_Config(), &ResClientConfig::encryptFileListMD5Name);
}

std::optional<std::string> Client::GetEncryptorExtraFileName() {
    return Field(Client_Config(), &ResClientConfig::encryptExtraName);
}

std::optional<std::string> Client::GetEncryptorPkgCustomCfgFileName() {
    return Field(Client_Config(), &ResClientConfig::encryptPkgCustomCfgName);
}

std::optional<std::string> Client::GetServerJsonName() {
    return Field(Client_Config(), &ResClientConfig::encrypServerJsonName);
}

std::optional<std::string> Client::GetABDESFileName() {
    return Field(Client_Config(), &ResClientConfig::encrypABDESName);
}

std::optional<std::string> Client::GetFileDESKey() {
    return Field(Client_Config(), &ResClientConfig::FileDESEncryptorKey);
}

std::optional<std::string> Client::GetFileDESIV() {
    return Field(Client_Config(), &ResClientConfig::FileDESEncryptorIV);
}

bool Client::CheckFileIsEncryptor() {
    return IsSet(GetFileDESIV()) && IsSet(GetFileDESKey());
}

bool Client::CheckABDESFlieIsEncrypt() {
    // DESKey counts only in this test; DecryptorByString works with the file key and vector alone.
    return IsSet(Field(Client_Config(), &ResClientConfig::DESKey)) && IsSet(GetFileDESIV()) &&
           IsSet(GetFileDESKey());
}

std::optional<std::string> Client::DecryptorByBytes(std::string_view bytes) {
    return DecryptorByString(bytes);
}

std::optional<std::string> Client::DecryptorByString(std::string_view content) {
    // A missing key or vector is passed on as an empty text and the cipher is still called, so
    // CheckFileIsEncryptor is the way to learn beforehand whether both are set.
    return DESHelper::Decryptor(content, GetFileDESKey().value_or(""), GetFileDESIV().value_or(""));
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kClientRegistered = engine::StaticState::Register("Client", [] { Client::ClearCache(); });
}  // namespace
