/*
 * Writes layout values of the close button into a text on each update, for reading on screen.
 * Nothing is written while the text or the button is missing; a missing UI manager or camera only
 * makes the size 0.
 */
#include "ui/widgets/display/UI_TestFull_Panel.h"

#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"
#include "ui/root/UIManager.h"

std::string UI_TestFull_Panel::ProbeText(const engine::Button& button, const engine::Camera* uiCamera) {
    const engine::SceneObject& o = button.Owner();
    const engine::Vector3 p = o.GetTransform().Position();
    const engine::Vector3 lp = o.GetTransform().LocalPosition();
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&o.GetTransform());
    const engine::Vector2 ap = rect ? rect->AnchoredPosition() : engine::Vector2();
    const float size = uiCamera ? uiCamera->orthographicSize : 0.0f;
    // The order must match places {0} to {9} of the template: name, world x y z, local x y z,
    // anchored x y, size.
    return engine::Format(kTemplate, {o.GetName(), p.x, p.y, p.z, lp.x, lp.y, lp.z, ap.x, ap.y, size});
}

void UI_TestFull_Panel::OnUpdate() {
    engine::Text* text = Text_Desc.Get();
    engine::Button* button = Button_Close.Get();
    if (!text || !button) return;
    UIManager* ui = UIManager::GetInst();
    text->SetText(ProbeText(*button, ui ? ui->UICamera() : nullptr));
}
