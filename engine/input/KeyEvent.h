#pragma once
#include <string>

namespace engine {

// One key event of the keyboard queue that a focused text field reads: a key code (0 for a typed
// character alone), the character it types (0 for none), the modifiers held, and a command name
// ("SelectAll", "Copy", "Paste", "Cut") for an editing command.
struct KeyEvent {
    int keyCode = 0;
    char32_t character = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool command = false;
    std::string commandName;

    static constexpr int Backspace = 8;
    static constexpr int Tab = 9;
    static constexpr int Return = 13;
    static constexpr int Escape = 27;
    static constexpr int Delete = 127;
    static constexpr int LeftArrow = 276;
    static constexpr int RightArrow = 275;
    static constexpr int UpArrow = 273;
    static constexpr int DownArrow = 274;
    static constexpr int Home = 278;
    static constexpr int End = 279;
    static constexpr int KeypadEnter = 271;
};

}  // namespace engine
