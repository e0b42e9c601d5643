#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The installed package's facts as the operating system gives them. The headless platform stands
// in for the Android package manager with the application's identity (engine::Application).
class AndroidNativeCode {
  public:
    struct PackageInfo {
        std::string packageName;
        int32_t versionCode = 0;
    };
    // The installed package's version code; engine::Error where there is no Android package.
    static int32_t GetVersionCode();
    static PackageInfo GetPackageInfo();
};

class IOSNativeCode {
  public:
    // Never has a value.
    static std::optional<std::string> GetBuildNumber() { return std::nullopt; }
};
