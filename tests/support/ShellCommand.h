#pragma once
#include <cstdio>
#include <string>

namespace testing_support {

// Runs a command through the shell and gives its whole output.
inline std::string RunOutput(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, p))
            out += buffer;
        ::pclose(p);
    }
    return out;
}

// Runs a command through the shell and gives its first output line.
inline std::string RunFirstLine(const std::string& command) {
    std::string out = RunOutput(command);
    return out.substr(0, out.find('\n'));
}

}  // namespace testing_support
