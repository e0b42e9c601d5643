/*
 * Turns key events into edits of a text field. OnKeyEvent passes keys to KeyPressed, which
 * deletes, uses the clipboard, moves the caret or inserts a character, and a false result ends the
 * edit. Positions are indices into the UTF-16 text, and the selection is the range between caret
 * and anchor, empty when they are equal. The deleting methods share RemoveRange and the arrow keys
 * share MoveTo.
 */
#include "ui/widgets/input/ReInputField.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/input/KeyEvent.h"
#include "engine/text/Utf.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"

using engine::KeyEvent;

namespace {
// A character above 0xFFFF takes two UTF-16 units, a high half followed by a low half; deleting
// just one would leave broken text.
bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
}  // namespace

// Where control with an arrow key stops. Line breaks and tabs are not in the set, so they count as
// part of a word.
const std::u16string& ReInputField::WordSeparators() {
    static const std::u16string separators = u" .,";
    return separators;
}

void ReInputField::OnKeyEvent(const KeyEvent& e) {
    // An event that carries a command name ends here, whether or not the command is known, and is
    // not read as a key.
    if (!e.commandName.empty()) {
        if (e.commandName == "SelectAll") SelectAll();
        return;
    }
    if (!KeyPressed(e)) EndEdit();
}

bool ReInputField::KeyPressed(const KeyEvent& e) {
    // The letter shortcuts need control alone. With shift or alt added they leave the switch and
    // are treated as ordinary characters below.
    const bool controlOnly = e.control && !e.shift && !e.alt;
    switch (e.keyCode) {
        case KeyEvent::Backspace:
            DeleteBackward();
            return true;
        case KeyEvent::Delete:
            DeleteForward();
            return true;
        case KeyEvent::Home:
            MoveTextStart(e.shift);
            return true;
        case KeyEvent::End:
            MoveTextEnd(e.shift);
            return true;
        case 'a':
            if (!controlOnly) break;
            SelectAll();
            return true;
        case 'c':
            if (!controlOnly) break;
            Copy();
            return true;
        case 'v':
            if (!controlOnly) break;
            if (const engine::InputSystem* input = engine::InputSystem::CurrentOrNull())
                Append(input->clipboard);
            return true;
        case 'x':
            if (!controlOnly) break;
            Cut();
            return true;
        case KeyEvent::LeftArrow:
            MoveLeft(e.shift, e.control);
            return true;
        case KeyEvent::RightArrow:
            MoveRight(e.shift, e.control);
            return true;
        case KeyEvent::UpArrow:
            MoveUp(e.shift);
            return true;
        case KeyEvent::DownArrow:
            MoveDown(e.shift);
            return true;
        case KeyEvent::Return:
        case KeyEvent::KeypadEnter:
            // False makes OnKeyEvent end the edit, so Return breaks the line in just this one line
            // type.
            if (GetLineType() != LineType::MultiLineNewline) return false;
            Insert(U'\n');
            return true;
        case KeyEvent::Escape:
            // Returns true although editing is over, so that OnKeyEvent does not call EndEdit as
            // well.
            CancelEdit();
            return true;
        default:
            break;
    }
    char32_t c = e.character;
    if (!MultiLine()) {
        // Swallowed but reported as handled, so these characters do not end the edit.
        if (c == U'\t' || c == U'\n' || c == U'\r') return true;
        if (c == 3) c = U'\n';
    } else if (c == U'\r' || c == 3) {
        c = U'\n';
    }
    if (c != 0 && IsValid(c)) {
        Insert(c);
    } else if (c == 0 && !CompositionString().empty()) {
        // No character was typed, but an input method is composing text, and the label must be
        // redrawn to show it.
        ForceLabelUpdate();
    }
    return true;
}

