/*
 * Finds a script's bytes by name through one replaceable, process-wide source. The folder source
 * needs the ".lua" ending and adds it, while the resource source strips it before asking the
 * resource manager. LuaBundleFor separately maps a script name to its bundle and asset.
 */
#include "script/LuaFileSource.h"

#include "engine/io/Files.h"
#include "resources/facade/ResourceManager.h"

namespace {
std::shared_ptr<LuaFileSource>& Slot() {
    static std::shared_ptr<LuaFileSource> source;
    return source;
}
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

// The plain pointer does not keep the source alive: a later Install drops the slot's share of it.
LuaFileSource* LuaFileSource::Current() {
    return Slot().get();
}
void LuaFileSource::Install(std::shared_ptr<LuaFileSource> source) {
    Slot() = std::move(source);
}

std::optional<std::string> FolderLuaFileSource::LoadLuaFile(const std::string& name) {
    std::string file = EndsWith(name, ".lua") ? name : name + ".lua";
    for (const auto& folder : folders_) {
        auto path = engine::files::JoinInside(folder, file);
        if (!path) continue;
        if (!engine::files::Exists(*path)) continue;
        // A file that exists but cannot be read does not end the search; the next folder is tried.
        if (auto bytes = engine::files::ReadBytes(*path)) return bytes;
    }
    return std::nullopt;
}

std::optional<std::string> ResourceLuaFileSource::LoadLuaFile(const std::string& name) {
    const std::string path = EndsWith(name, ".lua") ? name.substr(0, name.size() - 4) : name;
    return ClientFramework::ResourceManager::LoadLuaFile(path);
}

// For "Base/ui/Panel" in a 64-bit process with extension ".ab", the stem is "Lua_Base_ui_64", the
// file "Lua_Base_ui_64.ab" and the asset "Panel.lua.bytes".
LuaBundleLocation LuaBundleFor(const std::string& name, bool is64BitProcess,
                               const std::string& bundleExtension) {
    LuaBundleLocation loc;
    size_t slash = name.rfind('/');
    std::string file;
    if (slash == std::string::npos || slash == 0) {
        loc.bundleStem = "Lua";
        file = name;
    } else {
        std::string dir = name.substr(0, slash);
        for (char& c : dir)
            if (c == '/') c = '_';
        loc.bundleStem = "Lua_" + dir;
        file = name.substr(slash + 1);
    }
    if (!EndsWith(file, ".lua")) file += ".lua";
    loc.assetName = file + ".bytes";
    if (is64BitProcess) loc.bundleStem += "_64";
    loc.bundleFile = loc.bundleStem + bundleExtension;
    return loc;
}
