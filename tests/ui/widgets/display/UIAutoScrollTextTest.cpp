/*
 * Steps a text ticker through simulated seconds and checks which lines are present, where they
 * stand and when they change. The fixture builds a template line, an entry point, an exit point
 * and a content parent, and hands them to the component with three texts. The test then advances
 * frames and reads the copies under the content parent, so each expectation depends on the total
 * time run since SetUp.
 */
#include "ui/widgets/display/UIAutoScrollText.h"

#include <gtest/gtest.h>

#include <string>

#include "boot/ClientBoot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// A ticker of three texts: lines come in from 50 below the display point and leave to 50 above.
class TickerTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        boot::RegisterComponentTypes();  // the lines are copies of the template
        Transform& root = MakeRect("Ticker").GetTransform();
        RectTransform& line = MakeRect("Line", &root);
        line.Owner().Add<Text>();
        line.SetPosition({0, 0, 0});
        RectTransform& born = MakeRect("Born", &root);
        born.SetPosition({0, -50, 0});
        RectTransform& gone = MakeRect("Gone", &root);
        gone.SetPosition({0, 50, 0});
        content = &MakeRect("Content", &root);
        ticker = root.Owner().Add<UIAutoScrollText>();
        ticker->chatText.Reset(&line.Owner());
        ticker->bornPoint.Reset(&born.Owner());
        ticker->gonePoint.Reset(&gone.Owner());
        ticker->content.Reset(&content->Owner());
        ticker->tempText = {"a", "b", "c"};
        // A frame of zero length runs the ticker once with its fields set, without using up any of
        // the first three seconds.
        rt.Frame(0);
    }
    // Runs whole seconds in tenths.
    void Seconds(int s) { rt.Frames(s * 10, 0.1f); }
    // Joins the texts in child order, so "ab" means that a is the older child. Every child must
    // hold a Text, because the result of Get is used unchecked.
    std::string Lines() const {
        std::string out;
        for (const Transform* t : content->Children())
            out += t->Owner().Get<Text>()->GetText();
        return out;
    }

    RectTransform* content = nullptr;
    UIAutoScrollText* ticker = nullptr;
};

}  // namespace

TEST_F(TickerTest, EveryThreeSecondsTheNextTextComesInAndTheOldOneLeaves) {
    Seconds(2);
    EXPECT_EQ(Lines(), "");
    Seconds(1);
    EXPECT_EQ(Lines(), "a");
    EXPECT_LT(content->Children()[0]->Position().y, 0) << "on its way in";
    Seconds(2);
    ASSERT_NE(ticker->Current(), nullptr);
    EXPECT_NEAR(ticker->Current()->GetTransform().Position().y, 0, 1e-3f);
    Seconds(1);
    EXPECT_EQ(Lines(), "ab") << "the old line leaves as the new comes";
    Seconds(2);
    EXPECT_EQ(Lines(), "b");
    Seconds(6);
    // The total is now 14 s: b came at 6 s, c at 9 s and a again at 12 s, so c has had two seconds
    // to leave.
    EXPECT_EQ(Lines(), "a") << "after the last text the first again";
    // The pace is the unscaled clock's.
    Clock::SetTimeScale(0);
    Seconds(3);
    Clock::SetTimeScale(1);
    EXPECT_EQ(Lines().back(), 'b');
}
