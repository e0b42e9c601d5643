/*
 * Filters log messages by an enable flag and by type, gathers them in a text buffer and sends them
 * to the console and the system log. Formatted messages pass through LogArgs into LogOut, where
 * filtering, buffering and output happen in that order. The GUI pass draws the gathered buffer as
 * a label. Settings, buffer and start time share one state object that Reset replaces as a whole;
 * the byte dump helpers stand apart from it.
 */
#include "shell/DebugLog.h"

#include <limits>

#include "engine/base/DateTime.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/base/WallClock.h"
#include "engine/render/GuiPass.h"
#include "engine/text/Utf.h"

namespace {

// Num serves as the count of types, so a new type belongs before it and needs a colour in the
// table below; a missing entry would be zero, which is aqua.
constexpr int kTypes = static_cast<int>(DebugLog::LogType::Num);
constexpr ColorEnum LogColorOrigin[kTypes] = {ColorEnum::silver, ColorEnum::yellow, ColorEnum::red};

// Class-wide state, made on first use (which fixes the start time).
struct State {
    // All types start hidden; Init switches them on at the first message let through by the enable
    // flag.
    bool CheckShowByLogType[kTypes] = {false, false, false};
    std::string outStr;
    int32_t lineCount = 0;
    bool m_bIsInit = false;
    // Taken when the state is first touched by any call, even IsEnable, and not at program start.
    engine::DateTime m_StartTime = engine::NowLocal();
    bool UseColorMode = false;
    // A working copy of the defaults, so RestoreDefaultColor still has the original to go back to.
    ColorEnum LogColor[kTypes] = {LogColorOrigin[0], LogColorOrigin[1], LogColorOrigin[2]};
    bool m_bIsEnable = false;
    int32_t m_maxLineCount = 10;
};

State& S() {
    static State state;
    return state;
}

bool ValidType(DebugLog::LogType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < kTypes;
}

int Index(DebugLog::LogType type) {
    return static_cast<int>(type);
}

// The separator follows each 16th byte, even when that byte is the last: 16 bytes end with a
// separator, 17 put one byte on the second row. Empty input gives just the start text.
template <class Append>
std::string Dump(std::span<const uint8_t> bytes, const char* start, const char* rowSeparator, Append append) {
    std::string out = start;
    for (size_t i = 0; i < bytes.size(); ++i) {
        append(out, bytes[i]);
        if (i % 16 == 15) out += rowSeparator;
    }
    return out;
}

}  // namespace

