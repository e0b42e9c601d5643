/*
 * Plays one message at a time on a reusable strip. Setting the text rewinds and starts the
 * animation and clears the finished flag; the per-frame check then waits for the animation to stop
 * and finishes the strip once. Icons are set by separate calls and stay as they are when a new
 * text comes in.
 */
#include "ui/widgets/display/UI_MessageInfo_Update.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "ui/tools/UITools.h"
#include "ui/widgets/WidgetCalls.h"

void UI_MessageInfo_Update::OnCreate() {
    GetTransform().SetLocalScale(engine::Vector3::one);
    if (engine::Image* icon = m_ImageIcon.Get()) icon->Owner().SetActive(false);
}

void UI_MessageInfo_Update::SetMessageInfoText(const std::string& text) {
    engine::Animation* ani = m_ani.Get();
    // A clip stopped halfway by a new message has to start from its beginning again.
    if (ani)
        for (const auto& state : ani->States())
            ani->Rewind(state->name);
    Owner().SetActive(true);
    if (engine::Text* t = m_Text.Get()) t->SetText(text);
    if (engine::Image* bg = m_Image_BG.Get()) bg->GetTransform().SetLocalPosition(engine::Vector3::zero);
    if (ani) {
        // The default clip is preferred, then the first state; with neither, the name is empty.
        const std::string clip = !ani->defaultClip.empty() ? ani->defaultClip
                                 : !ani->States().empty()  ? ani->States().front()->name
                                                           : std::string();
        ani->Play(clip);
    }
    finished_ = false;
}

void UI_MessageInfo_Update::SetIcon(engine::Image* image, int32_t type, int32_t id) {
    if (!image) return;
    // Ids start at 1, so 0 or less hides the icon, and a null image is ignored.
    if (id < 1) {
        image->Owner().SetActive(false);
        return;
    }
    image->Owner().SetActive(true);
    UITools::SetImageSprite(image, type, id);
}

void UI_MessageInfo_Update::SetMessageInfoIcon(int32_t type, int32_t id) {
    SetIcon(m_ImageIcon.Get(), type, id);
}
void UI_MessageInfo_Update::SetMessageTaskIcon(int32_t type, int32_t id) {
    SetIcon(m_ImageTask.Get(), type, id);
}
void UI_MessageInfo_Update::SetMessageHeadIcon(int32_t id) {
    SetIcon(m_ImageHead.Get(), 1, id);
}

void UI_MessageInfo_Update::Update() {
    // A strip left active with its animation stopped (None) finished once; it used to call the
    // completion function again in every frame until the next message.
    if (finished_) return;
    engine::Animation* ani = m_ani.Get();
    // Without an animation this check never finishes the strip; only a direct FinishEvent call
    // does.
    if (ani && Owner().ActiveSelf() && !ani->IsPlaying()) FinishEvent();
}

void UI_MessageInfo_Update::FinishEvent() {
    // Set before the callback: if the script shows the next message from there, that clears the
    // flag and the new message can finish in its turn.
    finished_ = true;
    // A copy of its own, so the function stays alive even if the callback sets another one.
    std::shared_ptr<shell::ScriptFunction> done = completeFunc_;
    if (m_CompleteType == MessageCompleteType::Destroy)
        engine::Runtime::Current().Destroy(&Owner());
    else if (m_CompleteType == MessageCompleteType::Hide)
        Owner().SetActive(false);
    widgets::Call(done, {});
}
