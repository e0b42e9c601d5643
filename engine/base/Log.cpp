/*
 * Routes log lines to stderr and to registered sinks, with the logger's state in one
 * function-local static. A write on the main thread goes straight through Deliver; a write from
 * another thread is copied into a queue that Pump later drains through the same Deliver.
 * LogCapture is an ordinary sink that stores what it receives. The main thread is the first one to
 * write unless BindMainThread names it earlier, so a program whose workers may log first has to
 * bind before they start.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <thread>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    std::string channel;  // empty: every line
    Log::Sink sink;
};

struct Line {
    LogLevel level;
    std::string text;
    std::string channel;
};

struct LogState {
    std::mutex mutex;  // guards the queue and the main-thread id only
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool console = true;
    bool mainBound = false;
    std::thread::id mainThread;
    std::vector<Line> queue;
};

LogState& State() {
    static LogState state;
    return state;
}

// Claims the calling thread as main when none is bound yet, so even this check may write state and
// needs the lock.
bool OnMainThread(LogState& s) {
    std::lock_guard lock(s.mutex);
    if (!s.mainBound) {
        s.mainBound = true;
        s.mainThread = std::this_thread::get_id();
    }
    return s.mainThread == std::this_thread::get_id();
}

void Deliver(LogState& s, LogLevel level, std::string_view text, std::string_view channel) {
    if (s.console) {
        std::fprintf(stderr, "%s: %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    // A sink may add or remove sinks; iterate over a snapshot.
    auto sinks = s.sinks;
    // A line for "NetLog" reaches the sinks without a channel and those of "NetLog", but no sink
    // of another channel. A sink removed by an earlier one still gets the current line, and a
    // newly added one starts with the next.
    for (auto& entry : sinks)
        if (entry.channel.empty() || entry.channel == channel) entry.sink(level, text);
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    return "Info";
}

int Log::AddSink(Sink sink) {
    return AddChannelSink(std::string(), std::move(sink));
}

int Log::AddChannelSink(std::string channel, Sink sink) {
    auto& s = State();
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(channel), std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::erase_if(s.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}
bool Log::ConsoleEnabled() {
    return State().console;
}

void Log::Write(LogLevel level, std::string_view text) {
    Write(std::string_view(), level, text);
}

void Log::Write(std::string_view channel, LogLevel level, std::string_view text) {
    auto& s = State();
    if (OnMainThread(s)) {
        Deliver(s, level, text, channel);
        return;
    }
    // The views may point at text that is gone by the time Pump runs, so the queue keeps its own
    // strings.
    std::lock_guard lock(s.mutex);
    s.queue.push_back({level, std::string(text), std::string(channel)});
}

void Log::BindMainThread() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.mainBound = true;
    s.mainThread = std::this_thread::get_id();
}

void Log::Pump() {
    auto& s = State();
    std::vector<Line> pending;
    {
        // Only the swap is under the lock: a sink that logs enters OnMainThread, which takes the
        // same non-recursive mutex and would deadlock if delivery ran inside it.
        std::lock_guard lock(s.mutex);
        pending.swap(s.queue);
    }
    for (const Line& line : pending)
        Deliver(s, line.level, line.text, line.channel);
}

LogCapture::LogCapture() {
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        entries_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (auto& e : entries_)
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

}  // namespace engine
