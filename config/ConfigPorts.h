#pragma once
// What the configuration layer reaches in libraries above it (shell::Port slots, installed by the
// implementing library's Install...Services).
#include <cstdint>
#include <optional>
#include <string>

// Where configuration files come from. A path names a file without extension ("string/Login",
// "client/ABFileConfig"); the source adds ".json". In the client the resource facade provides it
// (the language and version variants are its concern); tests and tools read a folder. Without one
// no file exists.
class IConfigSource {
  public:
    virtual ~IConfigSource() = default;
    // The file's bytes, or none when it does not exist.
    virtual std::optional<std::string> LoadConfigBytes(const std::string& /*path*/) { return std::nullopt; }
};

// The channel numbers of the SDK bridge, as the client configuration reads them. Without the
// bridge the SDK reported no channel (0) and the base channel is 0.
class SdkChannelPort {
  public:
    virtual ~SdkChannelPort() = default;
    // The channel number that the SDK reported, 0 when it reported none.
    virtual int32_t GetSDKChannel() { return 0; }
    virtual int32_t GetBaseChannel() { return 0; }
};

// The resource-update screen, as the web configuration hands it the link buttons' mode and
// addresses once it is read. Nothing while no resource update runs.
class LoadingScreenPort {
  public:
    virtual ~LoadingScreenPort() = default;
    virtual void SetLoadingImageState(int32_t /*buttonType*/, const std::string& /*url1*/,
                                      const std::string& /*url2*/, int32_t /*unused*/) {}
};
