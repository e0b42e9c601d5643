#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "net/sdk/SDKParams.h"

class SDKPlatform;

// The kinds of the platform's events.
enum class SDKEventType : int32_t {
    InitFinish = 0,
    Login = 1,
    Logout = 2,
    Relogin = 3,
    VipInfo = 4,
    ExitGame = 5,
    PayResult = 6,
    CheckReview = 7,
};
std::string_view SDKEventTypeName(SDKEventType kind);
// The kind of a receiver operation name ("NotifyLogin" ...), none for any other name.
std::optional<SDKEventType> SDKEventTypeOfOperation(std::string_view operation);

// The game's one way to the channel SDK: named calls on the platform, and the platform's events
// turned into state changes of the SDK manager. No phone-side code is built here: the platform is
// an SDKPlatform (the desktop stand-in unless one is installed).
class SDKAndroidBridge {
  public:
    static SDKAndroidBridge& GetInstance();

    // Installs the platform (none puts the desktop stand-in back) and drops undelivered events.
    void SetPlatform(std::shared_ptr<SDKPlatform> platform);
    SDKPlatform& Platform();

    void InitSDK();
    void Login();
    void Logout();
    void ExitGame();
    void SubmitGameData(const SDKParams& params);
    void PayItem(const SDKParams& params);
    std::string GetVersion();
    std::string GetChannel();
    int32_t GetChannelId() const { return 0; }

    // {"id":user_id,"token":session_id,"data":GetChannel,"version":GetVersion}, all strings.
    std::string BuildLoginToken(const SDKParams& params);
    // Logs the event (without its credentials), parses it and applies the manager's reaction; a
    // text that is not an object, or without an integer "result_code", is dropped.
    void OnSDKEvent(SDKEventType kind, const std::string& evtStr);

    // Queues an event of the platform (any thread) for the next delivery.
    void PostEvent(const std::string& operation, const std::string& json);
    // Delivers the queued events in order through the receiver (main thread).
    void DeliverEvents();
    size_t PendingEvents();

  private:
    std::shared_ptr<SDKPlatform> platform_;
    std::mutex lock_;
    std::deque<std::pair<std::string, std::string>> events_;
};
