#include "ui/text/DramaWordPlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/UiFixture.h"
#include "ui/text/TextPic.h"

namespace {

struct CountingFunction : shell::ScriptFunction {
    bool IsAlive() const override { return true; }
    void Dispose() override {}
    void Call(const shell::ScriptValues&) override { ++calls; }
    int calls = 0;
};

// A dialogue text on a canvas, stepped in frames of 0.05 s.
class DramaWordPlayTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Canvas& canvas = MakeCanvas("Canvas");
        engine::RectTransform& r = MakeRect("Dialogue", &canvas.GetTransform());
        text = r.Owner().Add<TextPic>();
        play = r.Owner().Add<DramaWordPlay>();
        play->onPlayFinishedLua = finished;
        rt.Frame(0.05f);
    }
    // The text after each of n frames, separated by "|".
    std::string Frames(int n, float dt = 0.05f) {
        std::string seen;
        for (int i = 0; i < n; ++i) {
            rt.Frame(dt);
            seen += (i ? "|" : "") + text->GetText();
        }
        return seen;
    }
    TextPic* text = nullptr;
    DramaWordPlay* play = nullptr;
    std::shared_ptr<CountingFunction> finished = std::make_shared<CountingFunction>();
};

}  // namespace

// Nothing for 0.1 s, then one character per interval behind what the text shows; the finish
// function once, CallFinishedTime after the last character.
TEST_F(DramaWordPlayTest, RevealsOnePerIntervalAfterTheDelayThenCallsTheFinish) {
    text->SetText(">");
    play->PlayDrama("abc", 10);
    EXPECT_EQ(Frames(7), ">|>|>a|>a|>ab|>ab|>abc");
    EXPECT_FALSE(play->Revealing());
    Frames(9);
    EXPECT_EQ(finished->calls, 0);
    Frames(1);
    EXPECT_EQ(finished->calls, 1);
    Frames(20);
    EXPECT_EQ(finished->calls, 1);
    EXPECT_EQ(text->GetText(), ">abc");
}

// A frame that covers several intervals appends that many; fires beyond the last append nothing.
TEST_F(DramaWordPlayTest, SeveralPerLongFrameAndNothingBeyondTheLine) {
    play->PlayDrama("abcdef", 10);
    EXPECT_EQ(Frames(3, 0.35f), "|a|abcd");
    EXPECT_EQ(Frames(2, 0.35f), "abcdef|abcdef");
    // A character outside the basic plane is one step, never half of it.
    text->SetText("");
    play->PlayDrama("\xF0\x9F\x98\x80z", 10);
    EXPECT_EQ(Frames(5), "||\xF0\x9F\x98\x80|\xF0\x9F\x98\x80|\xF0\x9F\x98\x80z");
}

// ShowAllText mid-reveal puts the whole line in place at once, stops the reveal and calls the
// finish after its time; a second call does nothing. Without a finish function the skip still
// works for the next line.
TEST_F(DramaWordPlayTest, ShowAllTextMidRevealAndTheFinishAfterItsTime) {
    play->CallFinishedTime = 0.2f;
    play->PlayDrama("abcd", 10);
    Frames(5);
    EXPECT_EQ(text->GetText(), "ab");
    play->ShowAllText();
    play->ShowAllText();
    EXPECT_EQ(text->GetText(), "abcd");
    EXPECT_EQ(Frames(3), "abcd|abcd|abcd");
    EXPECT_EQ(finished->calls, 0);
    Frames(1);
    EXPECT_EQ(finished->calls, 1);

    // Skipping during the wait after a line that completed by itself does not call twice.
    play->CallFinishedTime = 0.5f;
    play->PlayDrama("x", 10);
    Frames(3);
    play->ShowAllText();
    Frames(30);
    EXPECT_EQ(finished->calls, 2);

    play->onPlayFinishedLua = nullptr;
    play->ShowAllText();
    Frames(20);
    play->PlayDrama("yz", 10);
    play->ShowAllText();
    EXPECT_EQ(text->GetText(), "yz");
    EXPECT_FALSE(play->Revealing());
}

TEST_F(DramaWordPlayTest, AnEmptyLineChangesNothingAndNoSpeedShowsTheLineAtOnce) {
    play->PlayDrama("ab", 10);
    Frames(3);
    play->PlayDrama("", 10);
    Frames(2);
    EXPECT_EQ(text->GetText(), "ab");
    play->PlayDrama("cd", 0);
    EXPECT_EQ(text->GetText(), "abcd");
    EXPECT_FALSE(play->Revealing());
}
