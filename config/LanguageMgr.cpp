/*
 * Chooses the language of the client from a built-in table, the list the client configuration
 * supports and the device language. The constructor fills the table and then runs SetSupport,
 * which makes the first choice; SetSupport and SetSavedLanguage can change it later. The other
 * methods look up variants without touching the choice. Lookups by name search the whole table,
 * while IsSupport searches the supported list.
 */
#include "config/LanguageMgr.h"

#include <algorithm>

#include "config/Client.h"
#include "engine/core/Log.h"

namespace {

// Variant returns a reference, so its empty answer needs an object that outlives the call.
const std::string kEmpty;

}  // namespace

std::optional<std::vector<std::string>> LanguageMgr::ClientConfigLanguages() {
    const std::shared_ptr<ResClientConfig> config = Client::ResourceClientInfo();
    if (!config) return std::nullopt;
    return config->Languages;
}

LanguageMgr& LanguageMgr::Instance() {
    // The configured languages are read once, at the first call; a list that changes later has to
    // come in through SetSupport.
    static LanguageMgr instance(ClientConfigLanguages());
    return instance;
}

LanguageMgr::LanguageMgr(const std::optional<std::vector<std::string>>& supportedLanguages) {
    using L = DeviceLanguage;
    const Config builtIn[] = {
        {L::Chinese, "中文", "cn", ""},
        {L::ChineseSimplified, "中文(简体)", "cn", ""},
        {L::ChineseTraditional, "中文(繁體)", "tw", ""},
        {L::English, "English", "en", ""},
        {L::Thai, "ภาษาไทย", "th", ""},
        {L::Vietnamese, "Tiếng Việt", "vi", ""},
    };
    for (const Config& config : builtIn)
        m_allConfigs.push_back(std::make_shared<Config>(config));
    SetSupport(supportedLanguages.value_or(std::vector<std::string>{"Chinese"}), true);
}

const std::string& LanguageMgr::Variant() const {
    return m_current ? m_current->Variant : kEmpty;
}

LanguageMgr::ConfigRef LanguageMgr::FindConfig(const std::string& name) const {
    for (const ConfigRef& config : m_allConfigs) {
        if (config->LanguageName() == name) return config;
    }
    return nullptr;
}

// Both fields change together because SetSavedLanguage compares against the name alone. The config
// must not be null.
void LanguageMgr::Choose(const ConfigRef& config) {
    m_current = config;
    m_languageName = config->LanguageName();
}

void LanguageMgr::SetSupport(const std::vector<std::string>& names, bool force) {
    if (names.empty()) return;
    ConfigList support;
    for (const std::string& name : names) {
        ConfigRef config = FindConfig(name);
        if (!config) engine::Log::Error("【Language】配置了不支持的语言：" + name);
        // An unknown name still takes a place, as null, so list indexes keep matching the
        // configured names; readers of the list must check for null.
        support.push_back(std::move(config));
    }
    m_supportList = std::move(support);

    const int deviceIndex = IsSupportIn(engine::Application::Get().device.language, &*m_supportList);
    // Without force the new list is kept, but a device language outside it leaves the current
    // choice untouched.
    if (deviceIndex == -1 && !force) return;
    // A chosen language that is still supported stays chosen.
    if (m_current && IsSupportIn(m_current->language, &*m_supportList) != -1) return;
    ConfigRef pick = (*m_supportList)[deviceIndex == -1 ? 0 : deviceIndex];
    // The pick is null when the first listed name is unknown; the first built-in entry then stands
    // in. With the default list and an English device, deviceIndex is -1, entry 0 is taken and the
    // choice is Chinese.
    Choose(pick ? pick : m_allConfigs[0]);
}

int LanguageMgr::IsSupport(DeviceLanguage language) const {
    return m_supportList ? IsSupportIn(language, &*m_supportList) : -1;
}

int LanguageMgr::IsSupportIn(DeviceLanguage language, const ConfigList* configs) {
    if (configs == nullptr) return -1;
    for (size_t i = 0; i < configs->size(); ++i) {
        const ConfigRef& config = (*configs)[i];
        if (config && config->language == language) return static_cast<int>(i);
    }
    return -1;
}

std::optional<std::string> LanguageMgr::FindVariant(const std::string& name, bool /*flag*/) const {
    const ConfigRef config = FindConfig(name);
    if (!config) return std::nullopt;
    return config->Variant;
}

std::optional<std::vector<std::string>> LanguageMgr::GetUnusedVariant(const std::string& name) const {
    const DeviceLanguage language = engine::SystemLanguageFromName(name);
    const int index = language == DeviceLanguage::Unknown ? -1 : IsSupportIn(language, &m_allConfigs);
    if (index == -1) {
        engine::Log::Error("[LanguageMgr]GetUnusedVariant: no language configuration for " + name);
        return std::nullopt;
    }
    const Config& named = *m_allConfigs[index];
    auto used = [&](const std::string& variant) {
        return variant == named.Variant || (!named.SpVariant.empty() && variant == named.SpVariant);
    };
    std::vector<std::string> unused;
    auto add = [&](const std::string& variant) {
        // Filtering goes by variant, not by language. For English the Variant values give cn, tw,
        // th and vi; cn belongs to two entries but is listed once.
        if (!used(variant) && std::find(unused.begin(), unused.end(), variant) == unused.end()) {
            unused.push_back(variant);
        }
    };
    for (const ConfigRef& config : m_allConfigs) {
        add(config->Variant);
        if (!config->SpVariant.empty()) add(config->SpVariant);
    }
    return unused;
}

void LanguageMgr::SetSavedLanguage(const std::string& name) {
    if (name == m_languageName) return;
    // SupportList is not consulted: a stored built-in language the build does not list is taken.
    const ConfigRef config = FindConfig(name);
    if (!config) {
        engine::Log::Error("找不到有效的语言配置：" + name);
        // An unknown name leaves the earlier choice in force.
        return;
    }
    Choose(config);
}
