#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "scenes/town/SceneDollBase.h"

class BubbleInfo;
class KTimer;

// The controller of scenes that show characters (the players on the isle map) as dolls with one
// bubble each, and quick chat: words in a character's bubble for some seconds. The concrete scene
// controller creates the dolls through the base; characters are found by their id, their doll
// registered under id + "_doll".
class SceneCharCtrl : public SceneDollBase {
  public:
    // Copied into each bubble made here as its offset; later changes move no existing bubble.
    engine::Vector3 BubbleUIOffset{0, 2, 0};

    // The character's bubble, made on its doll when there is none yet; none without a doll.
    BubbleInfo* GetBubbleInfo(const std::string& dollId);
    void RemoveBubbleInfo(const std::string& dollId);
    // The text as the character's words; with a positive duration the bubble goes after it.
    // engine::Error when the character has neither a bubble nor a doll.
    void ShowPlayerQuickChat(const std::string& dollId, const std::string& text, float duration);
    // Releases every doll, timer and bubble of the controller.
    virtual void Clear();

    size_t BubbleCount() const { return m_CharBubbleDic.size(); }
    size_t QuickChatTimerCount() const { return m_QuickChatTimerDic.size(); }

  protected:
    DollControl* GetCharDoll(const std::string& dollId) const;
    void StopQuickChatTimer(const std::string& dollId);

    std::map<std::string, engine::Handle<BubbleInfo>> m_CharBubbleDic;
    std::map<std::string, std::shared_ptr<KTimer>> m_QuickChatTimerDic;
};
