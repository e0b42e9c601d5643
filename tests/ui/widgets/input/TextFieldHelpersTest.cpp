#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/UiEventFixture.h"
#include "ui/widgets/input/CaretPosRecorder.h"
#include "ui/widgets/input/UICharLimit.h"

using namespace engine;

namespace {

// A text field on the screen, with its label.
class TextFieldHelpersTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        Log::SetConsoleEnabled(false);
        Image& box = MakeTarget("Field", {300, 300}, {300, 40});
        field = box.Owner().Add<InputField>();
        field->textComponent.Reset(MakeStretched("Text", box.GetTransform()).Owner().Add<Text>());
    }
    void TearDown() override {
        field->onEndEdit.RemoveAllListeners();
        UiEventFixture::TearDown();
    }
    // The player edits the field and leaves it with this text.
    void EndEditWith(const std::string& text) {
        field->ActivateInputField();
        field->SetText(text);
        field->DeactivateInputField();
    }
    UICharLimit* AddLimit() {
        auto* limit = field->Owner().Add<UICharLimit>();
        limit->_input.Reset(field);
        limit->OnEnable();  // the field was set after the component's own enable
        return limit;
    }

    InputField* field = nullptr;
};

}  // namespace

TEST_F(TextFieldHelpersTest, TheLimitCutsTheTextWhenEditingEndsInUtf16Units) {
    UICharLimit* limit = AddLimit();
    std::vector<std::string> reported;
    field->onEndEdit.Add([&](const std::string& t) { reported.push_back(t); });
    limit->SetCharLimit(10);
    EXPECT_EQ(field->CharacterLimit(), 10) << "an unlimited field takes the limit for typing";

    const struct {
        std::string typed, kept;
    } cases[] = {
        {"abcdefghijkl", "abcdefghij"},
        {"abcdefghij", "abcdefghij"},
        // U+1F600 counts as two units: nine letters and the pair are 11 units, cut before the pair.
        {"abcdefghi\xF0\x9F\x98\x80", "abcdefghi"},
        {"abcdefgh\xF0\x9F\x98\x80", "abcdefgh\xF0\x9F\x98\x80"},
    };
    field->SetCharacterLimit(0);  // let the longer texts in to see the cut at the end of the edit
    for (const auto& c : cases) {
        EndEditWith(c.typed);
        EXPECT_EQ(field->GetText(), c.kept) << c.typed;
    }
    EXPECT_EQ(reported.back(), "abcdefgh\xF0\x9F\x98\x80");
    EXPECT_EQ(reported.front(), "abcdefghijkl") << "the other listeners hear the text as it was";

    // A re-enable does not add the handler twice, and 0 is no limit.
    field->Owner().SetActive(false);
    field->Owner().SetActive(true);
    limit->OnEnable();
    limit->CharLimit = 0;
    EndEditWith("a text of any length at all");
    EXPECT_EQ(field->GetText(), "a text of any length at all");
}

TEST_F(TextFieldHelpersTest, ALargerOwnLimitIsKeptAndAFieldlessLimitOnlyRecords) {
    UICharLimit* limit = AddLimit();
    field->SetCharacterLimit(20);
    limit->SetCharLimit(8);
    EXPECT_EQ(field->CharacterLimit(), 20);
    EndEditWith("fifteen letters");
    EXPECT_EQ(field->GetText(), "fifteen ");

    auto* loose = SceneObject::Create("Loose")->Add<UICharLimit>();
    loose->SetCharLimit(3);
    EXPECT_EQ(loose->CharLimit, 3);
    loose->OnEndEdit("longer");  // nothing to cut, nothing to fail
    EXPECT_EQ(UICharLimit::Cut("ab", -1), "ab");
}

TEST_F(TextFieldHelpersTest, TheRecorderInsertsAtTheCaretAndKeepsItOutOfCodes) {
    auto* recorder = field->Owner().Add<CaretPosRecorder>();
    rt.Frame();
    for (const auto& [caret, expected] : std::vector<std::pair<int, std::string>>{
             {2, "ab[01]"}, {1, "a[01]b"}, {0, "[01]ab"}, {7, "ab[01]"}}) {
        recorder->caretPosition = caret;
        EXPECT_EQ(recorder->GetEmojiString("ab", "[01]"), expected) << caret;
    }

    // A script puts in the code while the field is unfocused: the caret moves past it.
    field->SetText("ab");
    rt.Frame();
    recorder->caretPosition = 1;
    field->SetText(recorder->GetEmojiString("ab", "[01]"));
    rt.Frame();
    EXPECT_EQ(recorder->caretPosition, 5);
    EXPECT_EQ(field->CaretPosition(), 5);

    // While editing, a caret inside a short code leaves it by the nearer side.
    const struct {
        const char* text;
        int caret, snapped;
    } cases[] = {
        {"x[12]", 2, 1}, {"x[12]", 3, 5}, {"[12]", 1, 0}, {"x[1234]", 3, 3}, {"plain", 2, 2},
    };
    field->ActivateInputField();
    ASSERT_TRUE(field->IsFocused());
    for (const auto& c : cases) {
        field->SetTextWithoutNotify(c.text);
        field->SetCaretPosition(c.caret);
        field->SetSelectionAnchorPosition(c.caret);
        rt.Frame();
        EXPECT_EQ(field->CaretPosition(), c.snapped) << c.text << " at " << c.caret;
        EXPECT_EQ(recorder->caretPosition, c.snapped);
    }
    field->SetText("");
    rt.Frame();
    EXPECT_EQ(recorder->caretPosition, 0) << "an empty text puts the caret at the start";
    field->DeactivateInputField();
}
