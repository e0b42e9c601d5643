#include "ui/widgets/input/ReInputField.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/input/KeyEvent.h"
#include "engine/ui/Text.h"
#include "support/UiEventFixture.h"

using namespace engine;

namespace {

class ReInputFieldTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        Log::SetConsoleEnabled(false);
        Image& box = MakeTarget("Field", {300, 300}, {300, 40});
        field = box.Owner().Add<ReInputField>();
        field->textComponent.Reset(MakeStretched("Text", box.GetTransform()).Owner().Add<Text>());
    }
    void TearDown() override {
        field->onEndEdit.RemoveAllListeners();
        UiEventFixture::TearDown();
    }
    // The text with the caret at `caret` and the selection's other end at `anchor` (the caret when
    // negative).
    void Put(const std::string& text, int caret, int anchor = -1) {
        field->SetTextWithoutNotify(text);
        field->SetCaretPosition(caret);
        field->SetSelectionAnchorPosition(anchor < 0 ? caret : anchor);
    }
    static KeyEvent Key(int code, bool control = false, bool shift = false) {
        KeyEvent e;
        e.keyCode = code;
        e.control = control;
        e.shift = shift;
        return e;
    }

    ReInputField* field = nullptr;
};

}  // namespace

TEST_F(ReInputFieldTest, BackspaceTakesBracketedCodesWholeAndOtherwiseOneCharacter) {
    const struct {
        const char* text;
        int caret, anchor;
        const char* left;
        int caretAfter;
    } cases[] = {
        {"ab[12]", 6, -1, "ab", 2},
        {"[12]x", 2, -1, "x", 0},
        {"[abc]", 1, -1, "abc]", 0},    // right after the "[": only the bracket
        {"[abc]", 2, -1, "", 0},        // after the a: the whole code
        {"[abcd]", 3, -1, "[acd]", 2},  // too long a code to be one: one character
        {"hello] there", 6, -1, "hello there", 5},
        {"[a] b]", 6, -1, "", 0},              // the nearest "[" before a closing "]", however far
        {"x[12]y", 4, 1, "x]y", 1},            // a selection across part of a code: exactly the selection
        {"a\xF0\x9F\x98\x80", 3, -1, "a", 1},  // both halves of a pair
        {"", 0, -1, "", 0},
    };
    for (const auto& c : cases) {
        Put(c.text, c.caret, c.anchor);
        EXPECT_TRUE(field->KeyPressed(Key(KeyEvent::Backspace)));
        EXPECT_EQ(field->GetText(), c.left) << c.text << " at " << c.caret;
        EXPECT_EQ(field->CaretPosition(), c.caretAfter) << c.text << " at " << c.caret;
        EXPECT_EQ(field->SelectionAnchorPosition(), c.caretAfter) << c.text;
    }
}

TEST_F(ReInputFieldTest, CopyAndCutKeepPasswordsOffTheClipboard) {
    input.clipboard = "old";
    Put("secret", 2);
    field->KeyPressed(Key('c', true));
    EXPECT_EQ(input.clipboard, "") << "nothing selected copies nothing";
    Put("secret", 1, 4);
    field->KeyPressed(Key('c', true));
    EXPECT_EQ(input.clipboard, "ecr");
    field->SetInputType(InputField::InputType::Password);
    Put("secret", 1, 4);
    field->KeyPressed(Key('c', true));
    EXPECT_EQ(input.clipboard, "");
    input.clipboard = "old";
    field->KeyPressed(Key('x', true));
    EXPECT_EQ(input.clipboard, "");
    EXPECT_EQ(field->GetText(), "set") << "the cut still removes the selection";
    // Paste puts the clipboard in at the caret.
    field->SetInputType(InputField::InputType::Standard);
    input.clipboard = "ecr";
    field->KeyPressed(Key('v', true));
    EXPECT_EQ(field->GetText(), "secret");
}

TEST_F(ReInputFieldTest, WordJumpsStopAfterSeparatorsAndShiftExtendsTheSelection) {
    Put("one two.three", 1);
    field->KeyPressed(Key(KeyEvent::RightArrow, true));
    EXPECT_EQ(field->CaretPosition(), 4);
    field->KeyPressed(Key(KeyEvent::RightArrow, true));
    EXPECT_EQ(field->CaretPosition(), 8);
    field->KeyPressed(Key(KeyEvent::RightArrow, true, true));
    EXPECT_EQ(field->CaretPosition(), 13);
    EXPECT_EQ(field->SelectionAnchorPosition(), 8);
    // Shift with a plain step grows the selection from the same anchor; left without shift folds
    // the selection onto its start.
    field->KeyPressed(Key(KeyEvent::LeftArrow, false, true));
    EXPECT_EQ(field->CaretPosition(), 12);
    EXPECT_EQ(field->SelectionAnchorPosition(), 8);
    field->KeyPressed(Key(KeyEvent::LeftArrow));
    EXPECT_EQ(field->CaretPosition(), 8);
    EXPECT_EQ(field->SelectionAnchorPosition(), 8);
}

TEST_F(ReInputFieldTest, ReturnEndsOrBreaksTheLineAndEscapeRestoresTheText) {
    std::string ended;
    field->onEndEdit.Add([&](const std::string& t) { ended = t; });
    EXPECT_FALSE(field->KeyPressed(Key(KeyEvent::Return)));
    field->SetLineType(InputField::LineType::MultiLineSubmit);
    EXPECT_FALSE(field->KeyPressed(Key(KeyEvent::KeypadEnter)));
    field->SetLineType(InputField::LineType::MultiLineNewline);
    Put("ab", 1);
    EXPECT_TRUE(field->KeyPressed(Key(KeyEvent::Return)));
    EXPECT_EQ(field->GetText(), "a\nb");

    // Typed by the player into the focused field: Escape gives back the text held at the start.
    field->SetLineType(InputField::LineType::SingleLine);
    field->SetText("start");
    Tap({300, 300});
    ASSERT_TRUE(field->IsFocused());
    input.TypeKey(Key(KeyEvent::End));  // the focus selected the whole text
    KeyEvent typed;
    typed.character = U'!';
    input.TypeKey(typed);
    rt.Frame();
    EXPECT_EQ(field->GetText(), "start!");
    input.TypeKey(Key(KeyEvent::Escape));
    rt.Frame();
    EXPECT_EQ(field->GetText(), "start");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, "start");
}
