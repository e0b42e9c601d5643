#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <thread>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;  // guards the queue and the main-thread id only
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool console = true;
    bool mainBound = false;
    std::thread::id mainThread;
    std::vector<std::pair<LogLevel, std::string>> queue;
};

LogState& State() {
    static LogState state;
    return state;
}

bool OnMainThread(LogState& s) {
    std::lock_guard lock(s.mutex);
    if (!s.mainBound) {
        s.mainBound = true;
        s.mainThread = std::this_thread::get_id();
    }
    return s.mainThread == std::this_thread::get_id();
}

void Deliver(LogState& s, LogLevel level, std::string_view text) {
    if (s.console) {
        std::fprintf(stderr, "%s: %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    // A sink may add or remove sinks; iterate over a snapshot.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks)
        sink(level, text);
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
    auto& s = State();
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}
bool Log::ConsoleEnabled() {
    return State().console;
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    if (OnMainThread(s)) {
        Deliver(s, level, text);
        return;
    }
    std::lock_guard lock(s.mutex);
    s.queue.emplace_back(level, std::string(text));
}

void Log::BindMainThread() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.mainBound = true;
    s.mainThread = std::this_thread::get_id();
}

void Log::Pump() {
    auto& s = State();
    std::vector<std::pair<LogLevel, std::string>> pending;
    {
        std::lock_guard lock(s.mutex);
        pending.swap(s.queue);
    }
    for (auto& [level, text] : pending)
        Deliver(s, level, text);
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
