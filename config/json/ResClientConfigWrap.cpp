/*
 * Exposes ResClientConfig to Lua as a class with a constructor function and one read-write
 * variable per configuration field. The wrap function is handed to the shell through a ClassOffer
 * constant, and running it fills the registrar between BeginClass and EndClass. Fields declared in
 * ResClientConfig itself bind straight through their member pointers, while those inherited from
 * PackageScreenSettings go through the small Own adapter. The adapter relies on MemberType to find
 * out the type of the field it forwards.
 */
#include "config/json/ResClientConfig.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace res_client_config_wrap {
// Declared without a definition on purpose of use: only the specialisation for member pointers has
// a type, so giving Own anything else stops at compile time.
template <class T>
struct MemberType;
// Splits a pointer to member into its class and its field type and keeps the latter: for int32_t
// ResClientConfig::* the result is int32_t, whichever class C is.
template <class T, class C>
struct MemberType<T C::*> {
    using type = T;
};

// A field of the package settings part, read and written as a field of the record itself.
template <auto Field>
struct Own {
    using T = typename MemberType<decltype(Field)>::type;
    // Taking a ResClientConfig pointer is the point of the adapter. The expression &C::splashType
    // has the type of a pointer to a member of the base that declares the field, so used directly
    // it would name PackageScreenSettings as the object class instead of the one registered here.
    // The value is returned as a copy, so changing the result does not change the record.
    static T Get(ResClientConfig* c) { return c->*Field; }
    // The value arrives as its own copy and is moved into the field, which avoids a second copy
    // for texts and lists.
    static void Set(ResClientConfig* c, T v) { c->*Field = std::move(v); }
};
}  // namespace res_client_config_wrap

// The fields in the order scripts know them; every one reads and writes. The cipher keys among
// them are the package's built-in configuration, the same in every installed client: they obscure
// the package's files and protect nothing.
static void ResClientConfigWrap(Registrar& r) {
    using namespace res_client_config_wrap;
    using C = ResClientConfig;
    // Only engine::DataAsset is named as the base. PackageScreenSettings is not, so its fields
    // have to be listed below one by one to be reachable as variables of this class.
    r.BeginClass<C, engine::DataAsset>("ResClientConfig");
    // Creates a new record for the script; it does not read the built-in resource, which is the
    // work of LoadBuiltin.
    r.Function("New", Function<&Make<C>>);
    // The quoted name is what scripts use, and the two template arguments must name the same
    // field; the compiler does not notice a getter and setter that point at different fields of
    // one type.
    r.Variable("ConfigVariantName", Getter<&C::ConfigVariantName>, Setter<&C::ConfigVariantName>);
    r.Variable("FileServerUrl", Getter<&C::FileServerUrl>, Setter<&C::FileServerUrl>);
    r.Variable("TalkingDataAppID", Getter<&C::TalkingDataAppID>, Setter<&C::TalkingDataAppID>);
    r.Variable("Sdkid", Getter<&C::Sdkid>, Setter<&C::Sdkid>);
    r.Variable("Languages", Getter<&C::Languages>, Setter<&C::Languages>);
    r.Variable("XORKey", Getter<&C::XORKey>, Setter<&C::XORKey>);
    r.Variable("DESKey", Getter<&C::DESKey>, Setter<&C::DESKey>);
    r.Variable("ReviewArtContent", Getter<&C::ReviewArtContent>, Setter<&C::ReviewArtContent>);
    r.Variable("ReviewUI", Getter<&C::ReviewUI>, Setter<&C::ReviewUI>);
    r.Variable("BuildClientVersion", Getter<&C::BuildClientVersion>, Setter<&C::BuildClientVersion>);
    r.Variable("IncludeAssetBundle", Getter<&C::IncludeAssetBundle>, Setter<&C::IncludeAssetBundle>);
    // The first inherited field: it needs Own for both directions, unlike its neighbours, which
    // are declared in ResClientConfig.
    r.Variable("splashType", Getter<&Own<&C::splashType>::Get>, Setter<&Own<&C::splashType>::Set>);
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
    // From here to the end of the class all fields are inherited and use the adapter. A field
    // moved between the two classes needs its binding changed to match.
    r.Variable("isShowPrivacy", Getter<&Own<&C::isShowPrivacy>::Get>, Setter<&Own<&C::isShowPrivacy>::Set>);
    r.Variable("privacyDesc", Getter<&Own<&C::privacyDesc>::Get>, Setter<&Own<&C::privacyDesc>::Set>);
    r.Variable("isShowAgeTips", Getter<&Own<&C::isShowAgeTips>::Get>, Setter<&Own<&C::isShowAgeTips>::Set>);
    r.Variable("ageTipsTitle", Getter<&Own<&C::ageTipsTitle>::Get>, Setter<&Own<&C::ageTipsTitle>::Set>);
    r.Variable("ageTipsPos", Getter<&Own<&C::ageTipsPos>::Get>, Setter<&Own<&C::ageTipsPos>::Set>);
    r.Variable("ageTipsIcon", Getter<&Own<&C::ageTipsIcon>::Get>, Setter<&Own<&C::ageTipsIcon>::Set>);
    r.Variable("ageTipsContent", Getter<&Own<&C::ageTipsContent>::Get>,
               Setter<&Own<&C::ageTipsContent>::Set>);
    r.Variable("switchAccountBtnType", Getter<&Own<&C::switchAccountBtnType>::Get>,
               Setter<&Own<&C::switchAccountBtnType>::Set>);
    r.Variable("loginHealthInfo", Getter<&Own<&C::loginHealthInfo>::Get>,
               Setter<&Own<&C::loginHealthInfo>::Set>);
    r.Variable("loginRightInfo", Getter<&Own<&C::loginRightInfo>::Get>,
               Setter<&Own<&C::loginRightInfo>::Set>);
    r.Variable("loginBgImage", Getter<&Own<&C::loginBgImage>::Get>, Setter<&Own<&C::loginBgImage>::Set>);
    r.EndClass();
}

namespace {

// A constant with internal linkage, built during static initialisation; it carries the wrap
// function as a pointer, and nothing in this file calls that function directly.
const shell::ClassOffer kResClientConfigOffer{"config", "ResClientConfig", ResClientConfigWrap, nullptr};

}  // namespace
