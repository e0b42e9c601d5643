/*
 * Finds the owner's renderer, keeps it in a handle and applies a sorting layer and order, at start
 * if isAutoSetting is on or on request; without a renderer nothing changes.
 */
#include "ui/widgets/UiHolders.h"

#include "engine/render/Renderer.h"
#include "engine/world/SceneObject.h"

using namespace engine;

Renderer* UISetRendererLayerHelper::Render() {
    if (!m_Render.Get()) m_Render.Reset(Owner().Get<Renderer>());
    return m_Render.Get();
}

void UISetRendererLayerHelper::SetRenderer(const std::string& layerName, int order_) {
    Renderer* r = Render();
    if (!r) return;
    r->SetSortingLayerName(layerName);
    r->sortingOrder = order_;
}

void UISetRendererLayerHelper::OnStart() {
    if (isAutoSetting) SetRenderer(sortLayer, order);
}
