#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/KeyEvent.h"
#include "engine/render/GlyphFace.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"
#include "support/UiEventFixture.h"

using namespace engine;

namespace {

class InputFieldTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        Log::SetConsoleEnabled(false);
        Image& box = MakeTarget("Field", {300, 300}, {200, 40});
        field = box.Owner().Add<InputField>();
        label = MakeStretched("Text", box.GetTransform()).Owner().Add<Text>();
        hint = MakeStretched("Placeholder", box.GetTransform()).Owner().Add<Text>();
        field->textComponent.Reset(label);
        field->placeholder.Reset(hint);
        field->onValueChanged.Add([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.Add([this](const std::string& t) { ends.push_back(t); });
    }
    // The runtime outlives the lists the listeners write to: a field still focused ends its edit
    // when the runtime takes it down.
    void TearDown() override {
        field->onValueChanged.RemoveAllListeners();
        field->onEndEdit.RemoveAllListeners();
        UiEventFixture::TearDown();
    }
    void Key(int code, bool shift = false) {
        KeyEvent e;
        e.keyCode = code;
        e.shift = shift;
        input.TypeKey(e);
    }
    void Command(const char* name) {
        KeyEvent e;
        e.commandName = name;
        input.TypeKey(e);
    }
    void Focus() {
        Tap({300, 300});
        ASSERT_TRUE(field->IsFocused());
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes, ends;
};

}  // namespace

TEST_F(InputFieldTest, AFocusedFieldTakesTheKeyboardQueueUntilReturn) {
    input.TypeText("lost");  // typed while nothing has the focus
    rt.Frame();
    Focus();
    EXPECT_TRUE(hint->Enabled());
    input.TypeText("abc");
    rt.Frame();
    EXPECT_EQ(field->GetText(), "abc");
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "abc"}));
    EXPECT_EQ(label->GetText(), "abc");
    EXPECT_FALSE(hint->Enabled());

    Key(KeyEvent::Backspace);
    Key(KeyEvent::LeftArrow);
    input.TypeText("X");
    rt.Frame();
    EXPECT_EQ(field->GetText(), "aXb");
    EXPECT_EQ(field->CaretPosition(), 2);
    Key(KeyEvent::Home);
    Key(KeyEvent::Delete);
    Key(KeyEvent::End);
    Key(KeyEvent::LeftArrow, true);  // selects the last character, which typing replaces
    input.TypeText("Y");
    rt.Frame();
    EXPECT_EQ(field->GetText(), "XY");

    Key(KeyEvent::Return);
    input.TypeText("z");  // after the end of the edit in the same frame: not read
    rt.Frame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"XY"}));
    input.TypeText("more");
    rt.Frame();
    EXPECT_EQ(field->GetText(), "XY");
}

// What each content type lets through of a typed text, and what the label shows.
TEST_F(InputFieldTest, ContentTypesValidateWhatIsTyped) {
    using CT = InputField::ContentType;
    struct Case {
        CT type;
        int limit;
        const char* typed;
        const char* text;
        const char* shown;
    } cases[] = {
        {CT::Standard, 0, "a b_c!", "a b_c!", "a b_c!"},
        {CT::Standard, 4, "abcdef", "abcd", "abcd"},
        {CT::IntegerNumber, 0, "-12a3.4-", "-1234", "-1234"},
        {CT::DecimalNumber, 0, "1.2.3", "1.23", "1.23"},
        {CT::Alphanumeric, 0, "a b_c1", "abc1", "abc1"},
        {CT::Name, 0, "john  smith", "John Smith", "John Smith"},
        {CT::EmailAddress, 0, "a@b@c..d", "a@bc.d", "a@bc.d"},
        {CT::Password, 0, "s3cret", "s3cret", "******"},
        {CT::Pin, 0, "12ab34", "1234", "****"},
    };
    for (const Case& c : cases) {
        field->SetTextWithoutNotify("");
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        Focus();
        input.TypeText(c.typed);
        rt.Frame();
        EXPECT_EQ(field->GetText(), c.text) << c.typed;
        EXPECT_EQ(label->GetText(), c.shown) << c.typed;
        field->DeactivateInputField();
        rt.Frames(20);
    }
}