bool ReInputField::IsValid(char32_t c) const {
    if (c == U'\t' || c == U'\n') return true;
    if (c == 0x7F) return false;
    const engine::Text* label = textComponent.Get();
    const std::shared_ptr<engine::Font>& font = label ? label->GetFont() : nullptr;
    // Without a label there is nothing to draw with: every character passes to the field's own checks.
    if (!font) return true;
    // HasCharacter takes one UTF-16 unit, so the font is asked for the high half: U+1F600 gives
    // 0xD83D.
    if (c > 0xFFFF) return font->HasCharacter(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
    return font->HasCharacter(static_cast<char16_t>(c));
}

// --- deleting -----------------------------------------------------------------------------------

void ReInputField::RemoveRange(int from, int to) {
    std::u16string t = Text16();
    t.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    // Caret and anchor move first, so neither lies past the end of the shortened text while SetU16
    // runs. They are set again afterwards so that both end at the cut whatever SetU16 did to them.
    SetCaretPosition(from);
    SetSelectionAnchorPosition(from);
    SetU16(std::move(t), true);
    SetCaretPosition(from);
    SetSelectionAnchorPosition(from);
    ForceLabelUpdate();
}

// Returns true when there was a selection to remove, which tells the delete methods that their
// work is done. The caret may lie on either side of the anchor, hence min and max.
bool ReInputField::RemoveSelection() {
    const int focus = CaretPosition(), anchor = SelectionAnchorPosition();
    if (focus == anchor) return false;
    RemoveRange(std::min(focus, anchor), std::max(focus, anchor));
    return true;
}

void ReInputField::DeleteBackward() {
    if (ReadOnly() || RemoveSelection()) return;
    const std::u16string& t = Text16();
    const int p = CaretPosition();
    if (p <= 0) return;
    const int n = static_cast<int>(t.size());
    // Reads outside the text give 0, so the searches around the caret need no bounds checks of
    // their own.
    auto at = [&](int i) { return i >= 0 && i < n ? t[static_cast<size_t>(i)] : u'\0'; };
    int from = p - 1, to = p;
    // Bracketed tags are deleted whole: in "hi[smile]" with the caret at 9, the search stops at 2
    // and "hi" remains. Without an opening bracket just the closing one goes.
    if (at(p - 1) == u']') {
        // A closing bracket takes back to the nearest opening one, however far.
        for (int q = p - 2; q >= 0; --q)
            if (at(q) == u'[') {
                from = q;
                break;
            }
    } else {
        // The caret may stand inside a short tag. r counts the units from the caret to a closing
        // bracket, j those back to an opening one, each looking at three units.
        int r = -1, j = -1;
        for (int k = 0; k < 3 && r < 0; ++k)
            if (at(p + k) == u']') r = k;
        for (int k = 0; k < 3 && j < 0; ++k)
            if (at(p - 1 - k) == u'[') j = k;
        // In "a[12]" with the caret at 3, r and j are both 1 and the range 1 to 5 removes the tag.
        // The span is r + j + 2 units, so barring 2 and 2 limits it to five.
        if (r >= 0 && j >= 0 && !(r == 2 && j == 2)) {
            from = p - 1 - j;
            to = p + r + 1;
        } else if (IsLow(at(p - 1)) && IsHigh(at(p - 2))) {
            from = p - 2;  // both halves of a pair
        }
    }
    RemoveRange(from, to);
}

void ReInputField::DeleteForward() {
    if (ReadOnly() || RemoveSelection()) return;
    const std::u16string& t = Text16();
    const int focus = CaretPosition();
    const int n = static_cast<int>(t.size());
    if (focus >= n) return;
    // A surrogate pair goes as one; brackets get no special treatment in this direction.
    const bool pair =
        focus + 1 < n && IsHigh(t[static_cast<size_t>(focus)]) && IsLow(t[static_cast<size_t>(focus + 1)]);
    RemoveRange(focus, focus + (pair ? 2 : 1));
}

void ReInputField::Copy() {
    engine::InputSystem* input = engine::InputSystem::CurrentOrNull();
    if (!input) return;
    const int from = std::min(CaretPosition(), SelectionAnchorPosition());
    const int to = std::max(CaretPosition(), SelectionAnchorPosition());
    // A password never leaves the field; nothing selected copies nothing.
    if (GetInputType() == InputType::Password || from == to) {
        // The old clipboard content is lost here, not kept.
        input->clipboard.clear();
        return;
    }
    input->clipboard =
        engine::Utf16ToUtf8(Text16().substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

void ReInputField::Cut() {
    // Copying comes first because it needs the selection that is removed next; a read-only field
    // stops after the copy.
    Copy();
    if (ReadOnly() || RemoveSelection()) return;
    onValueChanged.Invoke(GetText());
    ForceLabelUpdate();
}

// --- moving -------------------------------------------------------------------------------------

void ReInputField::MoveTo(int target, bool shift) {
    // Setting the caret moves the anchor with it: with shift the anchor goes back where it was, so
    // the selection grows from it.
    const int anchor = SelectionAnchorPosition();
    SetCaretPosition(target);
    if (shift) SetSelectionAnchorPosition(anchor);
}

void ReInputField::MoveLeft(bool shift, bool control) {
    const int focus = CaretPosition(), anchor = SelectionAnchorPosition();
    // Without shift, a selection collapses to its left end and the caret goes no further, even
    // with control held.
    if (focus != anchor && !shift) {
        MoveTo(std::min(focus, anchor), false);
        return;
    }
    int target = focus - 1;
    if (control) {
        target = 0;
        const std::u16string& t = Text16();
        // Starts two units back to skip a separator right before the caret. In "one two", the
        // caret goes from 7 to 4 and from 4 to 0.
        for (int i = std::min(focus - 2, static_cast<int>(t.size()) - 1); i >= 0; --i)
            if (WordSeparators().find(t[static_cast<size_t>(i)]) != std::u16string::npos) {
                target = i + 1;
                break;
            }
    }
    MoveTo(std::max(target, 0), shift);
}

void ReInputField::MoveRight(bool shift, bool control) {
    const int focus = CaretPosition(), anchor = SelectionAnchorPosition();
    if (focus != anchor && !shift) {
        MoveTo(std::max(focus, anchor), false);
        return;
    }
    const std::u16string& t = Text16();
    const int n = static_cast<int>(t.size());
    int target = focus + 1;
    if (control) {
        target = n;
        // Stops just after the next separator: in "one two", the caret goes from 0 to 4, and from
        // there to the end at 7.
        for (int i = focus + 1; i < n; ++i)
            if (WordSeparators().find(t[static_cast<size_t>(i)]) != std::u16string::npos) {
                target = i + 1;
                break;
            }
    }
    MoveTo(std::min(target, n), shift);
}

engine::TextGenerator* ReInputField::Layout() {
    engine::Text* label = textComponent.Get();
    if (!label) return nullptr;
    // The label must show the current text before it is laid out, or the line starts would belong
    // to older text.
    ForceLabelUpdate();
    const engine::RectTransform* rect = label->GetRectTransform();
    const engine::Vector2 extents = rect ? rect->LocalRect().size() : engine::Vector2::zero;
    engine::TextGenerator& generator = label->CachedTextGenerator();
    generator.Populate(label->GetText(), label->GetGenerationSettings(extents));
    // The generator belongs to the label, so callers only borrow it; null means there is no label.
    return &generator;
}

void ReInputField::MoveUp(bool shift) {
    int focus = CaretPosition();
    const int anchor = SelectionAnchorPosition();
    // Unlike MoveLeft, this does not stop after collapsing the selection: the move goes on from
    // its upper end.
    if (focus != anchor && !shift) {
        focus = std::min(focus, anchor);
        MoveTo(focus, false);
    }
    engine::TextGenerator* layout = MultiLine() ? Layout() : nullptr;
    if (!layout || layout->LineCount() == 0 || focus > layout->CharacterCount() - 1) {
        MoveTo(0, shift);
        return;
    }
    const auto& lines = layout->Lines();
    const auto& chars = layout->Characters();
    size_t line = 0;
    while (line + 1 < lines.size() && lines[line + 1].startCharIdx <= focus)
        ++line;
    if (line == 0) {
        MoveTo(0, shift);
        return;
    }
    const float x = chars[static_cast<size_t>(focus)].cursorPos.x;
    // The last position of the line above, used when the caret is further right than that line's
    // characters. With starts 0 and 6 it is 5.
    const int end = lines[line].startCharIdx - 1;
    int target = end;
    for (int i = lines[line - 1].startCharIdx; i < end; ++i)
        if (chars[static_cast<size_t>(i)].cursorPos.x >= x) {
            target = i;
            break;
        }
    MoveTo(target, shift);
}

void ReInputField::MoveDown(bool shift) {
    int focus = CaretPosition();
    const int anchor = SelectionAnchorPosition();
    // Mirrors MoveUp: a selection collapses to its lower end and the move continues from there.
    if (focus != anchor && !shift) {
        focus = std::max(focus, anchor);
        MoveTo(focus, false);
    }
    const int n = static_cast<int>(Text16().size());
    engine::TextGenerator* layout = MultiLine() ? Layout() : nullptr;
    // Without a usable layout, or with the caret past the visible characters, the caret goes to
    // the end of the text.
    if (!layout || layout->LineCount() == 0 || focus >= layout->CharacterCountVisible()) {
        MoveTo(n, shift);
        return;
    }
    const auto& lines = layout->Lines();
    const auto& chars = layout->Characters();
    size_t line = 0;
    while (line + 1 < lines.size() && lines[line + 1].startCharIdx <= focus)
        ++line;
    if (line + 1 >= lines.size()) {
        MoveTo(n, shift);
        return;
    }
    const float x = chars[static_cast<size_t>(focus)].cursorPos.x;
    // The line below ends just before the line after it, or at the visible count when it is the
    // last. With starts 0, 6 and 12 and the caret on the first line, end is 11.
    const int end =
        line + 2 < lines.size() ? lines[line + 2].startCharIdx - 1 : layout->CharacterCountVisible();
    int target = end;
    for (int i = lines[line + 1].startCharIdx; i < end && i < static_cast<int>(chars.size()); ++i)
        if (chars[static_cast<size_t>(i)].cursorPos.x >= x) {
            target = i;
            break;
        }
    MoveTo(target, shift);
}
