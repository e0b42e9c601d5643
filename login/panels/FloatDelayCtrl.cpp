/*
 * Shows the waiting panel's parts after a delay. OnCreate finds the child objects and places one
 * copy of the effect under the background; StartTimeCounter then starts a routine that waits,
 * tells the scripts and switches the parts on. A part that was not found is skipped.
 */
#include "login/panels/FloatDelayCtrl.h"

#include "engine/assets/Instantiate.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "login/LoginScriptEvents.h"

namespace {

engine::SceneObject* ChildObject(engine::Transform& from, std::string_view path) {
    engine::Transform* child = from.FindChildPath(path);
    return child ? &child->Owner() : nullptr;
}

}  // namespace

void FloatDelayCtrl::OnCreate() {
    engine::Transform& root = GetTransform();
    m_ImageBG.Reset(ChildObject(root, "Image_BG"));
    m_ButtonRecover.Reset(ChildObject(root, "Button_Recover"));
    // The path is relative to Image_BG, so that handle must be set first.
    m_TextObj.Reset(m_ImageBG ? ChildObject(m_ImageBG->GetTransform(), "Image/Text") : nullptr);
    m_NodeEffect.Reset(ChildObject(root, "Image_BG/Image/Node_Effect"));
    // An existing effect is kept, so a second call adds no duplicate.
    if (m_EffectInstance) return;
    engine::SceneObject* bg = ChildObject(root, "Image_BG");
    engine::SceneObject* original = effectTemplate.Get();
    if (!original || !bg) return;
    engine::SceneObject* effect = engine::Instantiate(*original, &bg->GetTransform());
    if (!effect) return;
    effect->SetName(original->GetName());
    effect->GetTransform().SetLocalPosition(effectPos);
    effect->SetActive(true);
    m_EffectInstance.Reset(effect);
}

void FloatDelayCtrl::OnDestroy() {
    m_EffectInstance.Reset(nullptr);
    m_ImageBG.Reset(nullptr);
    m_ButtonRecover.Reset(nullptr);
    m_TextObj.Reset(nullptr);
    m_NodeEffect.Reset(nullptr);
}

void FloatDelayCtrl::StartTimeCounter(float delayTime, bool isHideText) {
    StartRoutine(TimeDelay(delayTime, isHideText));
}

engine::Routine FloatDelayCtrl::TimeDelay(float delayTime, bool isHideText) {
    auto wait = engine::WaitSeconds(delayTime);
    co_await wait;
    // The scripts hear of the panel before its objects turn active.
    LoginScriptEvents::OnGlobalEvent({std::string("OnWaittingPanelVisible"), true});
    Owner().SetActive(true);
    if (auto* bg = m_ImageBG.Get()) bg->SetActive(true);
    if (auto* button = m_ButtonRecover.Get()) button->SetActive(true);
    // isHideText hides the effect along with the text; background and button show either way.
    if (auto* text = m_TextObj.Get()) text->SetActive(!isHideText);
    if (auto* effect = m_NodeEffect.Get()) effect->SetActive(!isHideText);
}
