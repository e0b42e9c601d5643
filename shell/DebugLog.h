#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/text/Format.h"
#include "engine/world/Component.h"
#include "shell/AddColorRichTextClass.h"
#include "shell/FileLogDebug.h"

// The logging front end. A message is formatted (only while logging is on), written to the
// console log at its level, kept in a short on-screen buffer and written as a time-stamped line
// to the system log file. Logging is off until start-up switches it on.
//
// A malformed format never throws out of a logging call: the message becomes the formatter's
// error text and the format, at error level.
//
// DebugLog is also the display component: placed on a scene object, its GUI pass draws the
// buffer as a label of the GUI record.
class DebugLog : public engine::Component {
  public:
    enum class LogType : int32_t { Normal = 0, Warning = 1, Error = 2, Num = 3 };
    static const char* LogTypeName(LogType type);

    static void SetEnableState(bool isEnable, bool isUseColorMode);
    static bool IsEnable();
    // Once: shows every log type.
    static void Init();
    static void SetShowType(LogType type, bool isShow);
    static void SetLogTypeColor(LogType type, ColorEnum clr);

    template <class... Args>
    static void Log(std::string_view format, const Args&... args) {
        if (IsEnable()) Emit(LogType::Normal, format, args...);
    }
    template <class... Args>
    static void LogW(std::string_view format, const Args&... args) {
        if (IsEnable()) Emit(LogType::Warning, format, args...);
    }
    template <class... Args>
    static void LogE(std::string_view format, const Args&... args) {
        if (IsEnable()) Emit(LogType::Error, format, args...);
    }
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        Log(format, args...);
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        LogW(format, args...);
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        LogE(format, args...);
    }
    // The colour overloads colour this one message, then put the type's default colour back (not
    // a colour set earlier with SetLogTypeColor).
    template <class... Args>
    static void LogFormat(ColorEnum clr, std::string_view format, const Args&... args) {
        WithColor(LogType::Normal, clr, [&] { Log(format, args...); });
    }
    template <class... Args>
    static void LogWarningFormat(ColorEnum clr, std::string_view format, const Args&... args) {
        WithColor(LogType::Warning, clr, [&] { LogW(format, args...); });
    }
    template <class... Args>
    static void LogErrorFormat(ColorEnum clr, std::string_view format, const Args&... args) {
        WithColor(LogType::Error, clr, [&] { LogE(format, args...); });
    }
    // Writes to a log file only, whether logging is on or not.
    template <class... Args>
    static void FileLog(FLTEnum type, std::string_view format, const Args&... args) {
        FileLogDebug::WriteLog(type, format, args...);
    }

    static const std::string& OutStr();
    static int32_t MaxLineCount();
    static void MaxLineCount(int32_t value);

    // Throws engine::Error without a message when the condition is false.
    static void Assert(bool condition);
    // Milliseconds since the class was first used.
    static double GetNowTimeFromStart();
    // "hours:minutes:seconds:ticks": the hours, minutes and seconds components of the elapsed
    // time and the whole elapsed time in 100 ns ticks.
    static std::string GetNowTimeFromStartString();

    // Dumps, sixteen bytes to a row.
    static std::string Bytes2Hex(std::span<const uint8_t> bytes);
    static std::string Bytes2HexStr(std::span<const uint8_t> bytes);
    static std::string Bytes2DecStr(std::span<const uint8_t> bytes);
    // The text as ASCII, one byte per UTF-16 code unit, "?" for every unit outside ASCII.
    static std::string String2HexStr(const std::string& str);

    // What the display component draws on a GUI pass: the buffer as a green label at x 0, y 30,
    // 400 by 700 screen pixels (origin top left).
    struct GuiLabel {
        engine::Rect rect{0, 30, 400, 700};
        engine::Color color = engine::Color::green;
        std::string text;
    };
    // The GUI-pass rule: while logging is on, isShowMessage follows the component's switch and the
    // label is drawn when it is on; while off, nothing is drawn and isShowMessage keeps its value.
    static std::optional<GuiLabel> OnGUI(bool isShowMessageOnScreen);
    // Mirror of the display component's on-screen switch.
    inline static bool isShowMessage = false;

    // Back to the state of first use, the start time included (tests).
    static void Reset();

    // The display component.
    bool isShowMessageOnScreen = false;
    void SetMaxLineCount(int32_t max);
    void SetShowMsgOnScreen(bool isShow) { isShowMessageOnScreen = isShow; }
    // What the last GUI pass drew, if anything.
    const std::optional<GuiLabel>& LastDrawn() const { return lastDrawn_; }
    void OnCreate() override { Init(); }
    // Records the label in the GUI pass as well.
    void OnGuiPass() override;

  private:
    std::optional<GuiLabel> lastDrawn_;
    template <class... Args>
    static void Emit(LogType type, std::string_view format, const Args&... args) {
        std::array<engine::FormatArg, sizeof...(Args)> list{engine::FormatArg(args)...};
        LogArgs(type, format, list);
    }
    template <class F>
    static void WithColor(LogType type, ColorEnum clr, F&& log) {
        SetLogTypeColor(type, clr);
        log();
        RestoreDefaultColor(type);
    }
    static void LogArgs(LogType type, std::string_view format, std::span<const engine::FormatArg> args);
    static void RestoreDefaultColor(LogType type);
    static void LogOut(const std::string& str, LogType type);
    static void ClearStr();
};
