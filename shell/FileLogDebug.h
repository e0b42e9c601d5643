#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/FileWriter.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"

// The log-file kind; the enumerator's name is the file's base name.
enum class FLTEnum : int32_t { NetLog = 0, SysLog = 1, Num = 2 };
const char* FLTEnumName(FLTEnum type);

// Owns the log files: one per kind, opened on the first write of the run (truncating the last
// run's file) and kept open, each line handed to the system at once.
//
// Build log (the running client): <persistent data folder>/log/<kind>.log.
// Editor log: <application data folder>/../log/<kind>.log; the last run's file is first copied to
// <kind>_<its last-write time, local, yyyyMMdd-HHmmss>.log, or with "_1", "_2" ... before ".log"
// when two runs fall within the same second.
// With neither flag, or with the folder not configured, the kind is refused for the run and its
// writes are dropped.
// Writes after CloseLogFiles reopen the kind's file in append mode, so that what the run wrote
// before the close is kept.
class FileLogDebug {
  public:
    // The singleton, made on first use; every call also clears the closed state.
    static FileLogDebug& GetInstance();
    static void SetIsEditorState(bool bIsEditor, bool isBuildLog);
    // UTF-8 unless replaced; UTF-16 encodings write their code units without a byte-order mark.
    static void SetDefaultEncoding(engine::TextEncoding encoding);

    // Formats (composite formatting) and writes one line; a malformed format writes the error
    // text instead.
    template <class... Args>
    static void WriteLog(FLTEnum type, std::string_view format, const Args&... args) {
        std::array<engine::FormatArg, sizeof...(Args)> list{engine::FormatArg(args)...};
        WriteLogArgs(type, format, list);
    }
    static void WriteLogArgs(FLTEnum type, std::string_view format, std::span<const engine::FormatArg> args);
    static void CloseLogFiles();

    // One line of the system log: "[{type}:{local time yyyy/MM/dd HH:mm:ss.ffff}]{text}".
    static void WriteSysLogLine(std::string_view typeName, std::string_view text);
    // The same line in the log file of the kind.
    static void WriteLogLine(FLTEnum type, std::string_view typeName, std::string_view text);
    // The same line appended to the system log's file through a descriptor of its own, from any
    // thread: for the last words of a process whose main thread is held up (it may be anywhere,
    // so nothing the logger keeps is touched). False when the log is not written this run.
    static bool AppendSysLogLineNow(std::string_view typeName, std::string_view text);

    // Every line of the engine's logger (scripts' Debug table, tracebacks, file and preference
    // errors) also goes to the system log, whatever the console shows; the level names are
    // "Normal", "Warning", "Error" and "Exception". Lines that the logging front end hands to the
    // console through WriteConsole are not written twice. The lines of the engine logger's channel
    // "NetLog" (the network client's) also go to the network log, NetLog.log. Installed once; the
    // composition layer calls it when the folders are set.
    static void ForwardEngineLog();
    // The logging front end's console line: the engine's logger, without the system-log copy.
    static void WriteConsole(engine::LogLevel level, std::string_view text);

    // Back to the initial state, files closed (tests).
    static void Reset();

  private:
    // The log files' folder for this run: none when no log is written, "" when the folders are
    // not set; and a kind's file ("" when it is not written).
    static std::optional<std::string> LogFolder();
    static std::string LogFilePath(FLTEnum type);
    static std::unique_ptr<engine::files::FileWriter> OpenLogFile(FLTEnum type);
    static void WriteLogFile(FLTEnum type, std::string value);

    // Open file per kind; a null entry remembers a refusal for the rest of the run.
    std::map<FLTEnum, std::unique_ptr<engine::files::FileWriter>> fsDic;

    inline static std::unique_ptr<FileLogDebug> _fileLogDebug;
    inline static bool m_bIsEditorLog = false;
    inline static bool m_bIsBuildLog = false;
    inline static engine::TextEncoding TheDefaultEncoding = engine::TextEncoding::Utf8;
    inline static bool isCloseFile = false;
    inline static bool frontEndLine_ = false;
    inline static int engineSink_ = 0;
    inline static int netSink_ = 0;
};
