/*
 * Holds typed preferences (int, float or string) in memory and saves them as one JSON file. Open
 * loads the file, the setters go through Set, which marks the store dirty only on a real change,
 * and Save writes everything when it is dirty. A file that can be neither read nor moved aside
 * turns writing off until the next Open, so it is not overwritten.
 */
#include "engine/prefs/Prefs.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/JsonText.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// JSON has no number for NaN or the infinities, so they travel as texts that FloatFromJson turns
// back. Widening to double is exact, so finite values survive the round trip.
Json FloatToJson(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(v);
}

std::optional<float> FloatFromJson(const Json& v) {
    if (v.is_number()) return static_cast<float>(v.get<double>());
    if (!v.is_string()) return std::nullopt;
    const auto& s = v.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

std::optional<int32_t> IntFromJson(const Json& v) {
    // The parser stores non-negative integers as unsigned, so they get their own range test:
    // 2147483647 passes, while 2147483648 is refused instead of wrapping to a negative number.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(u);
        return std::nullopt;
    }
    // A number written with a fraction, even 1.0, is not accepted as an int.
    if (!v.is_number_integer()) return std::nullopt;
    auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(i);
}

}  // namespace

Prefs& Prefs::Get() {
    static Prefs prefs;
    return prefs;
}

void Prefs::Open(const std::string& path) {
    // Unsaved changes made under the previous path are dropped here; call Save first to keep them.
    values_.clear();
    dirty_ = false;
    path_ = path;
    writable_ = !path.empty();
    if (writable_) Load();
}

void Prefs::Load() {
    if (!files::Exists(path_)) return;
    auto bytes = files::ReadBytes(path_);
    if (!bytes) {
        // Unreadable but maybe sound: keep it, and do not overwrite it.
        Log::Error("[Prefs]cannot read " + path_ + "; preferences stay in memory");
        writable_ = false;
        return;
    }
    // Filled apart from values_, so a bad entry late in the file leaves no half-loaded preferences
    // behind.
    std::map<std::string, Value> loaded;
    // The parser's own message would quote the file, so only the depth refusal is named.
    std::string problem = JsonDepthError(*bytes);
    Json doc = problem.empty() ? Json::parse(*bytes, nullptr, false) : Json();
    if (problem.empty() && (doc.is_discarded() || !doc.is_object())) problem = "not a JSON object";
    // The loop runs only while no problem is known, so one bad entry condemns the whole file.
    for (auto it = doc.begin(); problem.empty() && it != doc.end(); ++it) {
        const Json& entry = it.value();
        // An entry looks like {"t": "int", "v": 3}. The contains tests must come first, because
        // operator[] on a const object requires the key to exist.
        if (!entry.is_object() || !entry.contains("t") || !entry.contains("v") || !entry["t"].is_string()) {
            problem = "bad entry \"" + it.key() + "\"";
            break;
        }
        const auto& type = entry["t"].get_ref<const std::string&>();
        const Json& v = entry["v"];
        // Stays empty for an unknown type name or a value that does not fit its type, and both
        // count as a bad entry.
        std::optional<Value> value;
        if (type == "int") {
            if (const std::optional<int32_t> i = IntFromJson(v))
                value.emplace(std::in_place_type<int32_t>, *i);
        } else if (type == "float") {
            if (const std::optional<float> f = FloatFromJson(v)) value.emplace(std::in_place_type<float>, *f);
        } else if (type == "string" && v.is_string()) {
            value.emplace(std::in_place_type<std::string>, v.get<std::string>());
        }
        if (value)
            loaded[it.key()] = std::move(*value);
        else
            problem = "bad entry \"" + it.key() + "\"";
    }
    if (problem.empty()) {
        values_ = std::move(loaded);
        return;
    }
    // After a successful move writable_ stays true, so the next Save can start a new file under
    // the old name.
    auto aside = files::MoveAside(path_, ".corrupt");
    if (aside) {
        Log::Error("[Prefs]damaged preferences file " + path_ + " (" + problem + "), moved to " + *aside +
                   "; starting empty");
    } else {
        Log::Error("[Prefs]damaged preferences file " + path_ + " (" + problem +
                   ") cannot be moved aside; preferences stay in memory");
        writable_ = false;
    }
}

bool Prefs::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
    // Deleting a key that is not there leaves nothing to save.
    if (values_.erase(key) > 0) dirty_ = true;
}

void Prefs::DeleteAll() {
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

int32_t Prefs::GetInt(const std::string& key, int32_t def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // A value of another type counts as missing and is not converted: after SetInt("a", 3),
    // GetFloat("a", 1.5f) gives 1.5.
    auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : def;
}

float Prefs::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void Prefs::Set(const std::string& key, Value value) {
    // Passes a copy, so value is still whole for the comparison and the move below.
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        // The comparison includes the type: int 1 over float 1.0 is a change. NaN never equals
        // itself, so setting it again marks the store dirty.
        if (it->second == value) return;  // no change, nothing to write
        it->second = std::move(value);
    }
    dirty_ = true;
}

void Prefs::SetInt(const std::string& key, int32_t value) {
    Set(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool Prefs::Save() {
    if (path_.empty() || !dirty_) return true;
    if (!writable_) return false;  // reported when the file was found damaged or unreadable
    Json doc = Json::object();
    for (auto& [key, value] : values_) {
        Json entry = Json::object();
        if (auto* i = std::get_if<int32_t>(&value)) {
            // The type is stored beside the value because a JSON number alone would not tell which
            // getter it belongs to.
            entry["t"] = "int";
            entry["v"] = *i;
        } else if (auto* f = std::get_if<float>(&value)) {
            entry["t"] = "float";
            entry["v"] = FloatToJson(*f);
        } else {
            // The last branch takes whatever is neither int nor float as a string; std::get would
            // throw for a further type added to Value.
            entry["t"] = "string";
            entry["v"] = std::get<std::string>(value);
        }
        doc[key] = std::move(entry);
    }
    // Texts that are not valid UTF-8 are written with replacement characters rather than failing.
    std::string text = doc.dump(1, '\t', false, Json::error_handler_t::replace);
    if (!files::WriteAtomic(path_, text + "\n")) {
        Log::Error("[Prefs]cannot save " + path_);
        return false;
    }
    // Cleared only after the write succeeded, so a failed Save is tried again by the next one.
    dirty_ = false;
    return true;
}

void Prefs::SaveIfDirty() {
    // The result is dropped; after a failure the store stays dirty.
    if (dirty_) Save();
}

}  // namespace engine
