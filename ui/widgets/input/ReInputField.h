#pragma once
#include <string>

#include "engine/ui/InputField.h"

namespace engine {
class TextGenerator;
}

// The text input field for text that carries bracketed codes ("[" characters "]", the emoji codes
// of the caret recorder): Backspace removes a code whole. Its key handler otherwise edits as the
// platform's own: Delete, Home and End, the control shortcuts (select all, copy, paste, cut), word
// jumps with control, line moves up and down, Return and Escape. Positions count UTF-16 units; a
// character is never cut in half: a surrogate pair goes as one.
class ReInputField : public engine::InputField {
  public:
    // Space, full stop and comma.
    static const std::u16string& WordSeparators();

    void OnKeyEvent(const engine::KeyEvent& e) override;
    // The key handler: false when the key finishes the edit.
    bool KeyPressed(const engine::KeyEvent& e);

  private:
    void DeleteBackward();
    void DeleteForward();
    void RemoveRange(int from, int to);
    // Removes the selected text, if any; true when there was a selection.
    bool RemoveSelection();
    void Copy();
    void Cut();
    void MoveLeft(bool shift, bool control);
    void MoveRight(bool shift, bool control);
    void MoveUp(bool shift);
    void MoveDown(bool shift);
    void MoveTo(int target, bool shift);
    bool IsValid(char32_t c) const;
    // Lays the displayed text out and returns its generator, or none without a text component.
    engine::TextGenerator* Layout();
};
