/*
 * Keeps an object in the UI over a target in the world by going through screen coordinates. The UI
 * camera is looked up once, at start.
 */
#include "ui/widgets/display/UI_WorldText_Update.h"

#include "engine/render/Camera.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"

void UI_WorldText_Update::OnStart() {
    if (engine::SceneObject* ui = engine::Runtime::Current().FindActive("UICamera"))
        uiCamera_.Reset(ui->Get<engine::Camera>());
}

void UI_WorldText_Update::OnLateUpdate() {
    engine::SceneObject* followed = target.Get();
    engine::Camera* main = engine::Camera::Main();
    engine::Camera* ui = uiCamera_.Get();
    if (!followed || !main || !ui) return;
    const engine::Vector3 screen = main->WorldToScreenPoint(followed->GetTransform().Position());
    // The offset is added after the conversion, so it is in the UI camera's world units, not
    // pixels.
    GetTransform().SetPosition(ui->ScreenToWorldPoint(screen) + offset);
}
