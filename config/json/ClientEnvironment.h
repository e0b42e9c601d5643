#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// What the client configuration reads of its neighbours: the channel numbers of the SDK bridge
// and the splash-screen notice of the package customisation. The shell provides it once those
// exist; until one is set the SDK holds no channel (0), the base channel is 0 and there is no
// notice text.
class IClientEnvironment {
  public:
    virtual ~IClientEnvironment() = default;
    // The channel number that the SDK reported, 0 when it reported none.
    virtual int32_t GetSDKChannel() = 0;
    virtual int32_t GetBaseChannel() = 0;
    // The splash-screen notice text of the package customisation, or none.
    virtual std::optional<std::string> GetSplashCopyRight() = 0;
};

// The process-wide environment, or none.
IClientEnvironment* GetClientEnvironment();
void SetClientEnvironment(std::shared_ptr<IClientEnvironment> environment);
