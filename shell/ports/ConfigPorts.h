#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace shell {

// The localised texts and the language choice.
class LanguagePort {
  public:
    // Text kinds the shell reads (the numbers of the localisation's TextType).
    static constexpr int32_t kInterface = 0;
    static constexpr int32_t kHint = 1;

    virtual ~LanguagePort() = default;
    // The text of a kind and id; none without the string tables.
    virtual std::optional<std::string> GetFromFile(int32_t /*textType*/, int32_t /*id*/) {
        return std::nullopt;
    }
    // Lets the language service drop its cached tables.
    virtual void DropCache() {}
    // The current language variant ("cn", "en" ...).
    virtual std::string Variant() { return {}; }
    // A built-in launcher text by code; none without the table.
    virtual std::optional<std::string> LauncherText(int /*code*/) { return std::nullopt; }
};

// The sensitive-word filter. Without it no word is forbidden and every character is allowed.
class WordFilterPort {
  public:
    virtual ~WordFilterPort() = default;
    virtual void Load() {}
    virtual void Release() {}
    virtual bool HasBadWord(const std::u16string& /*text*/) { return false; }
    virtual std::u16string Replace(std::u16string text, char16_t /*mask*/) { return text; }
    // Whether a UTF-16 code unit lies in one of the filter's allowed ranges.
    virtual bool IsAllowed(char16_t /*unit*/) { return true; }
};

// Texts of the server and configuration files that scripts read. They may throw; the shell logs
// the failure and hands scripts the empty text.
class ServerConfigPort {
  public:
    virtual ~ServerConfigPort() = default;
    // The name of the game server with that id in the server list; none when it is not there.
    virtual std::optional<std::string> ServerName(int32_t /*id*/) { return std::nullopt; }
    virtual std::string DebugFileContent() { return {}; }
    virtual std::string PackageConfigContent() { return {}; }
};

}  // namespace shell
