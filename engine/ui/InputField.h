#pragma once
#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

struct KeyEvent;
class InputField;
class Text;

// What a focused input field draws behind its text, on an object of its own the field makes
// before its text component: a box in the selection colour behind each line of the selected
// characters, or, with nothing selected and while the blink shows it, the caret: caretWidth
// pixels wide, as tall as its line, in the caret colour, at the caret's character. Nothing while
// the field is not focused.
class InputCaret : public Graphic {
  public:
    Handle<InputField> field;

  protected:
    void BuildMesh(VertexList& vertices) override;
};

// A one-line or multi-line text field. Positions (caret, selection anchor, character limit)
// count UTF-16 code units. While focused it reads the input's keyboard queue every frame (its
// update-selected handler): typed characters are validated (content type, then onValidateInput,
// which may change or refuse a character by returning 0) and inserted at the caret over the
// selection, up to the character limit; backspace, delete, the arrows, home and end edit and
// move; the commands "SelectAll", "Copy", "Cut" and "Paste" use the input's clipboard; Return
// ends a single-line edit (and submits), Escape ends it restoring the text it began with. Every
// change of the text fires onValueChanged(text); the end of an edit fires onEndEdit(text).
// A read-only field takes no edits. A password shows one asteriskChar per character.
class InputField : public Selectable,
                   public UpdateSelectedHandler,
                   public PointerClickHandler,
                   public SubmitHandler {
  public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    enum class CharacterValidation {
        None = 0,
        Integer = 1,
        Decimal = 2,
        Alphanumeric = 3,
        Name = 4,
        EmailAddress = 5
    };
    enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };

    using OnChangeEvent = Event<std::string>;
    using SubmitEvent = Event<std::string>;
    // (text so far, insertion position, added character) -> the character to insert, 0 for none.
    using OnValidateInput = std::function<char32_t(const std::string&, int, char32_t)>;

    OnChangeEvent onValueChanged;
    SubmitEvent onEndEdit;
    OnValidateInput onValidateInput;

    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    char32_t asteriskChar = U'*';
    // Blinks a second of the unscaled game clock: shown in the first half of each blink,
    // from the focus and from every move of the caret or change of the text; 0 keeps it shown.
    float caretBlinkRate = 0.85f;
    int caretWidth = 1;  // pixels of the screen
    Color caretColor{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
    Color selectionColor{168.0f / 255.0f, 206.0f / 255.0f, 1.0f, 192.0f / 255.0f};

    const std::string& GetText() const { return text_; }
    // Cut to the character limit and validated when the content type asks; fires onValueChanged on
    // a change.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return contentType_; }
    // Sets the line type, input type and validation that go with it.
    void SetContentType(ContentType type);
    LineType GetLineType() const { return lineType_; }
    void SetLineType(LineType type);
    InputType GetInputType() const { return inputType_; }
    void SetInputType(InputType type);
    CharacterValidation GetCharacterValidation() const { return validation_; }
    void SetCharacterValidation(CharacterValidation v);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }
    bool MultiLine() const { return lineType_ != LineType::SingleLine; }

    int CaretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    int SelectionAnchorPosition() const { return anchor_; }
    void SetSelectionAnchorPosition(int position);
    bool IsFocused() const { return focused_; }
    bool WasCanceled() const { return canceled_; }
    // The input method's composition string while focused (shown after the caret, not in the text).
    std::string CompositionString() const;

    // Focus: the next frame's keyboard queue is read by this field (it becomes the selection).
    void ActivateInputField();
    void DeactivateInputField();
    // Applies one key event as a focused field would; whether it was consumed.
    virtual bool ProcessEvent(const KeyEvent& e);
    // Inserts a string at the caret as typed characters.
    void Append(const std::string& input);
    void SelectAll();
    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);
    // What the text component shows: the text (asterisks for a password), or the placeholder when
    // the text is empty.
    void ForceLabelUpdate();
    // Validates one character against the validation for insertion at pos; 0 when refused.
    char32_t Validate(const std::u16string& text, int pos, char32_t ch) const;

    // Called for each key event of the queue while focused; the default is ProcessEvent.
    virtual void OnKeyEvent(const KeyEvent& e) { ProcessEvent(e); }

    void OnUpdateSelected(BaseEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnDisable() override;
    // Keeps what the caret graphic draws up to date: the blink, the caret and the selection.
    void OnLateUpdate() override;

    // Whether the caret shows now: focused, nothing selected, in the shown half of its blink.
    bool CaretShown() const;
    // The graphic the caret and selection are drawn with (none before the first focus).
    InputCaret* Caret() const { return caretGraphic_.Get(); }

  protected:
    // The editing steps a field with a key handler of its own builds on. Text16 is the text in
    // UTF-16 units; SetU16 replaces it (clamping the positions, telling onValueChanged when asked
    // and it changed); Insert validates and inserts one character at the caret over the selection;
    // CancelEdit puts back the text the edit began with and ends the edit.
    const std::u16string& Text16() const { return text16_; }
    void SetU16(std::u16string text, bool notify);
    void Insert(char32_t ch);
    void DeleteSelection();
    bool HasSelection() const { return caret_ != anchor_; }
    void EndEdit();
    void CancelEdit();

  private:
    void ClampPositions();

    std::string text_;
    std::u16string text16_;
    std::u16string originalText_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    InputType inputType_ = InputType::Standard;
    CharacterValidation validation_ = CharacterValidation::None;
    bool readOnly_ = false;
    int caret_ = 0;
    int anchor_ = 0;
    bool focused_ = false;
    bool wantFocus_ = false;
    bool canceled_ = false;
    // The caret's graphic and what it last drew from.
    void MakeCaret();
    Handle<InputCaret> caretGraphic_;
    float blinkStart_ = 0;
    struct Drawn {
        bool focused = false, shown = false;
        int caret = 0, anchor = 0;
        std::u16string text;
        bool operator==(const Drawn&) const = default;
    } drawn_;
};

}  // namespace engine