const char* DebugLog::LogTypeName(LogType type) {
    switch (type) {
        case LogType::Normal:
            return "Normal";
        case LogType::Warning:
            return "Warning";
        case LogType::Error:
            return "Error";
        case LogType::Num:
            return "Num";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn about an enumerator left out.
    return "";
}

void DebugLog::SetEnableState(bool isEnable, bool isUseColorMode) {
    S().m_bIsEnable = isEnable;
    S().UseColorMode = isUseColorMode;
}

bool DebugLog::IsEnable() {
    return S().m_bIsEnable;
}

void DebugLog::Init() {
    auto& s = S();
    // Runs its body once, so that later messages do not undo choices made with SetShowType.
    if (s.m_bIsInit) return;
    s.m_bIsInit = true;
    for (bool& show : s.CheckShowByLogType)
        show = true;
}

void DebugLog::SetShowType(LogType type, bool isShow) {
    if (ValidType(type)) S().CheckShowByLogType[Index(type)] = isShow;
}

void DebugLog::SetLogTypeColor(LogType type, ColorEnum clr) {
    if (ValidType(type)) S().LogColor[Index(type)] = clr;
}

void DebugLog::RestoreDefaultColor(LogType type) {
    SetLogTypeColor(type, LogColorOrigin[Index(type)]);
}

void DebugLog::LogArgs(LogType type, std::string_view format, std::span<const engine::FormatArg> args) {
    std::string text, error;
    if (!engine::TryFormat(format, args, text, &error)) {
        // A bad format string does not lose the message: the raw format is logged with the reason,
        // and as an error, so the filter of the original type no longer applies to it.
        text = "Format error (" + error + ") in: " + std::string(format);
        type = LogType::Error;
    }
    LogOut(text, type);
}

// Empties the whole buffer instead of dropping the oldest entry. With the limit of 10, entries 0
// to 10 gather; the next message finds the count at 11, clears the text and starts again at 0.
void DebugLog::ClearStr() {
    auto& s = S();
    // The second test only keeps the counter from overflowing under a huge limit.
    if (s.lineCount > s.m_maxLineCount || s.lineCount == std::numeric_limits<int32_t>::max()) {
        s.outStr.clear();
        s.lineCount = 0;
    }
}

void DebugLog::LogOut(const std::string& str, LogType type) {
    auto& s = S();
    if (!s.m_bIsEnable) return;
    // Must come before the type test, since all types are hidden until it has run.
    Init();
    if (!s.CheckShowByLogType[Index(type)]) return;
    // Clearing comes before appending, so the buffer still holds the newest message afterwards.
    ClearStr();
    s.outStr += "<=========" + std::to_string(s.lineCount) + "=========>\n" + str + "\n";
    ++s.lineCount;

    // Colour tags go to the console only; the buffer and the system log get the plain text.
    std::string console =
        s.UseColorMode ? AddColorRichTextClass::AddColorRichText(str, s.LogColor[Index(type)]) : str;
    engine::LogLevel level = type == LogType::Error     ? engine::LogLevel::Error
                             : type == LogType::Warning ? engine::LogLevel::Warning
                                                        : engine::LogLevel::Info;
    FileLogDebug::WriteConsole(level, console);
    FileLogDebug::WriteSysLogLine(LogTypeName(type), str);
}

const std::string& DebugLog::OutStr() {
    return S().outStr;
}
int32_t DebugLog::MaxLineCount() {
    return S().m_maxLineCount;
}
// Takes effect at the next shown message; lowering the limit does not shorten the buffer at once.
void DebugLog::MaxLineCount(int32_t value) {
    S().m_maxLineCount = value;
}

void DebugLog::Assert(bool condition) {
    // An ordinary function, so the check stays in every build, and a failure is an exception that
    // callers can catch.
    if (!condition) throw engine::Error("");
}

double DebugLog::GetNowTimeFromStart() {
    // Converting to double before dividing keeps fractions of a millisecond.
    return static_cast<double>(engine::NowLocal().Ticks() - S().m_StartTime.Ticks()) /
           static_cast<double>(engine::DateTime::kTicksPerMillisecond);
}

std::string DebugLog::GetNowTimeFromStartString() {
    int64_t ticks = engine::NowLocal().Ticks() - S().m_StartTime.Ticks();
    constexpr int64_t kPerSecond = engine::DateTime::kTicksPerSecond;
    // Hours wrap at 24 and no field is padded: 25 hours, 1 minute and 5 seconds begin with
    // "1:1:5:". The last field is the entire difference in ticks, not a remainder.
    return engine::Format("{0}:{1}:{2}:{3}",
                          {(ticks / (3600 * kPerSecond)) % 24, (ticks / (60 * kPerSecond)) % 60,
                           (ticks / kPerSecond) % 60, ticks});
}

std::string DebugLog::Bytes2Hex(std::span<const uint8_t> bytes) {
    return Dump(bytes, "==>", "\n==>",
                [](std::string& out, uint8_t b) { out += " " + engine::Format("{0:X2}", {b}); });
}

std::string DebugLog::Bytes2HexStr(std::span<const uint8_t> bytes) {
    // Each byte comes out as a source-style literal: 10 gives " 0x0A,".
    return Dump(bytes, "", "\n",
                [](std::string& out, uint8_t b) { out += " " + engine::Format("0x{0:X2},", {b}); });
}

std::string DebugLog::Bytes2DecStr(std::span<const uint8_t> bytes) {
    return Dump(bytes, "", "\n",
                [](std::string& out, uint8_t b) { out += " " + engine::Format("{0},", {b}); });
}

std::string DebugLog::String2HexStr(const std::string& str) {
    std::vector<uint8_t> ascii;
    // Works on UTF-16 units, so a character outside the basic plane gives two question marks. "Aé"
    // becomes " 0x41, 0x3F,".
    for (char16_t unit : engine::Utf8ToUtf16(str))
        ascii.push_back(unit < 0x80 ? static_cast<uint8_t>(unit) : '?');
    return Bytes2HexStr(ascii);
}

std::optional<DebugLog::GuiLabel> DebugLog::OnGUI(bool isShowMessageOnScreen) {
    if (!IsEnable()) return std::nullopt;
    // Stored only while logging is enabled; a call made when it is disabled leaves the former
    // value.
    isShowMessage = isShowMessageOnScreen;
    if (!isShowMessage) return std::nullopt;
    GuiLabel label;
    label.text = S().outStr;
    return label;
}

void DebugLog::Reset() {
    // The fresh state also takes a new start time and leaves logging disabled until SetEnableState
    // is called again.
    S() = State();
    isShowMessage = false;
}

void DebugLog::OnGuiPass() {
    // The result replaces the former label even when it is empty, so lastDrawn_ tells whether this
    // pass drew anything.
    lastDrawn_ = OnGUI(isShowMessageOnScreen);
    if (lastDrawn_) engine::GuiPass::Label(lastDrawn_->rect, lastDrawn_->text, {0, lastDrawn_->color});
}

void DebugLog::SetMaxLineCount(int32_t max) {
    MaxLineCount(max);
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kDebugLogRegistered = engine::StaticState::Register("DebugLog", [] { DebugLog::Reset(); });
}  // namespace
