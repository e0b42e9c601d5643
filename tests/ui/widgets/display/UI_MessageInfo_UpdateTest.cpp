/*
 * Checks the life of a message strip: setting a text shows the strip and plays its animation, and
 * the end of the animation applies the completion type and calls the script. The fixture wires the
 * strip to real image, text and animation components and records the script's calls in a log. The
 * tests either run frames past the one-second clip or call FinishEvent directly, then compare the
 * strip's active state with the log.
 */
#include "ui/widgets/display/UI_MessageInfo_Update.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"
#include "support/MathExpect.h"
#include "support/RecordingScriptFunction.h"
#include "support/UiFixture.h"

using namespace engine;
using testing_support::RecordingScriptFunction;

namespace {

// A strip with a background, a text, an info icon and a one-second animation on its own object,
// its fields in place before it comes up (as a layout's are).
class MessageStripTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        Log::SetConsoleEnabled(false);
        Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& root = MakeRect("Strip", &canvas.GetTransform());
        // The strip stays inactive until its fields, callback and scale are set; switching it on
        // at the end of SetUp lets it come up with all of them in place.
        root.Owner().SetActive(false);
        strip = root.Owner().Add<UI_MessageInfo_Update>();
        bg = MakeRect("BG", &root).Owner().Add<Image>();
        text = MakeRect("Text", &root).Owner().Add<Text>();
        icon = MakeRect("Icon", &root).Owner().Add<Image>();
        ani = root.Owner().Add<Animation>();
        ClipCurve c;
        c.propertyName = "localPosition.y";
        c.property = ClipProperty::Parse(c.propertyName);
        // The curve runs from value 0 at 0 s to value 10 at 1 s, which gives the clip its length
        // of one second. The frame counts in the tests rely on that length.
        c.curve = AnimationCurve::Linear(0, 0, 1, 10);
        ani->AddClip(std::make_shared<AnimationClip>("show", std::vector<ClipCurve>{c}), "show");
        // Without this the clip could start when the strip is switched on, and the tests could not
        // tell that a message is what starts it.
        ani->playAutomatically = false;
        strip->m_Image_BG.Reset(bg);
        strip->m_Text.Reset(text);
        strip->m_ImageIcon.Reset(icon);
        strip->m_ani.Reset(ani);
        strip->SetCompleteFunc(RecordingScriptFunction::Make("done", log));
        // A scale other than 1 is set on purpose, so that the later check for scale 1 proves that
        // the strip resets it when it comes up.
        root.GetTransform().SetLocalScale({2, 2, 2});
        root.Owner().SetActive(true);
    }
    UI_MessageInfo_Update* strip = nullptr;
    Image* bg = nullptr;
    Text* text = nullptr;
    Image* icon = nullptr;
    Animation* ani = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(MessageStripTest, AMessagePlaysThenTheStripHidesAndTellsTheScriptOnce) {
    EXPECT_FALSE(icon->Owner().ActiveSelf()) << "the info icon starts hidden";
    ExpectNear(strip->GetTransform().LocalScale(), Vector3::one, 1e-6f);
    strip->m_CompleteType = MessageCompleteType::Hide;
    strip->Owner().SetActive(false);

    // The second round shows that a strip hidden by completion can be used again and that its
    // callback is kept: the log holds one entry after round 0 and two after round 1.
    for (int round = 0; round < 2; ++round) {
        // The background is moved away first, so finding it at zero below proves that setting a
        // message puts it back.
        bg->GetTransform().SetLocalPosition({5, 5, 0});
        strip->SetMessageInfoText("round " + std::to_string(round));
        EXPECT_TRUE(strip->Owner().ActiveSelf()) << "a message shows a hidden strip";
        EXPECT_EQ(text->GetText(), "round " + std::to_string(round));
        ExpectNear(bg->GetTransform().LocalPosition(), Vector3::zero, 1e-6f);
        EXPECT_TRUE(ani->IsPlaying());
        rt.Frames(4, 0.2f);
        EXPECT_TRUE(strip->Owner().ActiveSelf()) << "still playing at 0.8 s";
        // Seven frames make 1.4 s, past the end of the clip, so the completion has been handled by
        // now.
        rt.Frames(3, 0.2f);
        EXPECT_FALSE(strip->Owner().ActiveSelf());
        EXPECT_EQ(log.size(), static_cast<size_t>(round + 1));
    }

    // Icons: an id below 1 hides; the head icon unset is skipped.
    icon->Owner().SetActive(true);
    strip->SetMessageInfoIcon(1, 0);
    // ActiveSelf reads the icon's own flag, so the check holds although the strip above it is
    // hidden after the last round.
    EXPECT_FALSE(icon->Owner().ActiveSelf());
    strip->SetMessageHeadIcon(-3);
    strip->SetMessageButton(1, nullptr);
    EXPECT_EQ(strip->m_Text.Get(), text);
}

TEST_F(MessageStripTest, TheCompleteTypeDecidesWhatFinishingDoes) {
    // None: the strip stays with its animation stopped; the script hears of it once, not every frame.
    strip->SetMessageInfoText("stay");
    // Eight frames make 1.6 s, so the clip is over; the five further frames would add entries to
    // the log if completion were reported repeatedly.
    rt.Frames(8, 0.2f);
    EXPECT_TRUE(strip->Owner().ActiveSelf());
    rt.Frames(5, 0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"done()"}));

    // A released completion function is not called; FinishEvent still applies the type.
    std::vector<std::string> other;
    auto released = RecordingScriptFunction::Make("released", other);
    released->Dispose();
    strip->SetCompleteFunc(released);
    strip->m_CompleteType = MessageCompleteType::Destroy;
    // The handle can still be tested once its object is gone, which the raw strip pointer cannot.
    // The frame run after FinishEvent lets the removal take effect before the check.
    Handle<SceneObject> object(&strip->Owner());
    strip->FinishEvent();
    rt.Frame();
    EXPECT_TRUE(other.empty());
    EXPECT_FALSE(object) << "Destroy removes the strip";
}

// Without an animation the strip never finishes by itself.
TEST_F(MessageStripTest, WithoutAnAnimationOnlyAScriptFinishes) {
    strip->m_ani.Reset(nullptr);
    strip->m_CompleteType = MessageCompleteType::Hide;
    strip->SetMessageInfoText("no animation");
    // Four seconds is well past the clip's length, so a strip that still finished by time alone
    // would be hidden here.
    rt.Frames(20, 0.2f);
    EXPECT_TRUE(strip->Owner().ActiveSelf());
    EXPECT_TRUE(log.empty());
    strip->FinishEvent();
    EXPECT_FALSE(strip->Owner().ActiveSelf());
    EXPECT_EQ(log.size(), 1u);
}
