/*
 * Loads the localised string tables and answers lookups by text type and id. Setting a language
 * records it for the service and as the class-wide default, then reloads the tables; each one is
 * fetched as bytes from the configuration source and parsed row by row into a map. The shared
 * instance, the default language and the list of valid names are function-local statics, and the
 * latter two outlive a Clear. A lookup that finds no entry yields a marker text and a log line.
 */
#include "config/localisation/LanguageService.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "config/tables/ConfigSource.h"
#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "shell/DebugLog.h"

namespace {

struct TableOfType {
    TextType type;
    const char* name;
};

// In load order.
constexpr TableOfType kTables[] = {
    {TextType::Hint, "StringConfig_Hint"},         {TextType::Interface, "StringConfig_Interface"},
    {TextType::Dialogue, "StringConfig_Dialogue"}, {TextType::Task, "StringConfig_Task"},
    {TextType::Item, "StringConfig_Item"},         {TextType::Unit, "StringConfig_Unit"},
    {TextType::Skill, "StringConfig_Skill"},       {TextType::Activity, "StringConfig_Activity"},
    {TextType::Name, "StringConfig_Name"},         {TextType::Campaign, "StringConfig_CAMPAIGN"},
    {TextType::Review, "StringConfig_Review"},
};

// Indexed by the numeric value of TextType, so the order and the gap fillers must follow the enum:
// value 9 gives "Item", while 16 is past the end and TextTypeName prints "16".
constexpr const char* kTypeNames[] = {"Interface", "Hint",    "Unused2",  "Unused3", "Dialogue", "Task",
                                      "Unused6",   "Unused7", "Unused8",  "Item",    "Unit",     "Skill",
                                      "Activity",  "Name",    "Campaign", "Review"};

std::shared_ptr<LanguageService>& Shared() {
    static std::shared_ptr<LanguageService> instance;
    return instance;
}

// The valid names before any script replaces them; Default starts as the first of them.
constexpr const char* kInitialLanguages[] = {"Chinese"};

std::vector<std::string>& LanguageList() {
    static std::vector<std::string> languages(std::begin(kInitialLanguages), std::end(kInitialLanguages));
    return languages;
}

// Fixed from the initial list, not from the list as it stands at first use: a script may have
// emptied or replaced it by then.
std::string& DefaultLanguage() {
    static std::string language = kInitialLanguages[0];
    return language;
}

}  // namespace

std::string TextTypeName(TextType type) {
    const auto value = static_cast<int32_t>(type);
    if (value >= 0 && value < static_cast<int32_t>(std::size(kTypeNames))) return kTypeNames[value];
    return std::to_string(value);
}

std::shared_ptr<LanguageService> LanguageService::Instance() {
    auto& instance = Shared();
    if (!instance) instance = std::make_shared<LanguageService>();
    return instance;
}

// Drops only the shared pointer: whoever still holds the old service keeps it alive with its
// tables, and the next Instance starts in the last language set.
void LanguageService::Clear() {
    Shared().reset();
}

// Goes through SetLanguage, so constructing a service loads the tables at once, and logs an error
// if the default is no longer in the list of valid names.
LanguageService::LanguageService() {
    SetLanguage(Default());
}

const std::string& LanguageService::Default() {
    return DefaultLanguage();
}
const std::vector<std::string>& LanguageService::Languages() {
    return LanguageList();
}
void LanguageService::SetLanguages(std::vector<std::string> languages) {
    LanguageList() = std::move(languages);
}

void LanguageService::SetLanguage(const std::string& name) {
    const auto& languages = Languages();
    if (std::find(languages.begin(), languages.end(), name) == languages.end()) {
        engine::Log::Error("Invalid Language " + name);
    }
    // When called from the constructor, name refers to this very string; the self-assignment
    // leaves it unchanged, so the next line still copies the same name.
    DefaultLanguage() = name;
    language_ = name;
    Reload();
}

void LanguageService::Reload() {
    tables.clear();
    for (const auto& table : kTables)
        LoadTable(table.type, table.name);
}

