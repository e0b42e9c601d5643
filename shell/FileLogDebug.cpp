/*
 * Writes time-stamped log lines to one file per kind and copies the engine logger's lines into
 * them. A line passes from WriteLogArgs, which makes the instance and formats the text, to
 * WriteLogFile, which opens the kind's file on first use through OpenLogFile and encodes the line.
 * The flags and data folders must be set before a kind's first write, because its open file or its
 * refusal is then remembered in fsDic. AppendSysLogLineNow stays outside this path and works from
 * the class-wide settings with a descriptor of its own.
 */
#include "shell/FileLogDebug.h"

#include <fcntl.h>
#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/base/WallClock.h"
#include "engine/io/Files.h"
#include "engine/io/WriteAll.h"

// The name serves both as the file's base name and, for NetLog, as the engine channel to listen
// on, so changing it moves both. A value outside the enumerators gives "".
const char* FLTEnumName(FLTEnum type) {
    switch (type) {
        case FLTEnum::NetLog:
            return "NetLog";
        case FLTEnum::SysLog:
            return "SysLog";
        case FLTEnum::Num:
            return "Num";
    }
    return "";
}

FileLogDebug& FileLogDebug::GetInstance() {
    if (!_fileLogDebug) _fileLogDebug = std::make_unique<FileLogDebug>();
    isCloseFile = false;
    return *_fileLogDebug;
}

// AppendSysLogLineNow follows new flags at once, since it works out its path on each call, while a
// kind already in fsDic keeps its file.
void FileLogDebug::SetIsEditorState(bool bIsEditor, bool isBuildLog) {
    m_bIsEditorLog = bIsEditor;
    m_bIsBuildLog = isBuildLog;
}

// Applies from the next line on; lines already in an open file keep the encoding they were written
// with.
void FileLogDebug::SetDefaultEncoding(engine::TextEncoding encoding) {
    TheDefaultEncoding = encoding;
}

void FileLogDebug::WriteLogArgs(FLTEnum type, std::string_view format,
                                std::span<const engine::FormatArg> args) {
    // Called for its effects: it makes the instance and clears isCloseFile, and without either
    // WriteLogFile would drop the line.
    GetInstance();
    std::string text, error;
    if (!engine::TryFormat(format, args, text, &error))
        text = "Format error (" + error + ") in: " + std::string(format);
    WriteLogFile(type, std::move(text));
}

void FileLogDebug::WriteSysLogLine(std::string_view typeName, std::string_view text) {
    WriteLogLine(FLTEnum::SysLog, typeName, text);
}

void FileLogDebug::WriteLogLine(FLTEnum type, std::string_view typeName, std::string_view text) {
    // The text goes in as an argument, not as part of the format, so braces inside a message are
    // not read as placeholders. Type "Warning" and text "a{0}" give "[Warning:<time>]a{0}".
    WriteLog(type, "[{0}:{2}]{1}", typeName, text, engine::NowLocal().ToString("yyyy/MM/dd HH:mm:ss.ffff"));
}

void FileLogDebug::ForwardEngineLog() {
    if (engineSink_) return;
    // Opening or writing a file may log itself; that line stays on the console only.
    static bool writing = false;
    // Info is the one level whose file name differs from the engine's own name for it.
    auto typeName = [](engine::LogLevel level) {
        return level == engine::LogLevel::Info ? "Normal" : engine::LogLevelName(level);
    };
    engineSink_ = engine::Log::AddSink([typeName](engine::LogLevel level, std::string_view text) {
        // The writing flag is shared with the channel sink below, so a line logged while either
        // sink is writing reaches neither file through them.
        if (frontEndLine_ || writing) return;
        writing = true;
        WriteSysLogLine(typeName(level), text);
        writing = false;
    });
    netSink_ = engine::Log::AddChannelSink(FLTEnumName(FLTEnum::NetLog),
                                           [typeName](engine::LogLevel level, std::string_view text) {
                                               if (writing) return;
                                               writing = true;
                                               WriteLogLine(FLTEnum::NetLog, typeName(level), text);
                                               writing = false;
                                           });
}

void FileLogDebug::WriteConsole(engine::LogLevel level, std::string_view text) {
    frontEndLine_ = true;
    engine::Log::Write(level, text);
    frontEndLine_ = false;
}

void FileLogDebug::CloseLogFiles() {
    // Also makes AppendSysLogLineNow refuse until the next GetInstance call clears it. The closed
    // writers stay in fsDic, as WriteLogFile needs their paths to reopen them.
    isCloseFile = true;
    if (!_fileLogDebug) return;
    for (auto& [type, stream] : _fileLogDebug->fsDic)
        if (stream) stream->Close();
}

void FileLogDebug::Reset() {
    // The sinks go first: a line forwarded after the instance is gone would make a new one through
    // GetInstance. The ids then return to 0, which lets ForwardEngineLog install them again.
    if (engineSink_) engine::Log::RemoveSink(engineSink_);
    if (netSink_) engine::Log::RemoveSink(netSink_);
    engineSink_ = 0;
    netSink_ = 0;
    _fileLogDebug.reset();
    m_bIsEditorLog = false;
    m_bIsBuildLog = false;
    TheDefaultEncoding = engine::TextEncoding::Utf8;
    isCloseFile = false;
}

