#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

#ifndef GAMESERVER_PATH
#define GAMESERVER_PATH "gameserver"
#endif

// The local game server as a child process: started with a port (0 by default, the port it
// picked is read from its "listening 127.0.0.1:PORT" line), signalled, and always ended. Its log
// lines (standard error) go to logFile when one is given: emptied at the first start, appended to
// at a restart, so the lines of the run before are kept.
class GameServerProcess {
  public:
    bool Start(std::vector<std::string> args, int port = 0, std::string program = GAMESERVER_PATH,
               std::string logFile = "") {
        std::vector<std::string> argv = {program, "--port", std::to_string(port), "--max-seconds", "120"};
        argv.insert(argv.end(), args.begin(), args.end());
        ChildProcess::Streams streams;
        if (!logFile.empty()) {
            streams.errors = ChildProcess::Errors::IntoFile;
            streams.errorFile = logFile;
            streams.truncateFile = logFile != logFile_;
        }
        logFile_ = logFile;
        if (!process_.Spawn(std::move(argv), streams)) return false;
        std::string line;
        if (!WaitLine("listening 127.0.0.1:", 10000, &line)) return false;
        port_ = std::stoi(line.substr(line.rfind(':') + 1));
        return true;
    }
    int Port() const { return port_; }
    pid_t Pid() const { return process_.Pid(); }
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
    void Signal(int signal) { process_.Signal(signal); }
    // Reads stdout lines until one starts with prefix.
    bool WaitLine(const std::string& prefix, int timeoutMs = 5000, std::string* line = nullptr) {
        return process_.WaitLine(prefix, timeoutMs, line);
    }
    // Waits for the process to end; its exit status, or -1.
    int WaitExit(int timeoutMs = 5000) { return process_.WaitExit(timeoutMs); }
    void Kill() { process_.Kill(); }

  private:
    ChildProcess process_;
    int port_ = 0;
    std::string logFile_;
};
