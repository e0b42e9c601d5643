#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/world/Component.h"

// The UI asset configuration table kinds; 5 names no table.
enum class UIConfigType : int32_t { Head = 0, Icon = 1, Skill = 2, UI = 3, Review = 4 };

// One row of a UI asset configuration table, fixed at construction.
class UIAssetConfigEntry {
  public:
    UIAssetConfigEntry(int32_t id, std::string abName, std::string assetName)
        : id_(id), abName_(std::move(abName)), assetName_(std::move(assetName)) {}
    int32_t id() const { return id_; }
    const std::string& ab_name() const { return abName_; }
    const std::string& asset_name() const { return assetName_; }

  private:
    int32_t id_;
    std::string abName_;
    std::string assetName_;
};

// The UI root's manager; so far its UI asset configuration: five tables, one per kind, mapping ids
// to the bundle and the asset of a sprite. Each kind keeps its own slot, so a missing or empty table
// leaves an empty map there and the later kinds stay in theirs.
class UIManager : public engine::Component {
  public:
    using EntryMap = std::unordered_map<int32_t, std::shared_ptr<const UIAssetConfigEntry>>;
    static constexpr int kTableCount = 5;

    // The live manager (the first made and not destroyed), or none.
    static UIManager* GetInst();

    const std::array<std::string, kTableCount> configFileNames{
        "client/ABFileConfigHead", "client/ABFileConfigIcon", "client/ABFileConfigSkill", "client/ABFileConfigUI",
        "client/ABFileConfigReview"};
    // By kind: the table's rows by id (empty before a load and after Clear).
    std::vector<EntryMap> configDicList;
    // Every asset name of every table, the first row met with a name winning.
    std::unordered_map<std::string, std::shared_ptr<const UIAssetConfigEntry>> assetNameDic;

    // Empties both indexes and reads the five tables from the configuration source. A table that
    // cannot be read whole (a repeated id, a row without an asset name) is logged and stops the
    // load with engine::Error; the rows read before the failure keep their asset names.
    void LoadUIConfig();
    // The row of that kind and id, or none after logging why (and the script stack as a warning).
    std::shared_ptr<const UIAssetConfigEntry> GetUIConfig(int32_t kind, int32_t id);
    std::shared_ptr<const UIAssetConfigEntry> GetUIConfig(UIConfigType kind, int32_t id) {
        return GetUIConfig(static_cast<int32_t>(kind), id);
    }
    // The row of that asset name, or none (no log).
    std::shared_ptr<const UIAssetConfigEntry> GetUIConfig(const std::string& assetName) const;
    // The asset name of the row, or "".
    std::string GetUIConfigName(int32_t kind, int32_t id);
    void Clear();

    void OnCreate() override;
    void OnDestroy() override;

  private:
    void LoadUIConfigByName(int kind);
};
