#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads the URLs of local files at once, as the package's built-in files are read on a phone:
//   "file://<path>"                    the file at <path>, as given (no percent-decoding, since the
//                                      game builds these URLs by plain concatenation)
//   "jar:file://<archive>!/<entry>"    the entry of the package: <archive> must be the package
//                                      (Application::dataPath), whose entries are the files below
//                                      that folder ("!/assets/x" is dataPath + "/assets/x"); an
//                                      entry that would leave the package is refused
//   "/<path>"                          an absolute path without a scheme, read as a file (the
//                                      built-in folder's path is one on this platform)
class BuiltInReader {
  public:
    static bool Handles(std::string_view url);
    // The local path of a built-in URL; none with the reason in error.
    static std::optional<std::string> PathOf(std::string_view url, std::string& error);
    // The file's bytes; none with an error text (nothing is logged).
    static std::optional<std::string> Read(std::string_view url, std::string& error);
};

}  // namespace engine
