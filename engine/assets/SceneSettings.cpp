/*
 * Holds one table from scene-document key to reader and runs a document's members through it.
 * Check narrows the document with Of and stops at the first value a reader refuses, while Apply
 * takes an object already narrowed, logs a refusal and goes on. Readers refuse by throwing, and
 * the bool they are given tells a trial from a real change.
 */
#include "engine/assets/SceneSettings.h"

#include <map>
#include <stdexcept>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::map<std::string, SceneSettings::Reader, std::less<>>& Readers() {
    // Built on first use, so a Register call from another file's static initialiser finds the
    // table ready.
    static std::map<std::string, SceneSettings::Reader, std::less<>> readers;
    return readers;
}

}  // namespace

void SceneSettings::Register(const std::string& key, Reader reader) {
    Readers()[key] = std::move(reader);
}

const SceneSettings::Reader* SceneSettings::Find(std::string_view key) {
    auto it = Readers().find(key);
    return it == Readers().end() ? nullptr : &it->second;
}

nlohmann::json SceneSettings::Of(const nlohmann::json& doc) {
    nlohmann::json out = nlohmann::json::object();
    if (!doc.is_object()) return out;
    for (const auto& [key, reader] : Readers())
        if (auto it = doc.find(key); it != doc.end()) out[key] = *it;
    return out;
}

std::string SceneSettings::Check(const nlohmann::json& doc) {
    const nlohmann::json settings = Of(doc);
    for (const auto& [key, value] : settings.items()) {
        // Of kept just the registered keys, so Find cannot give null here.
        try {
            (*Find(key))(value, false);
        } catch (const std::exception& e) {
            return "\"" + key + "\": " + e.what();
        }
    }
    return {};
}

void SceneSettings::Apply(const std::string& scene, const nlohmann::json& settings) {
    for (const auto& [key, value] : settings.items()) {
        const Reader* reader = Find(key);
        if (!reader) continue;
        try {
            (*reader)(value, true);
        } catch (const std::exception& e) {
            Log::Error("[Scene] " + scene + ": its \"" + key + "\" are not taken (" + e.what() +
                       "); the settings stay as they were");
        }
    }
}

}  // namespace engine
