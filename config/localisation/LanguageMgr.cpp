/*
 * Keeps the table of built-in languages and picks the one the client runs in. The constructor
 * fills the table, then SetSupport resolves the build's language names against it and chooses by
 * device language, by the first entry when forced, or leaves the present choice. The support list
 * and the current choice share the table's objects instead of copying them. A stored user choice
 * bypasses the support list through SetSavedLanguage.
 */
#include "config/localisation/LanguageMgr.h"

#include <algorithm>

#include "config/json/Client.h"
#include "engine/base/Log.h"

namespace {

// Variant returns a reference, so the case of no chosen language needs a string that outlives the
// call.
const std::string kEmpty;

}  // namespace

std::optional<std::vector<std::string>> LanguageMgr::ClientConfigLanguages() {
    const std::shared_ptr<ResClientConfig> config = Client::ResourceClientInfo();
    if (!config) return std::nullopt;
    return config->Languages;
}

LanguageMgr& LanguageMgr::Instance() {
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
        allConfigs_.push_back(std::make_shared<Config>(config));
    // value_or covers only an absent list; a present but empty one reaches SetSupport as it is,
    // which returns at once and leaves no language chosen.
    SetSupport(supportedLanguages.value_or(std::vector<std::string>{"Chinese"}), true);
}

const std::string& LanguageMgr::Variant() const {
    return current_ ? current_->Variant : kEmpty;
}

LanguageMgr::ConfigRef LanguageMgr::FindConfig(const std::string& name) const {
    for (const ConfigRef& config : allConfigs_) {
        if (config->LanguageName() == name) return config;
    }
    return nullptr;
}

void LanguageMgr::Choose(const ConfigRef& config) {
    current_ = config;
    languageName_ = config->LanguageName();
}

void LanguageMgr::SetSupport(const std::vector<std::string>& names, bool force) {
    if (names.empty()) return;
    ConfigList support;
    for (const std::string& name : names) {
        ConfigRef config = FindConfig(name);
        if (!config) engine::Log::Error("【Language】配置了不支持的语言：" + name);
        // An unknown name is stored as null, so positions in the support list still match
        // positions in the names given.
        support.push_back(std::move(config));
    }
    supportList_ = std::move(support);

    const int deviceIndex = IsSupportIn(engine::Application::Get().device.language, &*supportList_);
    // The new support list is already in place here; only the choice is left alone, even if the
    // current language has dropped out of the list.
    if (deviceIndex == -1 && !force) return;
    // A chosen language that is still supported stays chosen.
    if (current_ && IsSupportIn(current_->language, &*supportList_) != -1) return;
    // With support {English, Thai}, a Thai device gives index 1 and picks Thai; a Vietnamese
    // device gives -1 and, with force on, picks English at 0. IsSupportIn skips null entries, so
    // pick can be null only for that forced first entry, and then the first built-in configuration
    // steps in.
    ConfigRef pick = (*supportList_)[deviceIndex == -1 ? 0 : deviceIndex];
    Choose(pick ? pick : allConfigs_[0]);
}

int LanguageMgr::IsSupport(DeviceLanguage language) const {
    return supportList_ ? IsSupportIn(language, &*supportList_) : -1;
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
    const int index = language == DeviceLanguage::Unknown ? -1 : IsSupportIn(language, &allConfigs_);
    if (index == -1) {
        engine::Log::Error("[LanguageMgr]GetUnusedVariant: no language configuration for " + name);
        return std::nullopt;
    }
    const Config& named = *allConfigs_[index];
    auto used = [&](const std::string& variant) {
        return variant == named.Variant || (!named.SpVariant.empty() && variant == named.SpVariant);
    };
    // For English, with the table as constructed, the result is cn, tw, th, vi: the second "cn",
    // from ChineseSimplified, is dropped as a repeat.
    std::vector<std::string> unused;
    auto add = [&](const std::string& variant) {
        if (!used(variant) && std::find(unused.begin(), unused.end(), variant) == unused.end()) {
            unused.push_back(variant);
        }
    };
    for (const ConfigRef& config : allConfigs_) {
        add(config->Variant);
        if (!config->SpVariant.empty()) add(config->SpVariant);
    }
    return unused;
}

void LanguageMgr::SetSavedLanguage(const std::string& name) {
    if (name == languageName_) return;
    // SupportList is not consulted: a stored built-in language the build does not list is taken.
    const ConfigRef config = FindConfig(name);
    if (!config) {
        engine::Log::Error("找不到有效的语言配置：" + name);
        return;
    }
    Choose(config);
}
