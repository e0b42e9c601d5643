/*
 * Edits a text held as UTF-16 units with a caret and a selection anchor, and draws both. Polled
 * key events pass through OnKeyEvent to ProcessEvent, which moves the positions or edits through
 * Insert and DeleteSelection; each edit ends in SetU16, the one place that writes the text, keeps
 * its UTF-8 copy in step, refreshes the label and notifies. OnLateUpdate compares the state with
 * the last one drawn and marks the caret graphic dirty, whose BuildMesh then reads the positions
 * back against the label's layout. Code that moves the caret along with an edit sets it before
 * calling SetU16, because handlers run inside that call.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/input/KeyEvent.h"
#include "engine/text/Utf.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"

namespace engine {
namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
// ASCII letters alone count, so the validations built on this refuse an accented letter.
bool IsLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
char32_t Upper(char32_t c) {
    return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c;
}
char32_t Lower(char32_t c) {
    return (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c;
}

// One unit for a character below 0x10000, else a surrogate pair. For 0x1F600: less 0x10000 leaves
// 0xF600, whose upper bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
std::u16string Units(char32_t ch) {
    if (ch < 0x10000) return std::u16string(1, static_cast<char16_t>(ch));
    ch -= 0x10000;
    return {static_cast<char16_t>(0xD800 + (ch >> 10)), static_cast<char16_t>(0xDC00 + (ch & 0x3FF))};
}

}  // namespace

void InputField::SetText(const std::string& text) {
    std::u16string t = Utf8ToUtf16(text);
    // What could not be typed cannot be set either.
    if (validation_ != CharacterValidation::None) {
        // Each character is checked against what has been accepted so far, as if typed at the end:
        // with Integer validation "1-2" becomes "12", the minus being refused at position 1.
        // onValidateInput is not asked here.
        std::u16string valid;
        for (char16_t c : t)
            if (char32_t v = Validate(valid, static_cast<int>(valid.size()), c)) valid += Units(v);
        t = std::move(valid);
    }
    // Cutting comes after validation, so refused characters do not use up the limit. A limit of 0
    // means none.
    if (characterLimit_ > 0 && static_cast<int>(t.size()) > characterLimit_)
        t.resize(static_cast<size_t>(characterLimit_));
    SetU16(std::move(t), true);
}

// Unlike SetText this runs no validation; the character limit still applies.
void InputField::SetTextWithoutNotify(const std::string& text) {
    std::u16string t = Utf8ToUtf16(text);
    if (characterLimit_ > 0 && static_cast<int>(t.size()) > characterLimit_)
        t.resize(static_cast<size_t>(characterLimit_));
    SetU16(std::move(t), false);
}

void InputField::SetU16(std::u16string text, bool notify) {
    // The same text ends the call here, with no label refresh and no event. Callers therefore edit
    // a copy: changing text16_ in place would look like no change.
    if (text == text16_) return;
    text16_ = std::move(text);
    text_ = Utf16ToUtf8(text16_);
    // Positions are clamped before the label is built and before the event, so a handler finds the
    // text, both positions and the label already in agreement.
    ClampPositions();
    ForceLabelUpdate();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    // A negative limit becomes 0, no limit. Lowering the limit below the current length cuts the
    // text at once and notifies: "abcdef" with 4 becomes "abcd".
    characterLimit_ = std::max(0, limit);
    if (characterLimit_ > 0 && static_cast<int>(text16_.size()) > characterLimit_)
        SetU16(text16_.substr(0, static_cast<size_t>(characterLimit_)), true);
}

// Applies a preset over the separate settings, so settings meant to differ from it must be made
// afterwards. Standard and Autocorrected leave the line type alone and Custom changes none of the
// three. Text already in the field is not validated again.
void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    switch (type) {
        case ContentType::Standard:
            inputType_ = InputType::Standard;
            validation_ = CharacterValidation::None;
            break;
        case ContentType::Autocorrected:
            inputType_ = InputType::AutoCorrect;
            validation_ = CharacterValidation::None;
            break;
        case ContentType::IntegerNumber:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Standard;
            validation_ = CharacterValidation::Integer;
            break;
        case ContentType::DecimalNumber:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Standard;
            validation_ = CharacterValidation::Decimal;
            break;
        case ContentType::Alphanumeric:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Standard;
            validation_ = CharacterValidation::Alphanumeric;
            break;
        case ContentType::Name:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Standard;
            validation_ = CharacterValidation::Name;
            break;
        case ContentType::EmailAddress:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Standard;
            validation_ = CharacterValidation::EmailAddress;
            break;
        case ContentType::Password:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Password;
            validation_ = CharacterValidation::None;
            break;
        case ContentType::Pin:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Password;
            validation_ = CharacterValidation::Integer;
            break;
        case ContentType::Custom:
            break;
    }
    // The input type decides whether the label is masked, so the label is rebuilt from the
    // unchanged text.
    ForceLabelUpdate();
}

void InputField::SetLineType(LineType type) {
    lineType_ = type;
    if (type != LineType::SingleLine && contentType_ != ContentType::Standard &&
        contentType_ != ContentType::Autocorrected)
        contentType_ = ContentType::Standard;
}

// Choosing one part by hand turns the content type to Custom, since the field may no longer match
// a preset.
void InputField::SetInputType(InputType type) {
    inputType_ = type;
    contentType_ = ContentType::Custom;
    ForceLabelUpdate();
}

void InputField::SetCharacterValidation(CharacterValidation v) {
    validation_ = v;
    contentType_ = ContentType::Custom;
}

// Keeps both positions in 0..size, where size means after the last unit. The erase, insert and
// substr calls on the text rely on this range.
void InputField::ClampPositions() {
    const int n = static_cast<int>(text16_.size());
    caret_ = std::clamp(caret_, 0, n);
    anchor_ = std::clamp(anchor_, 0, n);
}

// Moves both ends, so any selection is dropped. To select a range from code, set the caret first
// and the anchor second; the other order would lose the anchor.
void InputField::SetCaretPosition(int position) {
    caret_ = anchor_ = position;
    ClampPositions();
}

void InputField::SetSelectionAnchorPosition(int position) {
    anchor_ = position;
    ClampPositions();
}

std::string InputField::CompositionString() const {
    const InputSystem* input = InputSystem::CurrentOrNull();
    return focused_ && input ? input->compositionString : std::string();
}

// Judges one character by its neighbours at the insertion point and may return a different one, as
// Name does with case. The text passed in must already be without the selection being replaced.
char32_t InputField::Validate(const std::u16string& text, int pos, char32_t ch) const {
    const size_t at = static_cast<size_t>(std::clamp(pos, 0, static_cast<int>(text.size())));
    switch (validation_) {
        case CharacterValidation::None:
            return ch;
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal: {
            // Nothing goes before a leading minus.
            if (at == 0 && !text.empty() && text[0] == u'-') return 0;
            if (IsDigit(ch)) return ch;
            // Reaching this with a text that starts with a minus is impossible at position 0, so
            // there can be one minus at most, in front.
            if (ch == U'-' && at == 0) return ch;
            if (ch == U'.' && validation_ == CharacterValidation::Decimal &&
                text.find(u'.') == std::u16string::npos)
                return ch;
            return 0;
        }
        case CharacterValidation::Alphanumeric:
            return (IsLetter(ch) || IsDigit(ch)) ? ch : 0;
        case CharacterValidation::Name: {
            const char16_t prev = at > 0 ? text[at - 1] : u' ';
            const char16_t next = at < text.size() ? text[at] : u'\n';
            // Case follows the character before: typing "mary ann" gives "Mary Ann".
            if (IsLetter(ch)) return (prev == u' ') ? Upper(ch) : Lower(ch);
            if (ch == U'\'')
                return (prev != u' ' && prev != u'\'' && next != u'\'' &&
                        text.find(u'\'') == std::u16string::npos)
                           ? ch
                           : 0;
            // No space at the start, beside another space or beside an apostrophe. Both neighbours
            // are checked because the caret may stand in the middle of the text.
            if (ch == U' ')
                return (at > 0 && prev != u' ' && prev != u'\'' && next != u' ' && next != u'\'') ? ch : 0;
            return 0;
        }
        // Filters single characters and does not judge the address as a whole: one @ at most and
        // no two dots side by side, yet "a@" passes.
        case CharacterValidation::EmailAddress: {
            if (IsLetter(ch) || IsDigit(ch)) return ch;
            if (ch == U'@') return text.find(u'@') == std::u16string::npos ? ch : 0;
            static const std::u32string kSymbols = U"!#$%&'*+-/=?^_`{|}~";
            if (kSymbols.find(ch) != std::u32string::npos) return ch;
            if (ch == U'.') {
                const char16_t prev = at > 0 ? text[at - 1] : u' ';
                const char16_t next = at < text.size() ? text[at] : u'\n';
                return (prev != u'.' && next != u'.') ? ch : 0;
            }
            return 0;
        }
    }
    return ch;
}

void InputField::DeleteSelection() {
    if (!HasSelection()) return;
    const int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    std::u16string t = text16_;
    t.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    // The selection collapses to its left end whichever way it was made: "hello" with anchor 1 and
    // caret 4 becomes "ho" with the caret at 1.
    caret_ = anchor_ = from;
    SetU16(std::move(t), true);
}

// Works on a copy without the selection and commits at the end, so a refused character leaves the
// text, the caret and the selection as they were.
void InputField::Insert(char32_t ch) {
    if (readOnly_) return;
    if (!MultiLine() && (ch == U'\n' || ch == U'\r')) return;
    if (ch == U'\r') ch = U'\n';
    // Delete, Escape and the other control characters are not text; newline and tab are let
    // through to validation.
    if (ch == 0x7F || ch == 0x1B || (ch < 0x20 && ch != U'\n' && ch != U'\t')) return;
    // The selection goes first: the check sees the text the character joins.
    std::u16string rest = text16_;
    const int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    rest.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    char32_t v = Validate(rest, from, ch);
    // The hook is asked about characters the validation let through, after any change of case.
    // What it returns is inserted without being validated again.
    if (v && onValidateInput) v = onValidateInput(Utf16ToUtf8(rest), from, v);
    if (!v) return;
    const std::u16string units = Units(v);
    // Counted after the selection is removed: with a limit of 5, typing over two selected
    // characters of "hello" gives 3 + 1 = 4 and fits. A surrogate pair counts as two and is
    // refused whole if it does not fit.
    if (characterLimit_ > 0 && static_cast<int>(rest.size() + units.size()) > characterLimit_) return;
    rest.insert(static_cast<size_t>(from), units);
    caret_ = anchor_ = from + static_cast<int>(units.size());
    SetU16(std::move(rest), true);
    // SetU16 returns early when the result equals the old text, as when "a" is typed over a
    // selected "a". The caret has still moved, and the label places the composition string by it.
    ForceLabelUpdate();
}

// Each unit takes the full path of Insert, so "abc" can fire onValueChanged three times. The first
// accepted unit replaces the selection; if none is accepted the selection stays.
void InputField::Append(const std::string& input) {
    if (readOnly_) return;
    for (char16_t c : Utf8ToUtf16(input))
        Insert(c);
}

// The caret goes to the end and the anchor to the start, so a following shift and left arrow
// shrinks the selection from its end.
void InputField::SelectAll() {
    anchor_ = 0;
    caret_ = static_cast<int>(text16_.size());
}

// With shift the anchor stays behind, which extends or shrinks the selection.
void InputField::MoveTextStart(bool shift) {
    caret_ = 0;
    if (!shift) anchor_ = caret_;
}

void InputField::MoveTextEnd(bool shift) {
    caret_ = static_cast<int>(text16_.size());
    if (!shift) anchor_ = caret_;
}

// Tries commands first, then key codes, then the typed character. True means consumed, even if the
// key changed nothing, such as a backspace in a read-only field or a character Insert refuses.
bool InputField::ProcessEvent(const KeyEvent& e) {
    InputSystem* input = InputSystem::CurrentOrNull();
    const bool ctrl = e.control || e.command;
    std::string command = e.commandName;
    // A command name in the event wins over the shortcut keys. Control with any other key leaves
    // the command empty and falls through to the key codes below.
    if (command.empty() && ctrl) {
        if (e.keyCode == 'a') command = "SelectAll";
        if (e.keyCode == 'c') command = "Copy";
        if (e.keyCode == 'v') command = "Paste";
        if (e.keyCode == 'x') command = "Cut";
    }
    if (!command.empty()) {
        const int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
        // A password is never copied out.
        const bool secret = inputType_ == InputType::Password;
        if (command == "SelectAll") {
            SelectAll();
        } else if (command == "Copy") {
            if (input && !secret)
                input->clipboard =
                    Utf16ToUtf8(text16_.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
        } else if (command == "Cut") {
            if (input && !secret)
                input->clipboard =
                    Utf16ToUtf8(text16_.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
            // A cut in a password field removes the selection but leaves the clipboard as it was.
            if (!readOnly_) DeleteSelection();
        } else if (command == "Paste") {
            if (input) Append(input->clipboard);
        } else {
            return false;
        }
        return true;
    }
    const int n = static_cast<int>(text16_.size());
    switch (e.keyCode) {
        case KeyEvent::Backspace:
            if (readOnly_) return true;
            if (HasSelection()) {
                DeleteSelection();
            } else if (caret_ > 0) {
                std::u16string t = text16_;
                t.erase(static_cast<size_t>(caret_ - 1), 1);
                caret_ = anchor_ = caret_ - 1;
                SetU16(std::move(t), true);
            }
            return true;
        case KeyEvent::Delete:
            if (readOnly_) return true;
            if (HasSelection()) {
                DeleteSelection();
            } else if (caret_ < n) {
                std::u16string t = text16_;
                t.erase(static_cast<size_t>(caret_), 1);
                SetU16(std::move(t), true);
            }
            return true;
        case KeyEvent::LeftArrow:
            // Without shift a selection collapses to its left end rather than moving a step: caret
            // 4 and anchor 1 give 1. With shift the caret alone moves.
            if (!e.shift && HasSelection())
                caret_ = std::min(caret_, anchor_);
            else
                caret_ = std::max(0, caret_ - 1);
            if (!e.shift) anchor_ = caret_;
            return true;
        case KeyEvent::RightArrow:
            if (!e.shift && HasSelection())
                caret_ = std::max(caret_, anchor_);
            else
                caret_ = std::min(n, caret_ + 1);
            if (!e.shift) anchor_ = caret_;
            return true;
        case KeyEvent::Home:
            MoveTextStart(e.shift);
            return true;
        case KeyEvent::End:
            MoveTextEnd(e.shift);
            return true;
        case KeyEvent::Return:
        case KeyEvent::KeypadEnter:
            // Single-line and multi-line submit fields both end the edit here; a newline is
            // inserted for MultiLineNewline alone.
            if (lineType_ != LineType::MultiLineNewline) {
                EndEdit();
                return true;
            }
            Insert(U'\n');
            return true;
        case KeyEvent::Escape:
            CancelEdit();
            return true;
        default:
            break;
    }
    // Return can also arrive as a character without its key code. It must be caught before Insert,
    // which would accept a newline in a multi-line submit field.
    if (e.character == U'\n' || e.character == U'\r') {
        if (lineType_ != LineType::MultiLineNewline) {
            EndEdit();
            return true;
        }
    }
    if (e.character != 0) {
        Insert(e.character);
        return true;
    }
    return false;
}

void InputCaret::BuildMesh(VertexList& vertices) {
    // Clearing comes before the early returns, so losing focus or the hidden half of a blink
    // leaves an empty mesh.
    vertices.Clear();
    InputField* f = field.Get();
    Text* text = f ? f->textComponent.Get() : nullptr;
    if (!f || !text || !f->IsFocused() || !text->GetFont()) return;
    const bool selecting = f->CaretPosition() != f->SelectionAnchorPosition();
    if (!selecting && !f->CaretShown()) return;
    // The layout's pixels into this graphic's space, through the text's.
    const Vector2 offset = text->LayOut();
    // Layout pixels are scaled first and the offset, already in the text's units, is added after:
    // x 30 at 2 pixels per unit with an offset of 5 gives 20.
    const float unitsPerPixel = 1.0f / text->PixelsPerUnit();
    const Matrix4x4 textToHere =
        GetTransform().WorldToLocalMatrix() * text->GetTransform().LocalToWorldMatrix();
    auto corner = [&](float x, float y) {
        return textToHere.MultiplyPoint3x4(
            Vector3(x * unitsPerPixel + offset.x, y * unitsPerPixel + offset.y, 0));
    };
    const TextGenerator& layout = text->CachedTextGenerator();
    const std::vector<TextCharInfo>& chars = layout.Characters();
    const std::vector<TextLineInfo>& lines = layout.Lines();
    if (chars.empty()) return;
    // Positions in the field index the layout's characters directly; clamping to the last entry
    // covers a position beyond what was laid out.
    const int last = int(chars.size()) - 1;
    const float fallbackHeight = 1.2f * float(text->FontSize()) * text->PixelsPerUnit();
    // The line a character is on: its top and height in pixels.
    auto lineOf = [&](int i, float& top, float& height) {
        top = chars[size_t(i)].cursorPos.y, height = fallbackHeight;
        for (const TextLineInfo& line : lines)
            if (line.startCharIdx <= i) top = line.topY, height = line.height;
    };
    auto box = [&](float x0, float x1, float top, float height, Color colour) {
        const Color32 c(colour);
        UiVertex quad[4];
        // Y grows upwards, so the bottom is top minus height. The corners run bottom left, top
        // left, top right, bottom right.
        const float xs[4] = {x0, x0, x1, x1}, ys[4] = {top - height, top, top, top - height};
        for (int k = 0; k < 4; ++k) {
            quad[k] = UiVertex::Simple();
            quad[k].position = corner(xs[k], ys[k]);
            quad[k].color = c;
        }
        vertices.AddQuad(quad);
    };
    if (!selecting) {
        const int at = std::clamp(f->CaretPosition(), 0, last);
        float top = 0, height = 0;
        lineOf(at, top, height);
        const float x = chars[size_t(at)].cursorPos.x;
        box(x, x + float(std::max(f->caretWidth, 1)), top, height, f->caretColor);
        return;
    }
    // One box a line, over the selected characters' advances.
    const int from = std::clamp(std::min(f->CaretPosition(), f->SelectionAnchorPosition()), 0, last);
    const int to = std::clamp(std::max(f->CaretPosition(), f->SelectionAnchorPosition()), 0, last);
    float runTop = 0, runHeight = 0, x0 = 0, x1 = 0;
    bool open = false;
    // The character at the right end is excluded. Neighbours with the same top share a box and a
    // new top closes it: selecting 3 to 8 with a line starting at 6 gives one box over 3 to 5 and
    // one over 6 and 7.
    for (int i = from; i < to; ++i) {
        float top = 0, height = 0;
        lineOf(i, top, height);
        const TextCharInfo& c = chars[size_t(i)];
        if (open && top != runTop) {
            box(x0, x1, runTop, runHeight, f->selectionColor);
            open = false;
        }
        if (!open) runTop = top, runHeight = height, x0 = c.cursorPos.x, open = true;
        x1 = c.cursorPos.x + c.charWidth;
    }
    // The loop closes a box when the next line begins, so the last one is still open here.
    if (open) box(x0, x1, runTop, runHeight, f->selectionColor);
}

bool InputField::CaretShown() const {
    if (!focused_ || HasSelection()) return false;
    // Written as a negated test so that a NaN rate also keeps the caret shown, and the division
    // below never sees zero.
    if (!(caretBlinkRate > 0)) return true;
    const float period = 1.0f / caretBlinkRate;
    const float t = std::max(Clock::UnscaledNow() - blinkStart_, 0.0f);
    // With a rate of 2 the period is 0.5 s: after 0.6 s the remainder 0.1 is under 0.25 and the
    // caret shows, after 0.8 s the remainder 0.3 hides it.
    return std::fmod(t, period) < 0.5f * period;
}

// Runs on every late update while focused, but creates the object once; without a text component
// it returns and is tried again the next frame.
void InputField::MakeCaret() {
    Text* text = textComponent.Get();
    if (caretGraphic_ || !text) return;
    // Behind the text, under the same parent, so the selection lies under the characters.
    SceneObject* object = SceneObject::Create(GetName() + " Input Caret");
    auto* rect = object->Add<RectTransform>();
    Transform& textTransform = text->GetTransform();
    rect->SetParent(textTransform.Parent(), false);
    rect->SetSiblingIndex(textTransform.SiblingIndex());
    object->SetLayer(text->Owner().Layer());
    InputCaret* caret = object->Add<InputCaret>();
    // BuildMesh finds the field through this handle and draws nothing while it is empty.
    caret->field.Reset(this);
    caret->raycastTarget = false;
    caretGraphic_.Reset(caret);
}

void InputField::OnLateUpdate() {
    if (!focused_ && !caretGraphic_) return;
    // A snapshot of what the caret graphic depends on. The shown flag is left false and out of the
    // comparison below, or each blink would restart the blink and the caret would never hide.
    Drawn now{focused_, false, caret_, anchor_, focused_ ? text16_ : std::u16string()};
    // The caret shows from the focus and from each move or edit.
    if (focused_ && !(now.focused == drawn_.focused && now.caret == drawn_.caret &&
                      now.anchor == drawn_.anchor && now.text == drawn_.text))
        blinkStart_ = Clock::UnscaledNow();
    // Read after the blink start may have been reset, so a move or edit shows the caret in this
    // same frame.
    now.shown = CaretShown();
    if (focused_) MakeCaret();
    // A blink changes the shown flag alone, which is enough to differ, so the mesh is rebuilt when
    // the caret appears or disappears and not on every frame. Losing focus differs too, which
    // clears the last drawing.
    if (now == drawn_) return;
    drawn_ = std::move(now);
    if (InputCaret* caret = caretGraphic_.Get()) caret->MarkVerticesDirty();
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    if (EventSystem* es = EventSystem::Current();
        es && es->CurrentSelectedGameObject() != &Owner() && !es->AlreadySelecting())
        es->SetSelectedGameObject(&Owner());
    // Tested after the selection above, because selecting this object can come back here through
    // OnSelect and take the focus already.
    if (focused_) return;
    focused_ = true;
    canceled_ = false;
    // Kept for CancelEdit. The cancel flag is cleared here and not when an edit ends, so
    // WasCanceled stays readable until the next focus.
    originalText_ = text16_;
    // Focus selects everything, so typing replaces it.
    SelectAll();
    ForceLabelUpdate();
}

// The early return lets EndEdit, OnDeselect and OnDisable all lead here while onEndEdit fires once
// for each focus.
void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    anchor_ = caret_;
    // Must follow the change of focus: CompositionString is then empty and drops out of the label.
    ForceLabelUpdate();
    onEndEdit.Invoke(text_);
}

void InputField::EndEdit() {
    DeactivateInputField();
}

void InputField::CancelEdit() {
    // Set before the text is restored, so handlers of both onValueChanged and onEndEdit can tell a
    // cancel from a normal end. onEndEdit receives the restored text.
    canceled_ = true;
    SetU16(originalText_, true);
    EndEdit();
}

void InputField::ForceLabelUpdate() {
    Text* label = textComponent.Get();
    std::u16string shown = text16_;
    // One mask character for each UTF-16 unit keeps the label as long as the text, so caret
    // positions fit both.
    if (inputType_ == InputType::Password)
        shown = std::u16string(text16_.size(), static_cast<char16_t>(asteriskChar));
    // The composition is put into the label's copy alone: "abcd" with the caret at 2 and "x" being
    // composed shows "abxcd" while the text stays "abcd". It also hides the placeholder of an
    // empty field.
    const std::string composition = CompositionString();
    if (!composition.empty())
        shown.insert(static_cast<size_t>(std::clamp(caret_, 0, static_cast<int>(shown.size()))),
                     Utf8ToUtf16(composition));
    if (label) label->SetText(Utf16ToUtf8(shown));
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text16_.empty() && composition.empty());
}

void InputField::OnUpdateSelected(BaseEventData& data) {
    if (!focused_) return;
    InputSystem* input = InputSystem::CurrentOrNull();
    if (!input) return;
    KeyEvent e;
    // Focus is tested before each poll, so once Return or Escape ends the edit the remaining
    // events stay in the queue.
    while (focused_ && input->PollKeyEvent(e))
        OnKeyEvent(e);
    // The composition string can change without a key event, so the label is refreshed even when
    // the queue was empty.
    ForceLabelUpdate();
    data.Use();
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    if (!focused_) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& data) {
    Selectable::OnSelect(data);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& data) {
    // The edit ends, with its onEndEdit, before the base class handles the loss of selection;
    // OnDisable keeps the same order.
    DeactivateInputField();
    Selectable::OnDeselect(data);
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine
