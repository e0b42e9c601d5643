#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/world/Routine.h"

namespace shell {

class ScriptFunction;

// The server's clocks: device UTC and local milliseconds since 1970-01-01 plus the offsets taken
// from the server, truncated. Without the network client the offsets are 0.
class ServerClockPort {
  public:
    virtual ~ServerClockPort() = default;
    virtual uint64_t ServerUtcMs();
    virtual uint64_t ServerLocalMs();
};

// The platform SDK bridge as the shell uses it. Without it no channel is set and nothing is
// requested.
class SdkPort {
  public:
    virtual ~SdkPort() = default;
    // The SDK's two logout requests.
    virtual bool LogoutRequested() { return false; }
    virtual bool SecondLogoutRequested() { return false; }
    // Resets the bridge's state, which clears both requests.
    virtual void ResetState() {}
    virtual void ClearSecondLogoutRequest() {}
    // Starts the channel payment; the SDK calls the function later.
    virtual void PayItem(const std::string& /*item*/, std::shared_ptr<ScriptFunction> /*callback*/) {}
    virtual void OnBuyPrivilege() {}
    // The channel the SDK reported, 0 while none.
    virtual int32_t GetSDKChannel() { return 0; }
    // The channel id of the SDK parameter bag.
    virtual int32_t ChannelID() { return 0; }

    // What the login messages and the player's values report to the SDK.
    virtual void SetAccountInfo(const std::string& /*userId*/, const std::string& /*userName*/,
                                const std::string& /*sessionId*/) {}
    virtual void OnRoleCreate(uint64_t /*roleId*/, const std::string& /*name*/, uint64_t /*createTime*/) {}
    virtual void OnRoleLogin() {}
    virtual void SetRoleCreateTime(uint64_t /*createTime*/) {}
    virtual void LogoutAccount() {}
    // A change of one of the player's values (the SDK forwards rises of the role level).
    virtual void ReportValueChange(uint32_t /*key*/, int64_t /*delta*/, int32_t /*reason*/) {}
};

// One try of a file download from a list of base addresses (the network layer's downloader makes
// its own attempts, waits and time-outs inside it).
class FileDownload {
  public:
    virtual ~FileDownload() = default;
    // Fetches file (appended to a base address); the routine ends when the try is over.
    virtual engine::Routine Download(std::string file) = 0;
    // Empty (or none) on success.
    virtual std::optional<std::string> Error() const = 0;
    virtual const std::string& Bytes() const = 0;
};

// Makes the downloader of one try. The default makes one GET per try through the platform's web
// requests, with a stall time-out.
class HttpDownloaderPort {
  public:
    virtual ~HttpDownloaderPort() = default;
    virtual std::unique_ptr<FileDownload> Create(std::vector<std::string> baseUrls);
};

}  // namespace shell
