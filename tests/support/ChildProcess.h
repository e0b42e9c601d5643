/*
 * Starts a child program with posix_spawn, joined to the test by pipes, then lets the test wait
 * for an output line, send signals and collect the exit status. Spawn sets the process id and the
 * parent's pipe ends, which the other methods share; WaitLine fills and consumes a text buffer
 * from the output pipe. Both ways of reaping the child, WaitExit and Kill, reset the id and close
 * the pipes, so one object can run several programs in turn.
 */
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

// A program the test runs beside itself (a local server): its standard output is read line by
// line, its standard error goes where the test says, and it is always ended with the test.
class ChildProcess {
  public:
    enum class Errors { Inherit, Discard, IntoOutput, IntoFile };
    struct Streams {
        Errors errors = Errors::Inherit;
        std::string errorFile;     // for IntoFile
        bool truncateFile = true;  // for IntoFile: empty it first, or append
        bool input = false;        // keep a pipe to its standard input, closed when the test ends

        static Streams ErrorsTo(Errors errors, bool input = false) {
            Streams s;
            s.errors = errors;
            s.input = input;
            return s;
        }
    };

    ChildProcess() = default;
    // A copy would hold the same process id and descriptors, so both objects would kill the child
    // and close the pipes.
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Kill(); }

    bool Spawn(std::vector<std::string> argv) { return Spawn(std::move(argv), Streams{}); }
    bool Spawn(std::vector<std::string> argv, const Streams& streams) {
        // One object holds one child: a previous one is killed and its pipes closed before the
        // members are overwritten.
        Kill();
        int out[2], in[2] = {-1, -1};
        if (::pipe(out) != 0) return false;
        if (streams.input && ::pipe(in) != 0) return false;
        std::vector<char*> raw;
        // The pointers lead into the by-value argv, which outlives the posix_spawn call; the array
        // must end with a null.
        for (auto& a : argv)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (streams.input) {
            posix_spawn_file_actions_adddup2(&actions, in[0], 0);
            // If the child kept this write end, it would never see end of input on its own
            // standard input.
            posix_spawn_file_actions_addclose(&actions, in[1]);
        }
        switch (streams.errors) {
            case Errors::Inherit:
                break;
            case Errors::Discard:
                posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
                break;
            case Errors::IntoOutput:
                posix_spawn_file_actions_adddup2(&actions, out[1], 2);
                break;
            case Errors::IntoFile:
                // The child opens the file itself. O_APPEND puts each write at the current end,
                // also when the file was emptied first.
                posix_spawn_file_actions_addopen(
                    &actions, 2, streams.errorFile.c_str(),
                    O_WRONLY | O_CREAT | O_APPEND | (streams.truncateFile ? O_TRUNC : 0), 0644);
                break;
        }
        // posix_spawn does not search PATH, so argv must begin with the path of the program.
        const int rc = posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
        if (streams.input) {
            ::close(in[0]);
            in_ = in[1];
        }
        // Lines left by an earlier child must not match for this one.
        buffer_.clear();
        if (rc != 0) {
            pid_ = -1;
            Close();
            return false;
        }
        return true;
    }

    pid_t Pid() const { return pid_; }
    void Signal(int signal) {
        // With -1, kill would signal every process the test may signal.
        if (pid_ > 0) ::kill(pid_, signal);
    }

    // Reads output lines until one starts with prefix (or, with anywhere, holds it).
    bool WaitLine(const std::string& prefix, int timeoutMs = 5000, std::string* line = nullptr,
                  bool anywhere = false) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // Buffered lines are tried before the deadline, so they can match even with a zero
            // timeout. Lines passed over are dropped: with "a\nready 80\nre" and prefix "ready",
            // "a" is lost, "ready 80" is returned and "re" waits for its newline.
            for (size_t nl; (nl = buffer_.find('\n')) != std::string::npos;) {
                std::string l = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                if (anywhere ? l.find(prefix) != std::string::npos : l.rfind(prefix, 0) == 0) {
                    if (line) *line = l;
                    return true;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || out_ < 0) return false;
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) != 1) return false;
            char chunk[512];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            // Zero means end of output, which can arrive because Spawn closed the parent's copy of
            // the write end.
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
                // Once reaped, the id may be given to another process, so Kill must not use it
                // again.
                pid_ = -1;
                Close();
                // A death by signal is reported as shells do: SIGKILL, 9, gives 137.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() > deadline) return -1;
            ::usleep(1000);
        }
        return -1;
    }

    // Ends it with the signal (a kill by default) and waits for it.
    void Kill(int signal = SIGKILL) {
        if (pid_ > 0) {
            ::kill(pid_, signal);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        Close();
    }

  private:
    void Close() {
        if (in_ >= 0) ::close(in_);
        if (out_ >= 0) ::close(out_);
        in_ = out_ = -1;
    }
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
};