void LanguageService::LoadTable(TextType type, std::string_view tableName) {
    // The path carries no language name, so switching languages asks the source for the same paths
    // again.
    const std::string path = "string/" + std::string(tableName);
    IConfigSource* source = GetConfigSource();
    std::optional<std::string> bytes = source ? source->LoadConfigBytes(path) : std::nullopt;
    // Returning before tables[type] is touched leaves no entry for the type, so GetFromFile later
    // reports the type as missing, not the id.
    if (!bytes || bytes->empty()) {
        engine::Log::Error("Localization Files Not Found :" + path);
        return;
    }
    auto& texts = tables[type];
    texts.clear();
    if (std::optional<TableFault> fault = ReadTable(*bytes, texts)) {
        // A table at fault loads as far as its first bad row; the other tables load as usual.
        if (fault->exception) engine::Log::Exception(fault->why);
        engine::Log::Error("[ReadTextAsset]" + path + " format error,id:" + fault->idText);
    }
}

std::optional<LanguageService::TableFault> LanguageService::ReadTable(std::string_view bytes, Texts& texts) {
    // A document that is no table is logged by the reader.
    const std::unique_ptr<ConfigTable> table = ConfigTableLoader::LoadTable(bytes);
    if (!table) return TableFault{"not a table of rows", "", false};
    // Without an id column every row would read as id 0: the reader has logged the missing column.
    if (!table->HasIdColumn()) return TableFault{"no \"id\" column", "", false};
    for (int position = 0; position < table->RowCount(); ++position) {
        const ConfigRow* row = table->GetRowAt(position);
        // Rows are counted from 1 in the message: position 0 is reported as row 1.
        if (row == nullptr)  // the reader has logged why
            return TableFault{"row " + std::to_string(position + 1) + " cannot be read", "", false};
        const std::optional<ConfigCell> idCell = row->GetValue("id");
        const std::string idText = idCell ? idCell->ToText() : "";
        std::string failure;
        // A row without an id cell counts as id 0, so a second such row ends in the duplicate
        // fault below.
        const std::optional<int32_t> id = idCell ? idCell->ToInt32(&failure) : std::optional<int32_t>(0);
        if (!id) return TableFault{failure, idText, true};
        // emplace does not overwrite: with ids 5, 7, 5 the first two rows stay, and the third
        // stops the reading and supplies its own id text.
        if (!texts.emplace(*id, row->Get<std::string>("string")).second)
            return TableFault{"An item with the same key has already been added. Key: " + std::to_string(*id),
                              idText, true};
    }
    return std::nullopt;
}

std::optional<std::string> LanguageService::GetFromFile(TextType type, int32_t id) const {
    const auto table = tables.find(type);
    if (table != tables.end()) {
        const auto text = table->second.find(id);
        if (text != table->second.end()) return text->second;
        engine::Log::Warning(TextTypeName(type) + " Localization ID Not Found : " + std::to_string(id));
    } else {
        engine::Log::Warning("Localization Type Not Found : " + TextTypeName(type));
    }
    return std::string(ErrorText);
}

std::string LanguageService::GetFromFileWithParam(TextType type, int32_t id,
                                                  std::span<const engine::FormatArg> values) const {
    const std::optional<std::string> text = GetFromFile(type, id);
    std::string result, failure = "the text is absent";
    // A missing id arrives here as ErrorText and is formatted like any other text; the preset
    // failure message covers a row stored without a text.
    if (text && engine::TryFormat(*text, values, result, &failure)) return result;
    DebugLog::LogErrorFormat("GetFromFileWithParam Error:{0},{1} [{2}]", TextTypeName(type), id, failure);
    return "<color=red>GetFromFileWithParam Error:" + TextTypeName(type) + "," + std::to_string(id) +
           "</color>";
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kLanguageServiceRegistered =
    engine::StaticState::Register("LanguageService", [] { LanguageService::Clear(); });
}  // namespace
