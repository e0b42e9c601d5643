#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The kind of a UI asset table; 5 names no table.
enum class UIConfigType : int32_t { Head = 0, Icon = 1, Skill = 2, UI = 3, Review = 4 };
// A kind's name in log lines; a value that names no table prints as its number.
std::string UIConfigTypeName(int32_t kind);

// One row of a UI asset table: an id, the bundle that holds the sprite and its asset name.
class UIAssetConfigEntry {
  public:
    UIAssetConfigEntry(int32_t id, std::string abName, std::string assetName)
        : id_(id), ab_name_(std::move(abName)), asset_name_(std::move(assetName)) {}
    int32_t id() const { return id_; }
    const std::string& ab_name() const { return ab_name_; }
    const std::string& asset_name() const { return asset_name_; }

  private:
    int32_t id_;
    std::string ab_name_;
    std::string asset_name_;
};

// The five UI asset tables, by kind and id and by asset name. Each kind keeps its own slot, so a
// missing or unreadable table leaves an empty map in its place instead of moving the later kinds
// down.
class UIAssetConfig {
  public:
    using Entry = std::shared_ptr<const UIAssetConfigEntry>;
    // The bytes of a configuration file by name ("client/ABFileConfigHead"); none when missing.
    using BytesLoader = std::function<std::optional<std::string>(const std::string& name)>;
    // Runs when a lookup by kind and id fails (the script call stack follows the error).
    using FailureHook = std::function<void()>;

    UIAssetConfig();

    // Empties both indexes and loads the five tables in order. A repeated id, a row without an
    // asset name or an unreadable table logs "解析{0}出错" and stops the load (returns false).
    bool LoadUIConfig(const BytesLoader& load);
    Entry GetUIConfig(int32_t kind, int32_t id) const;
    Entry GetUIConfig(UIConfigType kind, int32_t id) const {
        return GetUIConfig(static_cast<int32_t>(kind), id);
    }
    Entry GetUIConfig(const std::string& assetName) const;
    std::string GetUIConfigName(int32_t kind, int32_t id) const;
    void Clear();

    void SetFailureHook(FailureHook hook) { onFailure_ = std::move(hook); }

    const std::array<std::string, 5> configFileNames;

  private:
    bool LoadUIConfigByName(size_t slot);
    Entry Fail(const std::string& line) const;

    std::vector<std::optional<std::map<int32_t, Entry>>> configDicList;
    std::map<std::string, Entry> assetNameDic;
    FailureHook onFailure_;
};
