/*
 * Pins down the exact text and routing of log messages: the system and network log files, the
 * console, the on-screen buffer, and the helpers for hex dumps and colour tags. The logger's state
 * is static, so the fixture resets it around each test and gives it temporary folders and a clock
 * that stands still. Tests then log through the front end or the engine's log and compare file
 * contents and captured console entries. Log files are opened at their first write, so folders and
 * flags have to be set before that.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/io/Files.h"
#include "shell/DebugLog.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

using engine::LogLevel;
using LogType = DebugLog::LogType;

namespace {

// 2024-03-07 09:05:03.042 in a zone eight hours east of UTC.
constexpr int64_t kUtcMs = 1709773503042;  // 2024-03-07 01:05:03.042 UTC
constexpr int kOffsetMinutes = 8 * 60;

// Logging as start-up switches it on (logging on, no colour, build log), with the folders in a
// temporary folder and a fixed wall clock.
class DebugLogTest : public ::testing::Test {
  protected:
    // What the test will overwrite is saved first. The clock is read through nowMs_ at each call,
    // so a test can move time by changing that field. The switches come after the resets, because
    // a reset drops the log flags.
    void SetUp() override {
        savedApp_ = engine::Application::Get();
        console_ = engine::Log::ConsoleEnabled();
        engine::Log::SetConsoleEnabled(false);
        engine::Application::Get().UseFolders(tmp_ / "data", tmp_ / "pkg/Assets");
        engine::SetWallClockForTesting([this] { return nowMs_; }, kOffsetMinutes);
        DebugLog::Reset();
        FileLogDebug::Reset();
        DebugLog::SetEnableState(true, false);
        // The first flag selects the editor log, kept beside the Assets folder; the second selects
        // the build log under the persistent data folder. With neither set, files are refused.
        FileLogDebug::SetIsEditorState(false, true);
    }
    // The clock function captures this fixture, so it has to be taken out before the fixture is
    // destroyed.
    void TearDown() override {
        FileLogDebug::Reset();
        DebugLog::Reset();
        engine::ResetWallClockForTesting();
        engine::Log::SetConsoleEnabled(console_);
        engine::Application::Get() = savedApp_;
    }
    std::string LogFolder() const { return tmp_ / "data/persistent/log"; }
    // Reads the file without closing the log first, so a line must have reached the file by the
    // time the log call returns.
    std::string SysLog() const { return TempFolder::Read(LogFolder() + "/SysLog.log"); }

    TempFolder tmp_;
    int64_t nowMs_ = kUtcMs;
    engine::Application savedApp_;
    bool console_ = true;
};

}  // namespace

// The fraction has four digits, so 42 ms shows as .0420. Formats follow the .NET style: 1.5 under
// 0.00 gives 1.50, and true gives True. Time and level go to the file only; the console gets the
// bare text with its level.
TEST_F(DebugLogTest, EachLevelReachesConsoleAndSystemLogLine) {
    engine::LogCapture console;
    DebugLog::LogW("text");
    DebugLog::Log("n{0}", 1);
    DebugLog::LogErrorFormat("{0:0.00}|{1}|{2}", 1.5, "x", true);
    EXPECT_EQ(SysLog(),
              "[Warning:2024/03/07 09:05:03.0420]text\n"
              "[Normal:2024/03/07 09:05:03.0420]n1\n"
              "[Error:2024/03/07 09:05:03.0420]1.50|x|True\n");
    ASSERT_EQ(console.Entries().size(), 3u);
    EXPECT_EQ(console.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(console.Entries()[0].text, "text");
    EXPECT_EQ(console.Entries()[1].level, LogLevel::Info);
    EXPECT_EQ(console.Entries()[2].level, LogLevel::Error);
    EXPECT_EQ(console.Entries()[2].text, "1.50|x|True");

    // A hidden type goes nowhere.
    DebugLog::SetShowType(LogType::Warning, false);
    DebugLog::SetShowType(LogType::Num, false);  // out of range: ignored
    DebugLog::LogW("hidden");
    DebugLog::Log("shown");
    EXPECT_EQ(console.Entries().size(), 4u);
    EXPECT_EQ(SysLog().find("hidden"), std::string::npos);
    EXPECT_EQ(DebugLog::OutStr().find("hidden"), std::string::npos);
}

// Entries are numbered from 0. Eleven of them, 0 to 10, fit by default; the twelfth empties the
// buffer and becomes number 0 again.
TEST_F(DebugLogTest, BufferRollsOverPastTheLimit) {
    std::string expected;
    for (int i = 1; i <= 11; ++i) {
        DebugLog::Log("m{0}", i);
        expected += "<=========" + std::to_string(i - 1) + "=========>\nm" + std::to_string(i) + "\n";
    }
    EXPECT_EQ(DebugLog::OutStr(), expected);
    DebugLog::Log("m12");
    EXPECT_EQ(DebugLog::OutStr(), "<=========0=========>\nm12\n");

    // A limit of 0 still keeps the newest message, since the buffer is emptied before the new text
    // is added, not after.
    DebugLog::MaxLineCount(0);
    for (const char* text : {"a", "b", "c"}) {
        DebugLog::Log(text);
        EXPECT_EQ(DebugLog::OutStr(), std::string("<=========0=========>\n") + text + "\n");
    }
}

TEST_F(DebugLogTest, ColourModeTagsTheConsoleOnlyAndOverloadsRevertToTheDefault) {
    DebugLog::SetEnableState(true, true);
    engine::LogCapture console;
    DebugLog::LogW("w");
    // This blue never shows: the green overload below colours its own message and then puts the
    // type back to its default yellow, not to the colour set before.
    DebugLog::SetLogTypeColor(LogType::Warning, ColorEnum::blue);
    DebugLog::SetLogTypeColor(static_cast<LogType>(3), ColorEnum::red);  // ignored
    DebugLog::LogWarningFormat(ColorEnum::green, "g{0}", 2);
    DebugLog::LogW("after");
    DebugLog::LogFormat(ColorEnum::aqua, "n");
    DebugLog::Log("n2");
    std::vector<std::string> texts;
    for (auto& e : console.Entries())
        texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"<color=yellow>w</color>", "<color=green>g2</color>",
                                               "<color=yellow>after</color>", "<color=aqua>n</color>",
                                               "<color=silver>n2</color>"}));
    EXPECT_EQ(SysLog().find("color"), std::string::npos);
    EXPECT_NE(SysLog().find("]g2\n"), std::string::npos);
    EXPECT_EQ(DebugLog::OutStr().find("color"), std::string::npos);
}

// FileLog writes no time or level. The empty text still gets its line feed, which is the last one
// expected here.
TEST_F(DebugLogTest, LineFeedsAreAddedOnlyWhenMissing) {
    DebugLog::LogW("a\n");
    DebugLog::FileLog(FLTEnum::SysLog, "b\n");
    DebugLog::FileLog(FLTEnum::SysLog, "");
    EXPECT_EQ(SysLog(), "[Warning:2024/03/07 09:05:03.0420]a\nb\n\n");
}

TEST_F(DebugLogTest, EncodingAndUnsetFolders) {
    FileLogDebug::SetDefaultEncoding(engine::TextEncoding::Utf16LE);
    DebugLog::FileLog(FLTEnum::NetLog, "\xC3\xA9");
    // The two UTF-8 bytes are U+00E9, in UTF-16LE E9 00, and the line feed is 0A 00; no byte order
    // mark comes first. The length is given because the text holds zero bytes.
    EXPECT_EQ(TempFolder::Read(LogFolder() + "/NetLog.log"), std::string("\xE9\0\n\0", 4));

    // SysLog has not been written in this test, so the next message is the one that looks for its
    // folder. Failing to find it costs the file line only; the console still gets the message.
    engine::Application::Get().persistentDataPath.clear();
    engine::LogCapture log;
    DebugLog::Log("nowhere");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[FileLogDebug]no data folder is set; SysLog"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "nowhere"));
}

TEST_F(DebugLogTest, NetLogSitsBesideSysLogAndEachRunTruncates) {
    tmp_.Write("data/persistent/log/NetLog.log", "last run\n");
    DebugLog::FileLog(FLTEnum::NetLog, "sent {0} bytes", 16);
    DebugLog::Log("sys");
    EXPECT_EQ(TempFolder::Read(LogFolder() + "/NetLog.log"), "sent 16 bytes\n");
    EXPECT_EQ(engine::files::ListFiles(LogFolder()), (std::vector<std::string>{"NetLog.log", "SysLog.log"}));

    // The reset makes the next write open the file anew and truncate it. It also drops the flags,
    // so they must be set again.
    FileLogDebug::Reset();  // a new run
    FileLogDebug::SetIsEditorState(false, true);
    DebugLog::FileLog(FLTEnum::NetLog, "second");
    EXPECT_EQ(TempFolder::Read(LogFolder() + "/NetLog.log"), "second\n");
    EXPECT_EQ(engine::files::ListFiles(LogFolder()).size(), 2u);  // the build log keeps no copy
}

TEST_F(DebugLogTest, FileLogIgnoresTheSwitchAndRefusalsAreRemembered) {
    DebugLog::SetEnableState(false, false);
    DebugLog::FileLog(FLTEnum::SysLog, "still {0}", "written");
    EXPECT_EQ(SysLog(), "still written\n");

    // The first write settles whether a file may be opened. NetLog is refused while no flag is
    // set, and setting the flag afterwards does not bring it back within the same run.
    FileLogDebug::Reset();
    DebugLog::FileLog(FLTEnum::NetLog, "refused");  // neither log flag
    FileLogDebug::SetIsEditorState(false, true);
    DebugLog::FileLog(FLTEnum::NetLog, "dropped");
    EXPECT_FALSE(engine::files::Exists(LogFolder() + "/NetLog.log"));
}

// Closing does not end the run: the next write reopens the file and appends, where a write after
// Reset would truncate.
TEST_F(DebugLogTest, WritesAfterCloseAppendToTheRunsFile) {
    DebugLog::FileLog(FLTEnum::SysLog, "before");
    FileLogDebug::CloseLogFiles();
    DebugLog::FileLog(FLTEnum::SysLog, "after");
    EXPECT_EQ(SysLog(), "before\nafter\n");
}

// The old SysLog.log is renamed after its modification time in local time, here 20240307-090503.
// That name is already taken, so _1 is added and the earlier copy stays untouched.
TEST_F(DebugLogTest, EditorLogKeepsTheLastRunUnderItsTime) {
    FileLogDebug::SetIsEditorState(true, false);
    std::string folder = tmp_ / "pkg/log";
    std::string old = tmp_.Write("pkg/log/SysLog.log", "last run\n");
    tmp_.Write("pkg/log/SysLog_20240307-090503.log", "same second, earlier\n");
    // Access and modification time in whole seconds. Without this the file would carry the real
    // time of the test run and the new name could not be predicted.
    struct timespec times[2] = {{kUtcMs / 1000, 0}, {kUtcMs / 1000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, old.c_str(), times, 0), 0);
    tmp_.Write("pkg/Assets/.keep", "");

    DebugLog::LogE("now");
    EXPECT_EQ(TempFolder::Read(folder + "/SysLog.log"), "[Error:2024/03/07 09:05:03.0420]now\n");
    EXPECT_EQ(TempFolder::Read(folder + "/SysLog_20240307-090503_1.log"), "last run\n");
    EXPECT_EQ(TempFolder::Read(folder + "/SysLog_20240307-090503.log"), "same second, earlier\n");
}

// Both formats fail: one has an unclosed brace, the other asks for argument 1 when only argument 0
// is given. While logging is off such a call leaves no trace at all.
TEST_F(DebugLogTest, MalformedFormatsNeverThrow) {
    engine::LogCapture console;
    DebugLog::SetEnableState(false, false);
    EXPECT_NO_THROW(DebugLog::LogErrorFormat("{0", 1));
    EXPECT_NO_THROW(DebugLog::LogE("{1}", 1));
    EXPECT_TRUE(console.Entries().empty());
    EXPECT_FALSE(engine::files::Exists(LogFolder() + "/SysLog.log"));

    // With logging on, the error text is logged instead of the message.
    DebugLog::SetEnableState(true, false);
    EXPECT_NO_THROW(DebugLog::Log("count {1}", 1));
    ASSERT_EQ(console.Entries().size(), 1u);
    // Log is the normal level, but a failed format is raised to Error.
    EXPECT_EQ(console.Entries()[0].level, LogLevel::Error);
    EXPECT_NE(console.Entries()[0].text.find("count {1}"), std::string::npos);
    EXPECT_NE(SysLog().find("[Error:"), std::string::npos);
    EXPECT_NO_THROW(DebugLog::FileLog(FLTEnum::NetLog, "{x}"));
    EXPECT_NE(TempFolder::Read(LogFolder() + "/NetLog.log").find("{x}"), std::string::npos);
}

// The argument is the new state of the show switch. It is stored only while logging is on, so the
// false passed while off leaves isShowMessage true, and the same call after switching on clears
// it.
TEST_F(DebugLogTest, GuiPassDrawsTheBufferOnlyWhileLoggingIsOn) {
    DebugLog::Log("m");
    auto label = DebugLog::OnGUI(true);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "<=========0=========>\nm\n");
    EXPECT_EQ(label->rect.y, 30);
    EXPECT_EQ(label->rect.width, 400);
    EXPECT_EQ(label->rect.height, 700);
    EXPECT_EQ(label->color, engine::Color::green);
    EXPECT_TRUE(DebugLog::isShowMessage);
    DebugLog::SetEnableState(false, false);
    EXPECT_FALSE(DebugLog::OnGUI(false));
    EXPECT_TRUE(DebugLog::isShowMessage);  // kept while off
    DebugLog::SetEnableState(true, false);
    EXPECT_FALSE(DebugLog::OnGUI(false));
    EXPECT_FALSE(DebugLog::isShowMessage);
}

TEST_F(DebugLogTest, DisplayComponentRecordsWhatItsGuiPassDraws) {
    testing_support::TestRuntime rt;
    auto* display = engine::SceneObject::Create("Log")->Add<DebugLog>();
    DebugLog::Log("on screen");
    rt.Frame();
    EXPECT_FALSE(display->LastDrawn());
    display->SetShowMsgOnScreen(true);
    rt.Frame();
    ASSERT_TRUE(display->LastDrawn());
    EXPECT_EQ(display->LastDrawn()->text, "<=========0=========>\non screen\n");
    // Set through the component, but the limit is shared by the whole class, as the static getter
    // shows.
    display->SetMaxLineCount(0);
    EXPECT_EQ(DebugLog::MaxLineCount(), 0);
}

TEST_F(DebugLogTest, ElapsedTimeAndAssert) {
    // 26 h 2 min 3.5 s is 93,723.5 s, or 93723500 ms.
    nowMs_ += ((26 * 60 + 2) * 60 + 3) * 1000 + 500;  // 1 day 2:02:03.5 later
    EXPECT_EQ(DebugLog::GetNowTimeFromStart(), 93723500.0);
    // Hours, minutes and seconds are unpadded and leave out the full day, so 26 h shows as 2. The
    // last field is the whole span in units of 100 ns: 93723500 ms times 10000.
    EXPECT_EQ(DebugLog::GetNowTimeFromStartString(), "2:2:3:937235000000");
    EXPECT_THROW(DebugLog::Assert(false), engine::Error);
    EXPECT_NO_THROW(DebugLog::Assert(true));
}

// The values run 01, 11 up to F1; the seventeenth is 257, which the cast cuts to 01. A new row is
// begun as soon as sixteen bytes are out, so exactly sixteen bytes end in an empty row mark.
TEST(DebugLogDumps, RowsOfSixteen) {
    std::vector<uint8_t> bytes(17);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 16 + 1);
    std::string row = "==> 01 11 21 31 41 51 61 71 81 91 A1 B1 C1 D1 E1 F1\n==>";
    EXPECT_EQ(DebugLog::Bytes2Hex(std::span(bytes).first(16)), row);
    EXPECT_EQ(DebugLog::Bytes2Hex(bytes), row + " 01");
    std::vector<uint8_t> two{0x01, 0xAB};
    EXPECT_EQ(DebugLog::Bytes2Hex(two), "==> 01 AB");
    EXPECT_EQ(DebugLog::Bytes2HexStr(two), " 0x01, 0xAB,");
    EXPECT_EQ(DebugLog::Bytes2DecStr(two), " 1, 171,");
    EXPECT_EQ(DebugLog::Bytes2DecStr(bytes).substr(0, 9), " 1, 17, 3");
    // Each entry takes six characters, such as " 0x01,", so the first break stands at index 96.
    EXPECT_EQ(DebugLog::Bytes2HexStr(bytes).find('\n'), 16 * 6u);
    // Counted in UTF-16 units, with a question mark (3F) for each unit outside ASCII: one for the
    // three-byte character, two for the four-byte one, which needs a surrogate pair.
    EXPECT_EQ(DebugLog::String2HexStr("A\xE4\xB8\xAD\xF0\x9F\x98\x80"), " 0x41, 0x3F, 0x3F, 0x3F,");
}

TEST(AddColorRichText, NamesAndFloatChannels) {
    EXPECT_EQ(AddColorRichTextClass::AddColorRichText("t", ColorEnum::red), "<color=red>t</color>");
    EXPECT_EQ(AddColorRichTextClass::AddColorRichText("{0}", ColorEnum::lightblue),
              "<color=lightblue>{0}</color>");
    // Each channel is multiplied by 255 and cut, not rounded: 0.5 gives 127.5 and so 7f. Values
    // are not clamped: 2 gives 510, written 1fe, and -0.5 gives -127, written as the 32-bit
    // ffffff81. The last literal is split where channels meet.
    struct Case {
        float r, g, b, a;
        const char* tag;
    } cases[] = {
        {1, 1, 1, 1, "#ffffffff"},
        {0.5f, 0, 0.2f, 1, "#7f0033ff"},
        {0.999f, 0.004f, 0.01f, 0, "#fe010200"},
        {-0.5f, 2, 0, 1,
         "#ffffff81"
         "1fe"
         "00ff"},
    };
    for (auto& c : cases)
        EXPECT_EQ(AddColorRichTextClass::AddColorRichText("t", c.r, c.g, c.b, c.a),
                  std::string("<color=") + c.tag + ">t</color>");
    // A type the class cannot know: having r, g, b and a members is enough.
    struct Rgba {
        float r, g, b, a;
    } white{1, 1, 1, 1};
    EXPECT_EQ(AddColorRichTextClass::AddColorRichText("t", white), "<color=#ffffffff>t</color>");
}

TEST_F(DebugLogTest, EngineLogLinesReachTheSystemLogOnceEvenWithoutConsoleAndNetworkLinesTheNetworkLog) {
    FileLogDebug::ForwardEngineLog();
    // A second registration would write each engine line twice, which the exact comparison below
    // would show.
    FileLogDebug::ForwardEngineLog();  // once only
    engine::Log::Info("engine info");
    engine::Log::Warning("engine warning");
    engine::Log::Error("engine error");
    engine::Log::Exception("engine exception");
    // The front end's own line is written by the front end alone.
    DebugLog::Log("front end");
    // Even while the front end is off, engine lines are kept.
    DebugLog::SetEnableState(false, false);
    engine::Log::Info("while off");
    EXPECT_EQ(SysLog(),
              "[Normal:2024/03/07 09:05:03.0420]engine info\n"
              "[Warning:2024/03/07 09:05:03.0420]engine warning\n"
              "[Error:2024/03/07 09:05:03.0420]engine error\n"
              "[Exception:2024/03/07 09:05:03.0420]engine exception\n"
              "[Normal:2024/03/07 09:05:03.0420]front end\n"
              "[Normal:2024/03/07 09:05:03.0420]while off\n");

    // The network client's channel: in both files; the network log has its lines alone.
    engine::Log::Write("NetLog", LogLevel::Warning, "connect failed");
    EXPECT_EQ(TempFolder::Read(LogFolder() + "/NetLog.log"),
              "[Warning:2024/03/07 09:05:03.0420]connect failed\n");
    EXPECT_NE(SysLog().find("[Warning:2024/03/07 09:05:03.0420]connect failed\n"), std::string::npos);

    // A log file that cannot be opened logs that on the console, and does not loop.
    FileLogDebug::Reset();
    FileLogDebug::SetIsEditorState(false, true);
    FileLogDebug::ForwardEngineLog();
    engine::Application::Get().persistentDataPath.clear();
    engine::LogCapture log;
    engine::Log::Info("no folder");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[FileLogDebug]no data folder is set; SysLog"));
    // The message and one warning. If the warning were forwarded to the file again, it would fail
    // again and add more entries.
    EXPECT_EQ(log.Entries().size(), 2u);
}
