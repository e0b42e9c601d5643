/*
 * Gives each character at most one tracked bubble and takes it away again when a timed quick chat
 * ends. Bubbles and timers are kept in two maps keyed by the same doll id. A bubble sits on its
 * doll's object and can vanish with it, so the map holds handles that are checked before use.
 */
#include "scenes/map/SceneCharCtrl.h"

#include "engine/base/Error.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "scenes/town/BubbleInfo.h"
#include "shell/timers/KTimer.h"

DollControl* SceneCharCtrl::GetCharDoll(const std::string& dollId) const {
    return FindSceneDoll(dollId + kDollSuffix);
}

BubbleInfo* SceneCharCtrl::GetBubbleInfo(const std::string& dollId) {
    auto it = m_CharBubbleDic.find(dollId);
    if (it != m_CharBubbleDic.end()) {
        if (BubbleInfo* bubble = it->second.Get()) return bubble;
        // The bubble went with its doll's object: the entry no longer stands for one.
        m_CharBubbleDic.erase(it);
    }
    DollControl* doll = GetCharDoll(dollId);
    if (!doll) return nullptr;
    // Added to the doll's own object, so the bubble shares that object's lifetime.
    BubbleInfo* bubble = doll->Owner().Add<BubbleInfo>();
    bubble->UIOffset = BubbleUIOffset;
    bubble->RotateSameCamera = true;
    m_CharBubbleDic[dollId] = engine::Handle<BubbleInfo>(bubble);
    return bubble;
}

void SceneCharCtrl::RemoveBubbleInfo(const std::string& dollId) {
    auto it = m_CharBubbleDic.find(dollId);
    if (it == m_CharBubbleDic.end()) return;
    BubbleInfo* bubble = it->second.Get();
    // The pointer is read first because erasing invalidates the iterator.
    m_CharBubbleDic.erase(it);
    if (!bubble) return;
    bubble->Release3DUI(false);
    engine::Runtime::Current().Destroy(bubble);
}

void SceneCharCtrl::ShowPlayerQuickChat(const std::string& dollId, const std::string& text, float duration) {
    BubbleInfo* bubble = GetBubbleInfo(dollId);
    if (!bubble)
        throw engine::Error("SceneCharCtrl.ShowPlayerQuickChat: no bubble and no doll for " + dollId);
    bubble->EBubbleType = BubbbleTypeEnum::BUBBLE_WORD;
    bubble->SetText(text, "");
    // Zero or less starts no timer, so this call sets no end for the bubble.
    if (duration <= 0) return;
    // The earlier countdown must stop first. With 5 seconds asked at 0 and again at 3, the old
    // timer would otherwise remove the new words at 5 instead of 8.
    StopQuickChatTimer(dollId);
    // The callback may outlive the controller, so it holds a handle and does nothing once that is
    // empty.
    engine::Handle<SceneCharCtrl> self(this);
    m_QuickChatTimerDic[dollId] = m_TimerMgr->DelayCall(duration, KTimerCallback([self, dollId] {
                                                            if (SceneCharCtrl* ctrl = self.Get()) {
                                                                ctrl->RemoveBubbleInfo(dollId);
                                                                ctrl->StopQuickChatTimer(dollId);
                                                            }
                                                        }));
}

void SceneCharCtrl::StopQuickChatTimer(const std::string& dollId) {
    auto it = m_QuickChatTimerDic.find(dollId);
    if (it != m_QuickChatTimerDic.end()) m_TimerMgr->RemoveTimer(it->second);
}

void SceneCharCtrl::Clear() {
    ReleaseAll();
    // Bubbles that already went with their dolls give an empty handle and are skipped.
    for (auto& [id, bubble] : m_CharBubbleDic)
        if (BubbleInfo* b = bubble.Get()) b->Release3DUI(false);
    m_CharBubbleDic.clear();
    for (auto& [id, timer] : m_QuickChatTimerDic)
        m_TimerMgr->RemoveTimer(timer);
    m_QuickChatTimerDic.clear();
}
