/*
 * Resolves a sorting layer and order, then stamps them on a canvas or on child renderers. OnStart
 * loads the shared panel table when a panel kind needs it and then calls ApplyLayer, which
 * SetLayerSelf also reaches after emptying the renderer lists. ApplyLayer asks FindLayerInfo for
 * the source and passes the sum of its order and the offset to one of two writers. If no source is
 * found, nothing is written.
 */
#include "ui/helpers/SortingLayerController.h"

#include "config/tables/ConfigTable.h"
#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/facade/ResourceManager.h"

namespace {
// A function-local static is built on first use, so the table holder is ready whatever the order
// in which static objects are initialized.
std::unique_ptr<ConfigTable>& PanelTable() {
    static std::unique_ptr<ConfigTable> table;
    return table;
}
const bool kSortingLayerControllerRegistered = engine::StaticState::Register(
    "SortingLayerController", [] { SortingLayerController::ResetClassState(); });
}  // namespace

ConfigTable* SortingLayerController::PanelConfig() {
    return PanelTable().get();
}
void SortingLayerController::ResetClassState() {
    // This destroys the table, so a pointer taken earlier from PanelConfig must not be used
    // afterwards. The next panel-kind controller to start loads it again.
    PanelTable().reset();
}

void SortingLayerController::OnStart() {
    const bool panelKind = layerSettingType == LayerSettingType::PanelCanvas ||
                           layerSettingType == LayerSettingType::PanelEffect;
    if (!PanelTable() && panelKind) {
        std::optional<std::string> bytes =
            ClientFramework::ResourceManager::LoadMultiVersionConfigBytes(kPanelConfigPath);
        // A failed or empty read leaves the table unset, so the next panel-kind controller to
        // start tries again.
        if (bytes && !bytes->empty()) PanelTable() = ConfigTableLoader::LoadTable(*bytes);
    }
    if (autoSetting) ApplyLayer();
}

void SortingLayerController::SetLayerSelf() {
    particleSystems.clear();
    trailRenderers.clear();
    ApplyLayer();
}

void SortingLayerController::ApplyLayer() {
    const std::optional<LayerInfo> info = FindLayerInfo();
    if (!info) return;
    const auto kind = static_cast<int32_t>(layerSettingType);
    // The kind is an enum over a plain integer, so a value outside the four named ones is possible
    // and must not fall into the canvas branch below.
    if (kind < 0 || kind > 3) return;
    // The order wraps as a 32-bit sum would.
    const auto order =
        static_cast<int32_t>(static_cast<uint32_t>(info->layerOrder) + static_cast<uint32_t>(orderOpValue));
    if (layerSettingType == LayerSettingType::PanelEffect ||
        layerSettingType == LayerSettingType::ParentEffect)
        SetRendererLayer(info->layerName, order);
    else
        SetCanvasLayer(info->layerName, order);
}

std::optional<SortingLayerController::LayerInfo> SortingLayerController::FindLayerInfo() const {
    // A fixed id of 1 or more replaces the canvas search entirely: if its row is not found, the
    // error is logged and there is no fallback to a parent canvas.
    if (fixedPanelId >= 1) {
        std::optional<LayerInfo> info = GetPanelLayerInfo(fixedPanelId);
        if (!info) engine::Log::Error(std::to_string(fixedPanelId) + "节点未找到！！！");
        return info;
    }
    engine::Canvas* source = nullptr;
    if (layerSettingType == LayerSettingType::ParentCanvas ||
        layerSettingType == LayerSettingType::ParentEffect) {
        // The search starts at the parent, so the object's own canvas is never its source.
        for (engine::SceneObject* o = Owner().ParentObject(); o && !source; o = o->ParentObject())
            source = o->Get<engine::Canvas>();
    } else {
        for (const engine::SceneObject* o = &Owner(); o && !source; o = o->ParentObject()) {
            // Objects with a controller or a scaler are passed over, including this one. Otherwise
            // a second run would read back its own result: source order 5 with offset 2 gives 7,
            // and would then give 9.
            if (o->Get<SortingLayerController>() || o->Get<engine::CanvasScaler>()) continue;
            source = o->Get<engine::Canvas>();
        }
    }
    if (source) return LayerInfo{source->SortingLayerName(), source->sortingOrder};
    engine::Log::Error(GetHierarchyPath(Owner()) + "父节点未获取到Canvas组件！！！");
    return std::nullopt;
}

std::optional<SortingLayerController::LayerInfo> SortingLayerController::GetPanelLayerInfo(int32_t id) {
    ConfigTable* table = PanelTable().get();
    if (!table) return std::nullopt;
    const ConfigRow* row = table->GetRowById(id);
    if (!row) return std::nullopt;
    std::optional<ConfigCell> name = row->GetValue("layer_name");
    if (!name) return std::nullopt;
    return LayerInfo{name->ToText(), row->GetInt("layer_order")};
}

void SortingLayerController::SetCanvasLayer(const std::string& layer, int32_t order) {
    engine::Canvas* canvas = Owner().GetOrAdd<engine::Canvas>();
    if (!canvas) return;
    if (!canvas->OverrideSorting()) canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(layer);
    canvas->sortingOrder = order;
    // The raycaster is added only when absent, so repeated calls do not stack components.
    if (!Owner().Get<engine::GraphicRaycaster>()) Owner().Add<engine::GraphicRaycaster>();
}

void SortingLayerController::SetRendererLayer(const std::string& layer, int32_t order) {
    // Cached handles may have lost their objects since gathering, hence the test on each.
    for (const auto& p : GetParticleSystems())
        if (p)
            if (auto* renderer = p->Owner().Get<engine::ParticleSystemRenderer>()) {
                renderer->SetSortingLayerName(layer);
                renderer->sortingOrder = order;
            }
    for (const auto& t : GetTrailRenderers())
        if (engine::TrailRenderer* trail = t.Get()) {
            trail->SetSortingLayerName(layer);
            trail->sortingOrder = order;
        }
}

const std::vector<engine::Handle<engine::ParticleSystem>>& SortingLayerController::GetParticleSystems() {
    // A filled list is reused, so particle systems added later are missed until SetLayerSelf
    // empties it. An empty list is searched for again on each call.
    if (particleSystems.empty())
        for (engine::ParticleSystem* p : Owner().FindAllInChildren<engine::ParticleSystem>(true))
            particleSystems.emplace_back(p);
    return particleSystems;
}

const std::vector<engine::Handle<engine::TrailRenderer>>& SortingLayerController::GetTrailRenderers() {
    if (trailRenderers.empty())
        for (engine::TrailRenderer* t : Owner().FindAllInChildren<engine::TrailRenderer>(true))
            trailRenderers.emplace_back(t);
    return trailRenderers;
}

std::string SortingLayerController::GetHierarchyPath(const engine::SceneObject& object) {
    std::string path = object.GetName();
    // Names are put in front while climbing, so the root comes first, as in "Root/Panel/Icon".
    for (const engine::SceneObject* o = object.ParentObject(); o; o = o->ParentObject())
        path = o->GetName() + "/" + path;
    return path;
}
