/*
 * Adapts the network layer's clock, downloader and SDK bridge to the port interfaces through which
 * other libraries reach them. InstallNetServices puts one shared adapter into each port slot and
 * installs a factory for the message manager. The adapters hold no state of their own except the
 * download one, which owns its downloader.
 */
#include "net/NetServices.h"

#include <memory>

#include "config/ConfigPorts.h"
#include "net/ServerClock.h"
#include "net/http/HttpDownloader.h"
#include "net/protocol/MessageManager.h"
#include "net/sdk/SDKAndroidBridge.h"
#include "net/sdk/SDKManager.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/game/GameModule.h"

namespace {

class NetServerClock : public shell::ServerClockPort {
  public:
    uint64_t ServerUtcMs() override { return ServerClock::ServerUtcMs(); }
    uint64_t ServerLocalMs() override { return ServerClock::ServerLocalMs(); }
};

// The network layer's downloader: five requests per base address with pauses, a stall time-out.
class NetDownload : public shell::FileDownload {
  public:
    explicit NetDownload(std::vector<std::string> baseUrls)
        : downloader_(std::make_shared<HttpDownloader>(std::move(baseUrls))) {}
    engine::Routine Download(std::string file) override { return downloader_->Download(std::move(file)); }
    std::optional<std::string> Error() const override { return downloader_->Error(); }
    const std::string& Bytes() const override {
        // Bytes returns a reference, so the case without data needs an empty string that outlives
        // the call.
        static const std::string none;
        return downloader_->Data() ? *downloader_->Data() : none;
    }

  private:
    std::shared_ptr<HttpDownloader> downloader_;
};

class NetDownloads : public shell::HttpDownloaderPort {
  public:
    // Each call makes a separate downloader, so the result and error of one download do not mix
    // with another's.
    std::unique_ptr<shell::FileDownload> Create(std::vector<std::string> baseUrls) override {
        return std::make_unique<NetDownload>(std::move(baseUrls));
    }
};

// The channel SDK bridge as the shell reaches it.
class SdkService : public shell::SdkPort {
  public:
    // The flag queries read static members directly, so polling them does not create the manager.
    bool LogoutRequested() override { return SDKManager::hasReceiveLogout; }
    // The second logout request is carried by the isReloginSuccess flag, which stays set until
    // ClearSecondLogoutRequest or other code clears it.
    bool SecondLogoutRequested() override { return SDKManager::isReloginSuccess; }
    void ResetState() override { SDKManager::GetInstance().Reset(); }
    void ClearSecondLogoutRequest() override { SDKManager::isReloginSuccess = false; }
    void PayItem(const std::string& item, std::shared_ptr<shell::ScriptFunction> callback) override {
        SDKManager::GetInstance().Pay(item, std::move(callback));
    }
    void OnBuyPrivilege() override { SDKManager::GetInstance().OnBuyPrivilege(); }
    // Shares the static helper with SdkChannels, so both ports report the same channel.
    int32_t GetSDKChannel() override { return SdkChannel(); }
    int32_t ChannelID() override { return SDKAndroidBridge::GetInstance().GetChannelId(); }

    // The class-wide channel, read without making the SDK manager (and its receiver object).
    static int32_t SdkChannel() { return SDKManager::sdkChannel == -1 ? 0 : SDKManager::sdkChannel; }
};

class SdkChannels : public SdkChannelPort {
  public:
    // A channel of -1 is reported as 0 and other values pass unchanged, by way of the static
    // helper, so no SdkService object is needed.
    int32_t GetSDKChannel() override { return SdkService::SdkChannel(); }
    int32_t GetBaseChannel() override { return 0; }
};

}  // namespace

void InstallNetServices() {
    shell::Port<shell::ServerClockPort>::Set(std::make_shared<NetServerClock>());
    shell::Port<shell::HttpDownloaderPort>::Set(std::make_shared<NetDownloads>());
    shell::Port<shell::SdkPort>::Set(std::make_shared<SdkService>());
    shell::Port<SdkChannelPort>::Set(std::make_shared<SdkChannels>());
    // Only the factory is stored here; GetInstance runs when the factory is called.
    GameModuleFactories::Install("MessageManager", [] { return MessageManager::GetInstance(); });
}
