#pragma once

namespace client {
// Parses the flags, sets up folders, logging and the frame loop, runs it and prints a summary.
int RunClient(int argc, char** argv);
}  // namespace client
