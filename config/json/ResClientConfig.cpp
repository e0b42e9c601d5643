/*
 * Turns the built-in "ClientConfig" JSON asset into a filled ResClientConfig, or into a null
 * pointer with a logged error. The asset is loaded and cast, its document goes through
 * ConfigTableLoader, and the members are copied into a new record by tables that pair a JSON key
 * with a pointer to the field of that type. Fields that fit no table are read one by one
 * afterwards. The caller gets either a completely read record or nothing, because the record stays
 * local until the last field is read.
 */
#include "config/json/ResClientConfig.h"

#include <utility>

#include "config/tables/ConfigTableLoader.h"
#include "config/tables/JsonFields.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/base/Log.h"

std::shared_ptr<ResClientConfig> ResClientConfig::LoadBuiltin() {
    // The cast yields null both when the load returns null and when the asset found is not a
    // JsonAsset, so the single test below covers both cases.
    auto asset = std::dynamic_pointer_cast<engine::JsonAsset>(
        engine::BuiltInResources::Load(ResourceName, engine::AssetKind::Config));
    if (!asset) {
        engine::Log::Error(std::string("[ResClientConfig]built-in resource not found: ") + ResourceName);
        return nullptr;
    }
    std::optional<ConfigJson> document;
    std::string error;
    // The tests run left to right and stop at the first failure, so document is known to hold a
    // value before is_object() looks into it. A text that parses to an array, for example, passes
    // the first two tests and fails the third.
    if (!ConfigTableLoader::TryDeserialize(asset->Document().dump(), document, &error) || !document ||
        !document->is_object()) {
        // The error text can still be empty here, as when parsing succeeded but the value is no
        // object; the comma is added only when a reason follows it.
        engine::Log::Error(std::string("[ResClientConfig]built-in resource is not a configuration: ") +
                           ResourceName + (error.empty() ? "" : ", " + error));
        return nullptr;
    }
    auto config = std::make_shared<ResClientConfig>();
    // A field reader that throws, such as on an "ageTipsPos" that is not an array, ends the whole
    // load: the half-filled record is dropped and the caller gets null.
    try {
        const ConfigJson& d = *document;
        using Text = std::optional<std::string> ResClientConfig::*;
        // A new optional text field needs a row here to be loaded. The key is matched as a string,
        // so renaming the C++ member must leave the quoted name as the JSON has it.
        static constexpr std::pair<const char*, Text> kTexts[] = {
            {"FileServerUrl", &ResClientConfig::FileServerUrl},
            {"TalkingDataAppID", &ResClientConfig::TalkingDataAppID},
            {"DESKey", &ResClientConfig::DESKey},
            {"FileDESEncryptorKey", &ResClientConfig::FileDESEncryptorKey},
            {"FileDESEncryptorIV", &ResClientConfig::FileDESEncryptorIV},
            {"encryptFileListName", &ResClientConfig::encryptFileListName},
            {"encryptFileListMD5Name", &ResClientConfig::encryptFileListMD5Name},
            {"encryptExtraName", &ResClientConfig::encryptExtraName},
            {"encryptPkgCustomCfgName", &ResClientConfig::encryptPkgCustomCfgName},
            {"encrypABDESName", &ResClientConfig::encrypABDESName},
            {"encrypServerJsonName", &ResClientConfig::encrypServerJsonName},
            {"ReviewUI", &ResClientConfig::ReviewUI},
            {"ReviewArtContent", &ResClientConfig::ReviewArtContent},
            {"SplashBgAtlas", &ResClientConfig::SplashBgAtlas},
            {"BuildClientVersion", &ResClientConfig::BuildClientVersion},
        };
        for (const auto& [key, field] : kTexts)
            JsonFields::Read(d, key, (*config).*field);
        using Plain = std::string ResClientConfig::*;
        // Apart from ConfigVariantName these members come from PackageScreenSettings. A pointer to
        // a base member converts implicitly to a pointer to a member of the derived class, which
        // lets both kinds share one table.
        static constexpr std::pair<const char*, Plain> kPlainTexts[] = {
            {"ConfigVariantName", &ResClientConfig::ConfigVariantName},
            {"privacyDesc", &ResClientConfig::privacyDesc},
            {"ageTipsTitle", &ResClientConfig::ageTipsTitle},
            {"ageTipsIcon", &ResClientConfig::ageTipsIcon},
            {"ageTipsContent", &ResClientConfig::ageTipsContent},
            {"loginHealthInfo", &ResClientConfig::loginHealthInfo},
            {"loginRightInfo", &ResClientConfig::loginRightInfo},
            {"loginBgImage", &ResClientConfig::loginBgImage},
        };
        for (const auto& [key, field] : kPlainTexts)
            JsonFields::Read(d, key, (*config).*field);
        using Number = int32_t ResClientConfig::*;
        // The isShow fields are integers here, not booleans, and so belong in this table; a field
        // of another type would not compile in it.
        static constexpr std::pair<const char*, Number> kNumbers[] = {
            {"Sdkid", &ResClientConfig::Sdkid},
            {"splashType", &ResClientConfig::splashType},
            {"SplashBgSpriteIndex", &ResClientConfig::SplashBgSpriteIndex},
            {"XORKey", &ResClientConfig::XORKey},
            {"isShowPrivacy", &ResClientConfig::isShowPrivacy},
            {"isShowAgeTips", &ResClientConfig::isShowAgeTips},
            {"switchAccountBtnType", &ResClientConfig::switchAccountBtnType},
        };
        for (const auto& [key, field] : kNumbers)
            JsonFields::Read(d, key, (*config).*field);
        // The one boolean field, read directly instead of through a table with a single row.
        JsonFields::Read(d, "IncludeAssetBundle", config->IncludeAssetBundle);
        // A missing key and an explicit null are treated alike: Languages stays without a value,
        // which scripts and native code can tell from a list that is present but empty.
        if (const ConfigJson* languages = JsonFields::Find(d, "Languages");
            languages && !languages->is_null()) {
            config->Languages = JsonFields::ToStrings(*languages, "Languages");
        }
        // Without the key, or with null, ageTipsPos keeps its initial value. The numbers are
        // collected in a local vector first and replace the field only once each element has been
        // converted.
        if (const ConfigJson* pos = JsonFields::Find(d, "ageTipsPos"); pos && !pos->is_null()) {
            std::vector<int32_t> values;
            for (const ConfigJson& v : JsonFields::AsArray(*pos, "ageTipsPos"))
                values.push_back(JsonFields::ToInt(v, "ageTipsPos"));
            config->ageTipsPos = std::move(values);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[ResClientConfig]built-in resource is not a configuration: ") +
                           ResourceName + ", " + e.what());
        return nullptr;
    }
    return config;
}
