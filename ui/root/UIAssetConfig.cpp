/*
 * Loads the UI asset tables into two indexes and answers lookups from them. LoadUIConfig fills one
 * slot of configDicList for each file and adds the same shared rows to assetNameDic. A failed
 * lookup by kind and id goes through Fail, which logs and then runs the hook, while a lookup by
 * asset name fails silently with null. Loading has to come before lookups by kind, since an
 * unloaded config has no slots.
 */
#include "ui/root/UIAssetConfig.h"

#include "config/tables/ConfigRow.h"
#include "config/tables/ConfigTable.h"
#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"

using engine::Format;

namespace {
// Has to match the length of configFileNames and of the names in UIConfigTypeName, which are
// indexed up to this bound.
constexpr size_t kKinds = 5;
}

std::string UIConfigTypeName(int32_t kind) {
    static const char* const names[] = {"Head", "Icon", "Skill", "UI", "Review"};
    return kind >= 0 && kind < static_cast<int32_t>(kKinds) ? names[kind] : std::to_string(kind);
}

UIAssetConfig::UIAssetConfig()
    : configFileNames{"client/ABFileConfigHead", "client/ABFileConfigIcon", "client/ABFileConfigSkill",
                      "client/ABFileConfigUI", "client/ABFileConfigReview"} {}

// Rows already handed out stay valid, since callers share ownership of them.
void UIAssetConfig::Clear() {
    assetNameDic.clear();
    configDicList.clear();
}

bool UIAssetConfig::LoadUIConfig(const BytesLoader& load) {
    Clear();
    // Slots start without a map. When a load stops at Skill, slot 2 gets an empty map, while slots
    // 3 and 4 keep none and are reported as wholly missing.
    configDicList.resize(kKinds);
    for (size_t slot = 0; slot < kKinds; ++slot) {
        std::optional<std::string> bytes = load ? load(configFileNames[slot]) : std::nullopt;
        // An absent file, an empty one or an empty loader is logged but does not stop the load or
        // make the result false.
        if (!bytes || bytes->empty()) {
            engine::Log::Error(
                Format("LoadUIConfigByName error,[{0}] Can't find !", {configFileNames[slot]}));
            configDicList[slot].emplace();
            continue;
        }
        std::map<int32_t, Entry> map;
        bool ok = true;
        if (auto table = ConfigTableLoader::LoadTable(*bytes)) {
            const ConfigColumn id = table->Column("id"), ab = table->Column("ab_name"),
                               asset = table->Column("asset_name");
            for (const ConfigRow& row : table->Rows()) {
                auto entry = std::make_shared<const UIAssetConfigEntry>(
                    row.GetInt(id), row.Get<std::string>(ab).value_or(""),
                    row.Get<std::string>(asset).value_or(""));
                // emplace refuses an id that is already there, which is how a repeated id is
                // noticed.
                if (!map.emplace(entry->id(), entry).second) {
                    ok = false;
                    break;
                }
                if (!row.Get<std::string>(asset)) {
                    ok = false;
                    break;
                }
                // The first row with a name wins: if Head and Icon share an asset name, the lookup
                // finds Head's row, because Head loads first.
                assetNameDic.emplace(entry->asset_name(), entry);
            }
        } else {
            ok = false;
        }
        if (!ok) {
            engine::Log::Error(Format("解析{0}出错", {configFileNames[slot]}));
            configDicList[slot].emplace();
            return false;
        }
        configDicList[slot] = std::move(map);
    }
    return true;
}

UIAssetConfig::Entry UIAssetConfig::Fail(const std::string& line) const {
    engine::Log::Error(line);
    if (onFailure_) onFailure_();
    return nullptr;
}

UIAssetConfig::Entry UIAssetConfig::GetUIConfig(int32_t kind, int32_t id) const {
    if (kind >= static_cast<int32_t>(kKinds))
        return Fail(Format("【Sprite表】传入了非法类型：`{0}`[出错位置，看下条Warning的堆栈]",
                           {UIConfigTypeName(kind)}));
    // Also catches a lookup before loading: kind 2 against a size of 0 ends here. The check has to
    // precede the cast to size_t below.
    if (kind < 0 || kind >= static_cast<int32_t>(configDicList.size()))
        return Fail(Format("GetUIConfig error: type [{0}] < configDicList.Count[{1}]",
                           {UIConfigTypeName(kind), static_cast<int64_t>(configDicList.size())}));
    const auto& map = configDicList[static_cast<size_t>(kind)];
    if (!map)
        return Fail(Format("【Sprite表】没找到`ABFileConfig{0}`的整个配置[出错位置，看下条Warning的堆栈]",
                           {UIConfigTypeName(kind)}));
    if (auto it = map->find(id); it != map->end()) return it->second;
    return Fail(Format("【Sprite表】`ABFileConfig{0}`中找不到`id`={1}的配置[出错位置，看下条Warning的堆栈]",
                       {UIConfigTypeName(kind), static_cast<int64_t>(id)}));
}

UIAssetConfig::Entry UIAssetConfig::GetUIConfig(const std::string& assetName) const {
    auto it = assetNameDic.find(assetName);
    return it == assetNameDic.end() ? nullptr : it->second;
}

// Gives an empty string for a failed lookup, which has by then been logged by Fail.
std::string UIAssetConfig::GetUIConfigName(int32_t kind, int32_t id) const {
    Entry e = GetUIConfig(kind, id);
    return e ? e->asset_name() : std::string();
}
