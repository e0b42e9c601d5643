#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Format.h"

// The kinds of localised text; each kind with a table reads "string/StringConfig_" + its table name.
// The values 2, 3, 6, 7 and 8 have no table.
enum class TextType : int32_t {
    Interface = 0,
    Hint = 1,
    Unused2 = 2,
    Unused3 = 3,
    Dialogue = 4,
    Task = 5,
    Unused6 = 6,
    Unused7 = 7,
    Unused8 = 8,
    Item = 9,
    Unit = 10,
    Skill = 11,
    Activity = 12,
    Name = 13,
    Campaign = 14,
    Review = 15,
};

// The member's name as log lines print it ("Hint"); the number for a value outside the members.
std::string TextTypeName(TextType type);

// The localised texts by text type and id, read from the string tables through the configuration
// source. A missing text is the marker "ERROR_TEXT" with a logged warning.
class LanguageService {
  public:
    static constexpr std::string_view ErrorText = "ERROR_TEXT";

    // The shared service, created and loaded from Default on first use.
    static std::shared_ptr<LanguageService> Instance();
    // Forgets the shared service; the next use creates and loads it again.
    static void Clear();

    // A separate service loaded from Default, not stored as the shared one.
    LanguageService();

    const std::string& Language() const { return language_; }
    // Reloads every table; a name outside Languages is logged and taken all the same. Default
    // becomes the name.
    void SetLanguage(const std::string& name);

    // The language a new service starts with: "Chinese", then the last name given to SetLanguage.
    static const std::string& Default();
    // The valid language names; initially "Chinese" alone.
    static const std::vector<std::string>& Languages();
    static void SetLanguages(std::vector<std::string> languages);

    // The stored text, which may be absent (a row without a text cell); "ERROR_TEXT" with a
    // warning when the type has no table or the table lacks the id.
    std::optional<std::string> GetFromFile(TextType type, int32_t id) const;
    // The text with its placeholders {0}, {1}, ... filled from the values; a text that does not
    // format gives "<color=red>GetFromFileWithParam Error:" type "," id "</color>" (logged through
    // the logging front end).
    std::string GetFromFileWithParam(TextType type, int32_t id,
                                     std::span<const engine::FormatArg> values) const;
    std::string GetFromFileWithParam(TextType type, int32_t id,
                                     std::initializer_list<engine::FormatArg> values) const {
        return GetFromFileWithParam(type, id,
                                    std::span<const engine::FormatArg>(values.begin(), values.size()));
    }

    // One string table's texts by id, read as the service reads them; a table the service would
    // refuse gives what is wrong (the reader's own lines are logged too) and the id text of the
    // row at fault ("" when no row is at fault).
    using Texts = std::map<int32_t, std::optional<std::string>>;
    struct TableFault {
        std::string why;
        std::string idText;
        bool exception = false;  // logged by the service as an exception line
    };
    static std::optional<TableFault> ReadTable(std::string_view bytes, Texts& texts);

  private:
    void Reload();
    void LoadTable(TextType type, std::string_view tableName);

    std::string language_;
    std::map<TextType, Texts> tables;
};
