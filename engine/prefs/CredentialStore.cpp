/*
 * Keeps named secrets in a map and mirrors it to one JSON file. Open loads the file and decides
 * whether it may be written; each later change goes to memory first and then through Write, which
 * saves the whole map.
 */
#include "engine/prefs/CredentialStore.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/JsonText.h"

namespace engine {

CredentialStore& CredentialStore::Get() {
    static CredentialStore store;
    return store;
}

void CredentialStore::Open(const std::string& path) {
    secrets_.clear();
    path_ = path;
    writable_ = !path.empty();
    if (!writable_ || !files::Exists(path)) return;
    auto bytes = files::ReadBytes(path);
    if (!bytes) {
        Log::Error("[CredentialStore]cannot read " + path + "; secrets stay in memory");
        // The file may still be sound, so later writes must not replace it.
        writable_ = false;
        return;
    }
    const std::string tooDeep = JsonDepthError(*bytes);
    // Parsing without exceptions yields a discarded value on bad text, and text nested too deeply
    // is not parsed at all; both then fail is_object.
    auto doc = tooDeep.empty() ? nlohmann::json::parse(*bytes, nullptr, false) : nlohmann::json();
    bool sound = doc.is_object();
    if (sound) {
        for (auto& [name, value] : doc.items()) {
            if (!value.is_string()) {
                sound = false;
                break;
            }
            // Entries before a bad one are already stored here, which is why the damaged path
            // clears the map again.
            secrets_[name] = value.get<std::string>();
        }
    }
    if (sound) return;
    // The content is never logged, not even in part.
    secrets_.clear();
    const std::string why = tooDeep.empty() ? "" : " (" + tooDeep + ")";
    // Once the file is moved, writable_ stays true and the next change creates a fresh file at the
    // same path.
    if (auto aside = files::MoveAside(path, ".corrupt")) {
        Log::Error("[CredentialStore]damaged file " + path + why + " moved to " + *aside +
                   "; starting empty");
    } else {
        Log::Error("[CredentialStore]damaged file " + path + why +
                   " cannot be moved aside; secrets stay in memory");
        writable_ = false;
    }
}

std::optional<std::string> CredentialStore::GetSecret(const std::string& name) const {
    auto it = secrets_.find(name);
    if (it == secrets_.end()) return std::nullopt;
    return it->second;
}

bool CredentialStore::SetSecret(const std::string& name, const std::string& secret) {
    secrets_[name] = secret;
    return Write();
}

bool CredentialStore::DeleteSecret(const std::string& name) {
    // Deleting an unknown name succeeds without touching the file.
    if (secrets_.erase(name) == 0) return true;
    return Write();
}

bool CredentialStore::Write() {
    // Without a path, memory is the whole store and this is success; a bound file that may not be
    // written gives false instead.
    if (path_.empty()) return true;
    if (!writable_) return false;
    nlohmann::json doc(secrets_);
    // The replace handler keeps dump from throwing on text that is not valid UTF-8.
    if (files::WriteAtomic(path_, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), 0600))
        return true;
    Log::Error("[CredentialStore]cannot save " + path_);
    return false;
}

}  // namespace engine
