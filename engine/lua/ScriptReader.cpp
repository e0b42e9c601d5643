/*
 * Finds script bytes by searching a list of directories, and keeps a process-wide list of live
 * readers to decide which one serves. Construction appends a reader and destruction takes it out
 * wherever it stands, so the current reader falls back to the newest one still alive.
 */
#include "engine/lua/ScriptReader.h"

#include <algorithm>

#include "engine/io/Files.h"

namespace engine::lua {
namespace {
std::vector<ScriptReader*>& Readers() {
    static std::vector<ScriptReader*> readers;
    return readers;
}
}  // namespace

ScriptReader::ScriptReader() {
    Readers().push_back(this);
}

ScriptReader::~ScriptReader() {
    auto& r = Readers();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

ScriptReader& ScriptReader::Instance() {
    if (Readers().empty()) {
        static ScriptReader fallback;  // registers itself
        (void)fallback;
    }
    return *Readers().back();
}

std::optional<std::string> ScriptReader::ReadFile(const std::string& name) {
    return ReadLooseFile(name);
}

std::optional<std::string> ScriptReader::ReadLooseFile(const std::string& name) const {
    std::string file = name;
    // The size test comes first because size() - 4 would wrap around for shorter names. "a/b"
    // becomes "a/b.lua".
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".lua") != 0) file += ".lua";
    for (const auto& dir : searchPaths_) {
        std::string path = dir.empty() || dir.back() == '/' ? dir + file : dir + "/" + file;
        if (!files::Exists(path)) continue;
        if (auto bytes = files::ReadBytes(path)) return bytes;
    }
    return std::nullopt;
}

void ScriptReader::AddSearchPath(const std::string& directory) {
    if (std::find(searchPaths_.begin(), searchPaths_.end(), directory) == searchPaths_.end())
        searchPaths_.push_back(directory);
}

}  // namespace engine::lua
