#include "scenes/map/SceneCharCtrl.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Error.h"
#include "scenes/town/BubbleInfo.h"
#include "scenes/town/TownFixture.h"

using namespace engine;

namespace {

// A character scene whose dolls the test makes, as a concrete controller would.
class CharScene : public SceneCharCtrl {
  public:
    DollControl* AddCharacter(const std::string& dollId) {
        return CreateSceneDoll("Hero", 100, dollId, nullptr, {}, DollTypeEnum::Player, false, false, false,
                               nullptr);
    }
    using SceneCharCtrl::GetCharDoll;
};

class SceneCharCtrlTest : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        chars = SceneObject::Create("Isle")->Add<CharScene>();
        chars->AddCharacter("42");
        chars->AddCharacter("7");
        bundles->Complete();
    }
    // Seconds of frames of 0.1 s.
    void Seconds(float s) { runtime.Frames(static_cast<int>(s * 10 + 0.5f), 0.1f); }
    std::string Words(const std::string& id) {
        BubbleInfo* b = chars->GetBubbleInfo(id);
        return b ? b->m_Title : "none";
    }
    CharScene* chars = nullptr;
};

}  // namespace

TEST_F(SceneCharCtrlTest, ABubbleIsMadeOnceOnTheDollWithTheOffsetOfThatMoment) {
    EXPECT_EQ(chars->GetBubbleInfo("99"), nullptr);
    EXPECT_EQ(chars->BubbleCount(), 0u);
    chars->BubbleUIOffset = {0, 3, 1};
    BubbleInfo* bubble = chars->GetBubbleInfo("42");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(&bubble->Owner(), &chars->GetCharDoll("42")->Owner());
    EXPECT_FLOAT_EQ(bubble->UIOffset.y, 3);
    EXPECT_TRUE(bubble->RotateSameCamera);
    EXPECT_EQ(bubble->EBubbleType, BubbbleTypeEnum::BUBBLE_INFO);
    chars->BubbleUIOffset = {0, 9, 0};
    EXPECT_EQ(chars->GetBubbleInfo("42"), bubble);
    EXPECT_FLOAT_EQ(bubble->UIOffset.y, 3);
    // Without a bubble or a doll, quick chat is a script error and changes nothing.
    EXPECT_THROW(chars->ShowPlayerQuickChat("99", "hi", 1), engine::Error);
    EXPECT_EQ(chars->QuickChatTimerCount(), 0u);
}

TEST_F(SceneCharCtrlTest, AQuickChatRestartsItsTimerAndRemovesTheWholeBubble) {
    // 5 s, then 3 s: the second text, gone 3 s after the second call; the first never fires.
    chars->GetBubbleInfo("42")->EBubbleType = BubbbleTypeEnum::BUBBLE_PLAYERNAME;
    chars->ShowPlayerQuickChat("42", "first", 5);
    EXPECT_EQ(chars->GetBubbleInfo("42")->EBubbleType, BubbbleTypeEnum::BUBBLE_WORD);
    Seconds(1);
    chars->ShowPlayerQuickChat("42", "second", 3);
    EXPECT_EQ(Words("42"), "second");
    Seconds(2.8f);
    EXPECT_EQ(chars->BubbleCount(), 1u);
    Seconds(0.4f);
    EXPECT_EQ(chars->BubbleCount(), 0u);
    Seconds(3);
    EXPECT_EQ(chars->BubbleCount(), 0u);

    // 5 s, then 0 s: the second text stays until the first timer fires.
    chars->ShowPlayerQuickChat("7", "first", 5);
    Seconds(1);
    chars->ShowPlayerQuickChat("7", "stays", 0);
    Seconds(3.8f);
    EXPECT_EQ(chars->BubbleCount(), 1u);
    EXPECT_EQ(chars->GetBubbleInfo("7")->m_Title, "stays");
    Seconds(0.4f);
    EXPECT_EQ(chars->BubbleCount(), 0u);

    // Removed while a timer waits, made again: the waiting timer takes the new bubble.
    chars->ShowPlayerQuickChat("42", "again", 2);
    chars->RemoveBubbleInfo("42");
    runtime.Frame();
    BubbleInfo* fresh = chars->GetBubbleInfo("42");
    ASSERT_NE(fresh, nullptr);
    Handle<BubbleInfo> freshAlive(fresh);
    Seconds(2.2f);
    EXPECT_EQ(chars->BubbleCount(), 0u);
    EXPECT_FALSE(freshAlive);
}

TEST_F(SceneCharCtrlTest, ClearDropsDollsTimersAndBubbles) {
    chars->ShowPlayerQuickChat("42", "a", 2);
    chars->ShowPlayerQuickChat("7", "b", 2);
    Handle<BubbleInfo> bubble(chars->GetBubbleInfo("42"));
    chars->Clear();
    EXPECT_EQ(chars->BubbleCount(), 0u);
    EXPECT_EQ(chars->QuickChatTimerCount(), 0u);
    EXPECT_TRUE(chars->DollDict().empty());
    EXPECT_EQ(chars->TimerMgr().Count(), 0u);
    Seconds(3);
    EXPECT_EQ(chars->GetBubbleInfo("42"), nullptr);
}
