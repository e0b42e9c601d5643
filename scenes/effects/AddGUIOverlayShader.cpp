#include "scenes/effects/AddGUIOverlayShader.h"

#include "engine/assets/BuiltInResources.h"
#include "engine/assets/Material.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"

std::shared_ptr<engine::Material> AddGUIOverlayShader::s_MatOverlay;

namespace {

// One pass over the elements of one kind below the object, each tested on its own current
// material (the engine's default for its kind when it has none of its own).
template <class T>
void PutOverlay(const engine::SceneObject& root, bool keepGray,
                const std::shared_ptr<engine::Material>& overlay) {
    for (T* element : root.FindAllInChildren<T>(true)) {
        if (keepGray) {
            std::shared_ptr<engine::Material> current = element->GetMaterial();
            if (current && current->GetName().find("DefaultGray") != std::string::npos) continue;
        }
        element->SetMaterial(overlay);
    }
}

}  // namespace

std::shared_ptr<engine::Material> AddGUIOverlayShader::MatOverlay() {
    if (!s_MatOverlay) s_MatOverlay = engine::BuiltInResources::Load<engine::Material>(kMaterialPath);
    if (!s_MatOverlay) engine::Log::Error("!!!AddGUIOverlayShader Error: Shader(UI/Overlay) not find!!!");
    return s_MatOverlay;
}

void AddGUIOverlayShader::OnCreate() {
    s_MatOverlay = MatOverlay();
}

void AddGUIOverlayShader::OnStart() {
    const engine::SceneObject& root = Owner();
    PutOverlay<engine::Text>(root, NoChangeGray, s_MatOverlay);
    PutOverlay<engine::Image>(root, NoChangeGray, s_MatOverlay);
    PutOverlay<engine::RawImage>(root, NoChangeGray, s_MatOverlay);
}

void AddGUIOverlayShader::ResetClassState() {
    s_MatOverlay.reset();
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kAddGUIOverlayShaderRegistered =
    engine::StaticState::Register("AddGUIOverlayShader", [] { AddGUIOverlayShader::ResetClassState(); });
}  // namespace
