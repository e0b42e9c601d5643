/*
 * Turns load outcomes and parse results into return values and log entries. The public LoadTable
 * overloads meet in the one taking `room`, which gives each call a new table, while ReadRows pairs
 * its bytes with one static table that all its sequences share. TryDeserialize keeps malformed
 * input (false) apart from an absent document (true, with none).
 */
#include "config/tables/ConfigTableLoader.h"

#include "config/tables/ConfigConvert.h"
#include "engine/base/Log.h"
#include "engine/io/JsonText.h"

std::unique_ptr<ConfigTable> ConfigTableLoader::LoadTable(std::string_view bytes) {
    // A view tells nothing about the memory behind it, so no spare room is claimed.
    return LoadTable(bytes, 0);
}

std::unique_ptr<ConfigTable> ConfigTableLoader::LoadTable(const std::string& bytes) {
    // A size of 1000 in a capacity of 1100 gives a room of 100.
    return LoadTable(bytes, bytes.capacity() - bytes.size());
}

std::unique_ptr<ConfigTable> ConfigTableLoader::LoadTable(std::string_view bytes, size_t room) {
    auto table = std::make_unique<ConfigTable>();
    std::string error;
    switch (table->Load(bytes, error, room)) {
        case ConfigTable::LoadOutcome::Loaded:
        case ConfigTable::LoadOutcome::NoIdColumn:
            return table;
        case ConfigTable::LoadOutcome::NullDocument:
            engine::Log::Exception("[ConfigTableLoader.LoadTable]the document is null");
            return nullptr;
        case ConfigTable::LoadOutcome::Unreadable:
            engine::Log::Exception("[ConfigTableLoader.LoadTable]" + error);
            return nullptr;
    }
    return nullptr;
}

ConfigRowSequence ConfigTableLoader::ReadRows(std::string bytes) {
    return ConfigRowSequence(SharedTable(), std::move(bytes));
}

ConfigTable& ConfigTableLoader::SharedTable() {
    static ConfigTable table;
    return table;
}

bool ConfigTableLoader::TryDeserialize(std::string_view bytes, std::optional<ConfigJson>& document,
                                       std::string* error) {
    document.reset();
    bytes = ConfigConvert::SkipBom(bytes);
    if (!ConfigConvert::IsBlank(bytes)) {
        document = engine::ParseJsonText<ConfigJson>(bytes, error);
        // A parse failure arrives as a discarded value, which must not reach the caller as a
        // document.
        if (document->is_discarded()) {
            document.reset();
            return false;
        }
        if (!document->is_null()) return true;
        document.reset();
    }
    // Blank input and the literal null both end here.
    engine::Log::Error(NullDocumentError);
    return true;
}

void ConfigTableLoader::LogDeserializeFailure(const std::string& error) {
    engine::Log::Exception("[ConfigTableLoader.Deserialize]" + error);
}

std::string ConfigTableLoader::Serialize(const ConfigJson& value) {
    // The replace handler matters: nlohmann's default one throws on invalid UTF-8.
    return value.dump(-1, ' ', false, ConfigJson::error_handler_t::replace);
}
