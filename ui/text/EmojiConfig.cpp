/*
 * Loads the emoji atlas table and keeps one copy of it for the whole process. GetEmojiDict reads
 * the file's bytes on first use and hands them to Parse, which turns each usable row into an
 * entry. The copy lives behind Dict, and ResetClassState, also registered with the engine's static
 * state, drops it so that the next call reads again.
 */
#include "ui/text/EmojiConfig.h"

#include <charconv>
#include <memory>
#include <optional>

#include "config/tables/ConfigJson.h"
#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "resources/facade/ResourceManager.h"

namespace {

std::unique_ptr<EmojiConfig::EmojiDict>& Dict() {
    static std::unique_ptr<EmojiConfig::EmojiDict> dict;
    return dict;
}
const bool kEmojiConfigRegistered =
    engine::StaticState::Register("EmojiConfig", [] { EmojiConfig::ResetClassState(); });

// A number, or a string holding one (read the same in every locale).
std::optional<float> NumberOf(const ConfigJson& value) {
    if (value.is_number()) return value.get<float>();
    if (!value.is_string()) return std::nullopt;
    const std::string& s = value.get_ref<const std::string&>();
    float out = 0;
    // from_chars stops at the first character it cannot use, so the place it reached is compared
    // with the string's end: "0.25" gives 0.25, while "12px" and " 12" give nothing.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return out;
}

std::optional<std::string> TextOf(const ConfigJson& value) {
    if (value.is_string()) return value.get<std::string>();
    // A key written as the number 12 becomes the text "12".
    if (value.is_number()) return value.dump();
    return std::nullopt;
}

}  // namespace

void EmojiConfig::ResetClassState() {
    // References that GetEmojiDict returned earlier end here, so none may be kept across a reset.
    Dict().reset();
}

EmojiConfig::EmojiDict EmojiConfig::Parse(std::string_view bytes) {
    EmojiDict dict;
    std::optional<ConfigJson> document;
    std::string error;
    if (!ConfigTableLoader::TryDeserialize(bytes, document, &error)) {
        engine::Log::Error("[EmojiConfig]" + error);
        return dict;
    }
    if (!document) return dict;
    if (!document->is_array()) {
        engine::Log::Error("[EmojiConfig]the table is no array of rows");
        return dict;
    }
    size_t index = 0;
    for (const ConfigJson& row : *document) {
        // Counted from 0 over all rows, skipped ones included, so the number is the row's place in
        // the array.
        const std::string at = "[EmojiConfig]row " + std::to_string(index++) + ": ";
        if (!row.is_object()) {
            engine::Log::Error(at + "no object, skipped");
            continue;
        }
        std::optional<std::string> key;
        std::optional<float> x, y, size;
        if (auto it = row.find("Key"); it != row.end()) key = TextOf(*it);
        if (auto it = row.find("X"); it != row.end()) x = NumberOf(*it);
        if (auto it = row.find("Y"); it != row.end()) y = NumberOf(*it);
        if (auto it = row.find("Size"); it != row.end()) size = NumberOf(*it);
        if (!key || !x || !y || !size) {
            engine::Log::Error(at + "needs Key, X, Y and Size as numbers, skipped");
            continue;
        }
        // emplace leaves an existing entry untouched, so the first of two rows with one key wins.
        // Length stays 0 here; EmojiText fills it in its own copy.
        if (!dict.emplace(*key, EmojiInfo{*x, *y, *size, 0}).second)
            engine::Log::Error(at + "the key " + *key + " is already in the table, skipped");
    }
    return dict;
}

const EmojiConfig::EmojiDict& EmojiConfig::GetEmojiDict() {
    if (Dict()) return *Dict();
    // Stored before the file is read: a load that fails is not tried again in this run.
    Dict() = std::make_unique<EmojiDict>();
    std::optional<std::string> bytes =
        ClientFramework::ResourceManager::LoadMultiVersionConfigBytes(kConfigPath);
    if (bytes && !bytes->empty()) *Dict() = Parse(*bytes);
    return *Dict();
}
