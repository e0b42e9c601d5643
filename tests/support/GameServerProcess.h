#pragma once
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

#ifndef GAMESERVER_PATH
#define GAMESERVER_PATH "gameserver"
#endif

// The local game server as a child process: started with a port (0 by default, the port it
// picked is read from its "listening 127.0.0.1:PORT" line), signalled, and always ended. Its log
// lines (standard error) go to logFile when one is given: emptied at the first start, appended to
// at a restart, so the lines of the run before are kept.
class GameServerProcess {
  public:
    ~GameServerProcess() { Kill(); }

    bool Start(std::vector<std::string> args, int port = 0, std::string program = GAMESERVER_PATH,
               std::string logFile = "") {
        int out[2];
        if (::pipe(out) != 0) return false;
        std::vector<std::string> argv = {program, "--port", std::to_string(port), "--max-seconds", "120"};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (auto& a : argv)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (!logFile.empty()) {
            const int fresh = logFile == logFile_ ? 0 : O_TRUNC;
            posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | fresh, 0644);
        }
        logFile_ = logFile;
        const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, raw.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
        if (rc != 0) {
            pid_ = -1;
            return false;
        }
        std::string line;
        if (!WaitLine("listening 127.0.0.1:", 10000, &line)) return false;
        port_ = std::stoi(line.substr(line.rfind(':') + 1));
        return true;
    }
    int Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    // The log file's text so far (empty without one).
    std::string Log() const {
        std::ifstream in(logFile_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The log lines that hold fragment.
    int LogCount(const std::string& fragment) const {
        std::istringstream in(Log());
        int n = 0;
        for (std::string line; std::getline(in, line);)
            n += line.find(fragment) != std::string::npos;
        return n;
    }
    void Signal(int signal) {
        if (pid_ > 0) ::kill(pid_, signal);
    }
    // Reads stdout lines until one starts with prefix.
    bool WaitLine(const std::string& prefix, int timeoutMs = 5000, std::string* line = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            for (size_t nl; (nl = buffer_.find('\n')) != std::string::npos;) {
                std::string l = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                if (l.rfind(prefix, 0) == 0) {
                    if (line) *line = l;
                    return true;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) != 1) return false;
            char chunk[512];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }
    // Waits for the process to end; its exit status, or -1.
    int WaitExit(int timeoutMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                if (out_ >= 0) ::close(out_);
                out_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() > deadline) return -1;
            ::usleep(1000);
        }
        return -1;
    }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        if (out_ >= 0) ::close(out_);
        out_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    int port_ = 0;
    std::string buffer_;
    std::string logFile_;
};
