#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

const char* LogLevelName(LogLevel level);

// The one logger of the process. Sinks receive every message in order. Calls from the main thread
// are delivered at once; calls from other threads are queued and delivered by Pump() on the main
// thread (the frame loop pumps once a frame), so sinks never run concurrently.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static int AddSink(Sink sink);
    // A sink of one channel's lines only (see the channel form of Write).
    static int AddChannelSink(std::string channel, Sink sink);
    static void RemoveSink(int id);

    // The console sink (stderr) is on by default; tests and quiet runs turn it off.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();

    static void Write(LogLevel level, std::string_view text);
    // A line of a named channel ("NetLog"): every sink gets it as any line, and the channel's
    // sinks get it too, in order and on the main thread like the rest.
    static void Write(std::string_view channel, LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }

    // The thread that counts as main; by default the first thread that logs or calls this.
    static void BindMainThread();
    // Delivers messages queued by other threads. Main thread only.
    static void Pump();
};

// Collects messages for the lifetime of the object (tests).
class LogCapture {
  public:
    struct Entry {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

  private:
    int sink_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace engine
