#pragma once
#include <optional>
#include <string>

class BundlePlatformPaths {
  public:
    // The folder name of the running platform in bundle URLs and the name of the main manifest
    // bundle: "Android", "iOS", "Windows", "OSX", "WebGL"; none on any other platform (editors
    // included).
    static std::optional<std::string> PlatformFolderName();
};
