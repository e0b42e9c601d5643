/*
 * Shows one of two object sets and hides the other when the controller is created, by the value of
 * ReviewMode at that moment; a later change of the mode switches nothing here.
 */
#include "login/LoginSceneCtrl.h"

#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "resources/update/ResourceUpdateModule.h"

namespace {

engine::Handle<LoginSceneCtrl>& Current() {
    static engine::Handle<LoginSceneCtrl> current;
    return current;
}

// Entries the scene left empty, or whose object is gone, are passed over.
void ShowAll(const std::vector<engine::Handle<engine::SceneObject>>& objects, bool show) {
    for (const auto& handle : objects)
        if (engine::SceneObject* o = handle.Get()) o->SetActive(show);
}

}  // namespace

LoginSceneCtrl* LoginSceneCtrl::GetInst() {
    return Current().Get();
}

void LoginSceneCtrl::OnCreate() {
    // Set before the objects are switched, so code that runs on SetActive can already reach this
    // controller through GetInst.
    Current().Reset(this);
    engine::Log::Info("LoginSceneCtrl Awake");
    const bool review = ResourceUpdateModule::ReviewMode;
    if (review) {
        ShowAll(m_ShowObject, false);
        ShowAll(m_ShowObject2, true);
    } else {
        ShowAll(m_ShowObject, true);
        ShowAll(m_ShowObject2, false);
    }
}

void LoginSceneCtrl::OnStart() {
    engine::Log::Info("LoginSceneCtrl Start");
}
