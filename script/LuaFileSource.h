#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The resource layer's service that hands out the bytes of a script by its name
// (`ResourceManager.LoadLuaFile`). The bundle-backed implementation replaces the folder-backed one
// without touching the loader.
class LuaFileSource {
  public:
    virtual ~LuaFileSource() = default;
    virtual std::optional<std::string> LoadLuaFile(const std::string& name) = 0;

    // The source the loader asks; none until one is installed.
    static LuaFileSource* Current();
    static void Install(std::shared_ptr<LuaFileSource> source);
};

// Reads scripts from folders, trying each in order: "<folder>/<name>" with ".lua" appended unless
// the name already ends with it. Names that would leave the folder are refused.
class FolderLuaFileSource : public LuaFileSource {
  public:
    explicit FolderLuaFileSource(std::vector<std::string> folders) : folders_(std::move(folders)) {}
    std::optional<std::string> LoadLuaFile(const std::string& name) override;

  private:
    std::vector<std::string> folders_;
};

// Reads scripts from the script bundles through the resource facade (ResourceManager.LoadLuaFile);
// a trailing ".lua" is dropped, since the bundles name scripts without it.
class ResourceLuaFileSource : public LuaFileSource {
  public:
    std::optional<std::string> LoadLuaFile(const std::string& name) override;
};

// Where the bundle layer finds a script: the bundle file name and the asset inside it.
struct LuaBundleLocation {
    std::string bundleStem;  // "Lua", "Lua_Base", "Lua_a_b", with "_64" in a 64-bit process
    std::string bundleFile;  // stem + extension
    std::string assetName;   // "Game_C.lua.bytes"
};
LuaBundleLocation LuaBundleFor(const std::string& name, bool is64BitProcess,
                               const std::string& bundleExtension);
