#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"

// Decides the language the client runs in: six built-in language configurations, the languages
// the build supports, the device language and a stored user choice. Readers ask for Variant
// ("cn", "tw", "en", "th", "vi": the suffix of language bundles, the key of the launcher texts)
// or LanguageName (what the stored setting holds) when they need them; nothing is notified.
class LanguageMgr {
  public:
    using DeviceLanguage = engine::SystemLanguage;

    // One language configuration. Shared by reference with the scripts: a change a script makes
    // to an element of SupportList changes the manager's configuration.
    struct Config {
        DeviceLanguage language = DeviceLanguage::Unknown;
        std::string Display;    // the language's name written in that language
        std::string Variant;    // suffix of its bundles, key of its launcher texts
        std::string SpVariant;  // a second variant name; empty in every built-in configuration

        const std::string& VariantName() const { return Variant; }
        std::string LanguageName() const { return engine::SystemLanguageName(language); }
        // A configuration with no texts set.
        static std::shared_ptr<Config> New() { return std::make_shared<Config>(); }
    };
    using ConfigRef = std::shared_ptr<Config>;
    using ConfigList = std::vector<ConfigRef>;  // entries may be empty

    // The one manager, created on first use from the languages of the built-in client resource
    // configuration.
    static LanguageMgr& Instance();
    // The "Languages" of the built-in client resource configuration; none when it or the list is
    // absent.
    static std::optional<std::vector<std::string>> ClientConfigLanguages();

    // Builds the built-in configurations and applies the list with force on; an absent list
    // stands for "Chinese" alone.
    explicit LanguageMgr(const std::optional<std::vector<std::string>>& supportedLanguages);

    // Both are empty while no language is chosen (a client configuration with an empty list).
    const std::string& Variant() const;
    const std::string& LanguageName() const { return languageName_; }
    // Absent until SetSupport is first given a non-empty list.
    const std::optional<ConfigList>& SupportList() const { return supportList_; }
    const ConfigList& allConfigs() const { return allConfigs_; }

    // Rebuilds SupportList from the names; the choice moves only as the game's rules say: to the
    // device language (or the first entry with force on) when the current one is not supported.
    void SetSupport(const std::vector<std::string>& names, bool force = false);
    // The index in SupportList of the first configuration of that language, or -1.
    int IsSupport(DeviceLanguage language) const;
    // The same search over the given configurations (scripts call it "_IsSupport"); -1 for none.
    static int IsSupportIn(DeviceLanguage language, const ConfigList* configs);
    // The variant of the built-in language of that name, or none; the flag changes nothing.
    std::optional<std::string> FindVariant(const std::string& name, bool flag = false) const;
    // The variant names the other built-in languages use and the named one does not, in table
    // order without repeats; none (logged) for a name without a built-in configuration.
    std::optional<std::vector<std::string>> GetUnusedVariant(const std::string& name) const;
    // Chooses the built-in language of that name, supported or not; logged when there is none.
    void SetSavedLanguage(const std::string& name);

  private:
    ConfigRef FindConfig(const std::string& name) const;
    void Choose(const ConfigRef& config);

    ConfigList allConfigs_;
    std::optional<ConfigList> supportList_;
    ConfigRef current_;
    std::string languageName_;
};
