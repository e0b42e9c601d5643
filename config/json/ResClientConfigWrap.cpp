#include "config/json/ResClientConfig.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

using namespace engine::lua;

// The fields the configuration has, in the order scripts know them; every one reads and writes.
void ResClientConfigWrap(Registrar& r) {
    using C = ResClientConfig;
    r.BeginClass<C>("ResClientConfig");
    r.Function("New", Function<&Make<C>>);
    r.Variable("FileServerUrl", Getter<&C::FileServerUrl>, Setter<&C::FileServerUrl>);
    r.Variable("TalkingDataAppID", Getter<&C::TalkingDataAppID>, Setter<&C::TalkingDataAppID>);
    r.Variable("Sdkid", Getter<&C::Sdkid>, Setter<&C::Sdkid>);
    r.Variable("Languages", Getter<&C::Languages>, Setter<&C::Languages>);
    r.Variable("XORKey", Getter<&C::XORKey>, Setter<&C::XORKey>);
    r.Variable("DESKey", Getter<&C::DESKey>, Setter<&C::DESKey>);
    r.Variable("ReviewArtContent", Getter<&C::ReviewArtContent>, Setter<&C::ReviewArtContent>);
    r.Variable("ReviewUI", Getter<&C::ReviewUI>, Setter<&C::ReviewUI>);
    r.Variable("splashType", Getter<&C::splashType>, Setter<&C::splashType>);
    r.Variable("SplashBgAtlas", Getter<&C::SplashBgAtlas>, Setter<&C::SplashBgAtlas>);
    r.Variable("SplashBgSpriteIndex", Getter<&C::SplashBgSpriteIndex>, Setter<&C::SplashBgSpriteIndex>);
    r.Variable("FileDESEncryptorKey", Getter<&C::FileDESEncryptorKey>, Setter<&C::FileDESEncryptorKey>);
    r.Variable("FileDESEncryptorIV", Getter<&C::FileDESEncryptorIV>, Setter<&C::FileDESEncryptorIV>);
    r.Variable("encryptFileListName", Getter<&C::encryptFileListName>, Setter<&C::encryptFileListName>);
    r.Variable("encryptFileListMD5Name", Getter<&C::encryptFileListMD5Name>,
               Setter<&C::encryptFileListMD5Name>);
    r.Variable("encryptExtraName", Getter<&C::encryptExtraName>, Setter<&C::encryptExtraName>);
    r.Variable("encryptPkgCustomCfgName", Getter<&C::encryptPkgCustomCfgName>,
               Setter<&C::encryptPkgCustomCfgName>);
    r.Variable("encrypABDESName", Getter<&C::encrypABDESName>, Setter<&C::encrypABDESName>);
    r.Variable("encrypServerJsonName", Getter<&C::encrypServerJsonName>, Setter<&C::encrypServerJsonName>);
    r.EndClass();
}
