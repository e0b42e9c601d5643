#include "ui/root/UIManager.h"

#include <algorithm>

#include "config/tables/ConfigRow.h"
#include "config/tables/ConfigRowSequence.h"
#include "config/tables/ConfigSource.h"
#include "config/tables/ConfigTable.h"
#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/text/Format.h"
#include "shell/LuaHelper.h"
#include "shell/ManagerNames.h"
#include "shell/ports/LuaManagerPort.h"

using engine::Format;

namespace {

std::vector<engine::Handle<UIManager>>& Managers() {
    static std::vector<engine::Handle<UIManager>> managers;
    return managers;
}

const char* KindName(int32_t kind) {
    static const char* const names[] = {"Head", "Icon", "Skill", "UI", "Review"};
    return kind >= 0 && kind < UIManager::kTableCount ? names[kind] : "";
}
std::string KindText(int32_t kind) {
    const char* name = KindName(kind);
    return *name ? std::string(name) : std::to_string(kind);
}

// The script stack that led to a failed lookup, as a warning.
void WarnScriptStack() {
    auto* lua = dynamic_cast<shell::ILuaManager*>(ClientFramework::LuaHelper::GetLuaManager());
    if (lua) lua->DoString("Debug.LogWarning(debug.traceback())");
}

}  // namespace

UIManager* UIManager::GetInst() {
    auto& all = Managers();
    std::erase_if(all, [](const engine::Handle<UIManager>& h) { return !h; });
    return all.empty() ? nullptr : all.front().Get();
}

void UIManager::OnCreate() {
    Managers().emplace_back(this);
}

void UIManager::OnDestroy() {
    std::erase_if(Managers(), [this](const engine::Handle<UIManager>& h) { return !h || h.Get() == this; });
}

void UIManager::Clear() {
    assetNameDic.clear();
    configDicList.clear();
}

void UIManager::LoadUIConfig() {
    Clear();
    configDicList.resize(kTableCount);
    for (int kind = 0; kind < kTableCount; ++kind)
        LoadUIConfigByName(kind);
}

void UIManager::LoadUIConfigByName(int kind) {
    const std::string& name = configFileNames[size_t(kind)];
    IConfigSource* source = GetConfigSource();
    std::optional<std::string> bytes = source ? source->LoadConfigBytes(name) : std::nullopt;
    if (!bytes || bytes->empty()) {
        engine::Log::Error(Format("LoadUIConfigByName error,[{0}] Can't find !", {name}));
        return;
    }
    EntryMap map;
    std::unique_ptr<ConfigTable> table = ConfigTableLoader::LoadTable(*bytes);
    bool failed = !table;
    if (table && table->HasIdColumn()) {
        for (const ConfigRow& row : table->Rows()) {
            const int32_t id = row.GetInt("id");
            auto entry = std::make_shared<const UIAssetConfigEntry>(
                id, row.Get<std::string>("ab_name").value_or(""), row.Get<std::string>("asset_name").value_or(""));
            if (!map.emplace(id, entry).second) {
                failed = true;
                break;
            }
            std::optional<std::string> asset = row.Get<std::string>("asset_name");
            if (!asset) {
                failed = true;
                break;
            }
            assetNameDic.emplace(*asset, entry);
        }
    }
    if (failed) {
        engine::Log::Error(Format("解析{0}出错", {name}));
        throw engine::Error(Format("解析{0}出错", {name}));
    }
    configDicList[size_t(kind)] = std::move(map);
}

std::shared_ptr<const UIAssetConfigEntry> UIManager::GetUIConfig(int32_t kind, int32_t id) {
    std::string error;
    if (kind >= kTableCount) {
        error = Format("【Sprite表】传入了非法类型：`{0}`[出错位置，看下条Warning的堆栈]", {std::to_string(kind)});
    } else if (kind < 0 || kind >= int32_t(configDicList.size())) {
        error = Format("GetUIConfig error: type [{0}] < configDicList.Count[{1}]",
                       {KindText(kind), std::to_string(configDicList.size())});
    } else {
        const EntryMap& map = configDicList[size_t(kind)];
        if (auto it = map.find(id); it != map.end()) return it->second;
        error = Format("【Sprite表】`ABFileConfig{0}`中找不到`id`={1}的配置[出错位置，看下条Warning的堆栈]",
                       {KindText(kind), std::to_string(id)});
    }
    engine::Log::Error(error);
    WarnScriptStack();
    return nullptr;
}

std::shared_ptr<const UIAssetConfigEntry> UIManager::GetUIConfig(const std::string& assetName) const {
    auto it = assetNameDic.find(assetName);
    return it == assetNameDic.end() ? nullptr : it->second;
}

std::string UIManager::GetUIConfigName(int32_t kind, int32_t id) {
    auto entry = GetUIConfig(kind, id);
    return entry ? entry->asset_name() : std::string();
}