namespace {

// "<folder>/<name>_<stamp>.log", or "_1", "_2" ... before ".log" when that is taken.
std::string FreeDatedName(const std::string& folder, const std::string& name, const std::string& stamp) {
    std::string base = folder + "/" + name + "_" + stamp;
    std::string candidate = base + ".log";
    // A folder of that name counts as taken too. With "SysLog_<stamp>.log" and
    // "SysLog_<stamp>_1.log" present, the loop stops at "SysLog_<stamp>_2.log".
    for (int n = 1; engine::files::Exists(candidate) || engine::files::FolderExists(candidate); ++n)
        candidate = base + "_" + std::to_string(n) + ".log";
    return candidate;
}

}  // namespace

std::optional<std::string> FileLogDebug::LogFolder() {
    const auto& app = engine::Application::Get();
    // The build flag wins when both are set. An unset data folder gives "" and not "/log", which
    // would point at the file-system root.
    if (m_bIsBuildLog) return app.persistentDataPath.empty() ? "" : app.persistentDataPath + "/log";
    if (m_bIsEditorLog) return app.dataPath.empty() ? "" : app.dataPath + "/../log";
    return std::nullopt;
}

std::string FileLogDebug::LogFilePath(FLTEnum type) {
    const std::optional<std::string> folder = LogFolder();
    return folder && !folder->empty() ? *folder + "/" + FLTEnumName(type) + ".log" : std::string();
}

bool FileLogDebug::AppendSysLogLineNow(std::string_view typeName, std::string_view text) {
    const std::string path = LogFilePath(FLTEnum::SysLog);
    // An empty path covers both a run without logs and unset folders, since LogFilePath folds the
    // two cases together.
    if (path.empty() || isCloseFile) return false;
    std::string line = "[" + std::string(typeName) + ":" +
                       engine::NowLocal().ToString("yyyy/MM/dd HH:mm:ss.ffff") + "]" + std::string(text) +
                       "\n";
    const std::string bytes = engine::EncodeText(line, TheDefaultEncoding);
    // There is no O_CREAT, so a system log file that does not exist yet gives false. O_APPEND puts
    // the bytes at the current end even though the logger may hold the same file open.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return false;
    int err = 0;
    const bool written = engine::files::WriteAll(fd, bytes, err);
    ::close(fd);
    return written;
}

std::unique_ptr<engine::files::FileWriter> FileLogDebug::OpenLogFile(FLTEnum type) {
    std::string name = FLTEnumName(type);
    const std::optional<std::string> configured = LogFolder();
    // No log is wanted in this run, so the refusal is silent; the empty folder below is a set-up
    // problem and gets a warning.
    if (!configured) return nullptr;
    const std::string folder = *configured;
    if (folder.empty()) {
        // Folders not configured: refuse rather than write at the file-system root.
        engine::Log::Warning("[FileLogDebug]no data folder is set; " + name + " is not written");
        return nullptr;
    }
    std::string path = folder + "/" + name + ".log";
    // Truncating is right for a build log and for an editor log whose copy succeeded; it changes
    // to Append only where the old content has no copy.
    auto mode = engine::files::FileWriter::Mode::Truncate;
    if (!m_bIsBuildLog && engine::files::Exists(path)) {
        // Keep the last run's editor log under its last-write time; when that copy fails (logged),
        // append rather than lose it.
        auto ms = engine::files::LastWriteTimeMs(path);
        std::string stamp = ms ? engine::DateTime::FromUnixMilliseconds(*ms, engine::DateTime::Kind::Local)
                                     .ToString("yyyyMMdd-HHmmss")
                               : "";
        // A missing write time skips the copy, so FreeDatedName is not called with an empty stamp.
        if (!ms || !engine::files::Copy(path, FreeDatedName(folder, name, stamp)))
            mode = engine::files::FileWriter::Mode::Append;
    } else if (!engine::files::CreateFolders(folder)) {
        return nullptr;
    }
    auto stream = std::make_unique<engine::files::FileWriter>();
    if (!stream->Open(path, mode)) return nullptr;
    return stream;
}

void FileLogDebug::WriteLogFile(FLTEnum type, std::string value) {
    if (isCloseFile || !_fileLogDebug) return;
    auto& fsDic = _fileLogDebug->fsDic;
    auto it = fsDic.find(type);
    // A null result is stored as well, so a refused kind is not tried again on each line, even if
    // the folders are set later; Reset clears it.
    if (it == fsDic.end()) it = fsDic.emplace(type, OpenLogFile(type)).first;
    auto& stream = it->second;
    if (!stream) return;
    // A closed writer is reopened with Append, because the Truncate used at first opening would
    // erase what this run wrote before the close.
    if (!stream->IsOpen() && !stream->Open(stream->Path(), engine::files::FileWriter::Mode::Append)) {
        stream.reset();  // the reopen after a close failed (logged): drop this kind from now on
        return;
    }
    // Ends the line with exactly one added newline if it has none: "a" becomes "a\n", "a\n" stays,
    // and an empty text becomes a blank line.
    if (value.empty() || value.back() != '\n') value += '\n';
    stream->Write(engine::EncodeText(value, TheDefaultEncoding));
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kFileLogDebugRegistered =
    engine::StaticState::Register("FileLogDebug", [] { FileLogDebug::Reset(); });
}  // namespace