TEST_F(InputFieldTest, EscapeRestoresReadOnlyRefusesAndTheCheckMayChangeACharacter) {
    field->SetText("old");
    Focus();
    input.TypeText("new");  // focus selected everything: typing replaces it
    Key(KeyEvent::Escape);
    rt.Frame();
    EXPECT_EQ(field->GetText(), "old");
    EXPECT_TRUE(field->WasCanceled());
    EXPECT_EQ(ends, (std::vector<std::string>{"old"}));

    rt.Frames(20);
    field->SetReadOnly(true);
    Focus();
    input.TypeText("x");
    Key(KeyEvent::Backspace);
    rt.Frame();
    EXPECT_EQ(field->GetText(), "old");
    field->SetReadOnly(false);

    field->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t {
        return c == U'!' ? 0 : (c >= U'a' && c <= U'z' ? c - 32 : c);
    };
    Key(KeyEvent::End);
    input.TypeText("ab!c");
    rt.Frame();
    EXPECT_EQ(field->GetText(), "oldABC");
}

// Limits count UTF-16 units: a character outside the basic plane takes two.
TEST_F(InputFieldTest, TheLimitCountsUtf16Units) {
    field->SetCharacterLimit(3);
    Focus();
    KeyEvent wide;
    wide.character = U'\U0001F600';
    input.TypeText("a");
    input.TypeKey(wide);
    input.TypeKey(wide);  // a third and fourth unit: refused
    rt.Frame();
    EXPECT_EQ(field->GetText(), "a\xF0\x9F\x98\x80");
    EXPECT_EQ(field->CaretPosition(), 3);
    field->SetText("abcdef");
    EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(InputFieldTest, CommandsUseTheClipboardButNeverCopyAPassword) {
    field->SetText("hello");
    Focus();
    Command("Copy");  // everything is selected on focus
    rt.Frame();
    EXPECT_EQ(input.clipboard, "hello");
    Key(KeyEvent::End);
    Command("Paste");
    rt.Frame();
    EXPECT_EQ(field->GetText(), "hellohello");
    Command("SelectAll");
    Command("Cut");
    rt.Frame();
    EXPECT_EQ(field->GetText(), "");

    field->SetContentType(InputField::ContentType::Password);
    input.clipboard = "kept";
    input.TypeText("pw");
    Command("SelectAll");
    Command("Copy");
    rt.Frame();
    EXPECT_EQ(input.clipboard, "kept");

    // The input method's composition shows at the caret without entering the text.
    field->SetContentType(InputField::ContentType::Standard);
    input.compositionString = "ni";
    rt.Frame();
    EXPECT_EQ(label->GetText(), "pwni");
    EXPECT_EQ(field->GetText(), "pw");
}

// A focused field draws its selection behind the selected characters and, with nothing selected,
// its caret at the caret's character, blinking at its rate by the game clock. The field lies at
// x 200..400 and rows 430..470 of the screen; its 20-pixel text "abc" from x 200, 10 a character.
TEST_F(InputFieldTest, TheCaretBlinksAndTheSelectionLiesBehindTheText) {
    std::string error;
    if (!GlyphFace::Shared(&error)) GTEST_SKIP() << error;
    label->SetFont(Font::Default());
    label->SetFontSize(20);
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->SetColor(Color::red);  // its glyphs' edges are of neither colour looked for
    field->SetText("abc");
    // The columns of the field where its pixels are of a colour.
    auto columnsOf = [](Color32 colour) {
        std::vector<int> columns;
        for (int x = 200; x < 400; ++x)
            for (int y = 430; y < 470; ++y) {
                const Color32 p = RenderSystem::Current().ScreenPixels()->GetPixel(x, y);
                if (std::abs(p.r - colour.r) <= 2 && std::abs(p.g - colour.g) <= 2 &&
                    std::abs(p.b - colour.b) <= 2) {
                    columns.push_back(x);
                    break;
                }
            }
        return columns;
    };
    // The selection colour over the white field, the caret colour as it is.
    const Color32 selected(190, 218, 255, 255), caret(50, 50, 50, 255);
    rt.Frame();
    EXPECT_TRUE(columnsOf(caret).empty()) << "not focused";

    Focus();  // selects everything
    std::vector<int> columns = columnsOf(selected);
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.front(), 200);
    EXPECT_EQ(columns.back(), 229);
    EXPECT_TRUE(columnsOf(caret).empty()) << "no caret over a selection";

    field->MoveTextEnd(false);
    rt.Frame();
    EXPECT_TRUE(columnsOf(selected).empty());
    EXPECT_EQ(columnsOf(caret), std::vector<int>{230});
    // Half of a blink period later (1 / 0.85 s) it is hidden, and shown again after the other half.
    rt.Frame(0.6f);
    EXPECT_TRUE(columnsOf(caret).empty());
    rt.Frame(0.6f);
    EXPECT_EQ(columnsOf(caret), std::vector<int>{230});
    field->DeactivateInputField();
    rt.Frame();
    EXPECT_TRUE(columnsOf(caret).empty());
}
