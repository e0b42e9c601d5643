/*
 * Counts the layouts a best-fit label makes for a string and checks what it keeps without a font.
 * LayoutsFor changes the string and runs a canvas pass, while FittingSize works out the expected
 * size separately with a plain generator. The tests compare the two.
 */
#include "ui/text/ShrinkText.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/Utf.h"
#include "engine/ui/Font.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// A 200 x 60 text on a canvas, best fit from 30 down to 20.
class ShrinkTextTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& r = MakeRect("Label", canvas.GetRectTransform());
        r.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 60}, {0.5f, 0.5f});
        text = r.Owner().Add<ShrinkText>();
        text->SetFont(Font::Default());
        text->SetResizeTextForBestFit(true);
        text->SetResizeTextMaxSize(30);
        text->SetResizeTextMinSize(20);
        CanvasPass();
    }
    // Layouts made by rebuilding with this string.
    int LayoutsFor(const std::string& s) {
        const int before = text->LayoutCount();
        text->SetText(s);
        CanvasPass();
        return text->LayoutCount() - before;
    }
    // The largest size from 30 to 20 at which a plain generator keeps the whole string, or 0.
    int FittingSize(const std::string& s) {
        TextGenerationSettings settings = text->GetGenerationSettings({200, 60});
        // With best fit left on, the generator would search for a size by itself and the loop's
        // size would not be the one tested.
        settings.resizeTextForBestFit = false;
        TextGenerator g;
        for (int size = 30; size >= 20; --size) {
            settings.fontSize = size;
            g.Populate(s, settings);
            if (g.CharacterCountVisible() == static_cast<int>(Utf8ToUtf16(s).size())) return size;
        }
        return 0;
    }
    ShrinkText* text = nullptr;
};

}  // namespace

TEST_F(ShrinkTextTest, TheSearchStepsDownUntilEveryCharacterIsVisible) {
    EXPECT_EQ(LayoutsFor("Hi"), 1) << "a short text fits at the maximum";
    EXPECT_EQ(text->VisibleLines(), 1);

    // A text that fits only below the maximum.
    std::string mid;
    int fits = 30;
    // Each round adds five characters. A result of 0 also keeps the loop going, so a search that
    // skips every size between ends at the assertion, when the 80th word makes 400 characters.
    while (fits == 30 || fits == 0) {
        mid += "word ";
        fits = FittingSize(mid);
        ASSERT_LT(mid.size(), 400u) << "no text fits between the sizes";
    }
    // If the string fits at 27, the sizes 30, 29, 28 and 27 are laid out: 30 - 27 + 1 = 4.
    EXPECT_EQ(LayoutsFor(mid), 30 - fits + 1) << "layouts from 30 down to " << fits;
    EXPECT_GE(text->VisibleLines(), 1);

    const std::string never(500, 'x');
    EXPECT_EQ(LayoutsFor(never), 11) << "every size from 30 to 20 is tried";
    EXPECT_GT(text->Mesh()->vertices.size(), 0u) << "drawn at the minimum with what fits";

    text->SetResizeTextMaxSize(10);
    EXPECT_EQ(LayoutsFor(never + "y"), 0) << "a maximum below the minimum lays out nothing";
    text->SetResizeTextForBestFit(false);
    EXPECT_EQ(LayoutsFor("Hi again"), 1) << "without best fit one layout at the own size";
}

TEST_F(ShrinkTextTest, WithoutAFontNothingIsRebuilt) {
    text->SetText("one\ntwo");
    CanvasPass();
    EXPECT_EQ(text->VisibleLines(), 2);
    text->SetFont(nullptr);
    text->SetText("one");
    CanvasPass();
    // The new string has one line, so the 2 is left over from the last layout made with a font.
    EXPECT_EQ(text->VisibleLines(), 2);
}
