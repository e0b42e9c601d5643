/*
 * Carries calls from the game to the channel SDK's platform and brings the platform's events back.
 * Calls go out by name through Platform(), which installs a desktop platform when none is set.
 * Events come in through PostEvent, which only queues them; DeliverEvents later takes them off in
 * order and turns the operation name into a kind through kKinds, and OnSDKEvent parses the text
 * and passes it to SDKManager::OnEvent. lock_ guards events_ but not platform_.
 */
#include "net/sdk/SDKAndroidBridge.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/io/JsonText.h"
#include "net/sdk/SDKManager.h"
#include "net/sdk/SDKPlatform.h"

namespace {

struct KindRow {
    SDKEventType kind;
    std::string_view name;
    std::string_view operation;
};
// The array size must match the rows: a larger one would leave a zeroed last row, whose empty
// operation name would map to kind 0.
constexpr std::array<KindRow, 8> kKinds = {{
    {SDKEventType::InitFinish, "InitFinish", "NotifyInitFinish"},
    {SDKEventType::Login, "Login", "NotifyLogin"},
    {SDKEventType::Logout, "Logout", "NotifyLogout"},
    {SDKEventType::Relogin, "Relogin", "NotifyRelogin"},
    {SDKEventType::VipInfo, "VipInfo", "NotifyVipInfo"},
    {SDKEventType::ExitGame, "ExitGame", "NotifyExitGame"},
    {SDKEventType::PayResult, "PayResult", "NotifyPayResult"},
    {SDKEventType::CheckReview, "CheckReview", "NotifyCheckReview"},
}};

// The event text as the log may show it: the account's id and session never reach a log.
std::string LoggableEvent(const std::string& evtStr) {
    auto parsed = engine::ParseJsonText<nlohmann::ordered_json>(evtStr);
    if (parsed.is_discarded() || !parsed.is_object()) {
        // Text that is not a JSON object has no members to erase, so it is searched for their
        // names instead: a text cut off after "user_id":"7" is replaced as a whole, while a plain
        // word is logged as it stands.
        const bool secret =
            evtStr.find("session_id") != std::string::npos || evtStr.find("user_id") != std::string::npos;
        return secret ? "<unreadable>" : evtStr;
    }
    parsed.erase("session_id");
    parsed.erase("user_id");
    // The replace handler substitutes invalid UTF-8; the default one would throw here, before the
    // event is handled.
    return parsed.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string_view SDKEventTypeName(SDKEventType kind) {
    for (const auto& row : kKinds)
        if (row.kind == kind) return row.name;
    return {};
}

std::optional<SDKEventType> SDKEventTypeOfOperation(std::string_view operation) {
    for (const auto& row : kKinds)
        if (row.operation == operation) return row.kind;
    return std::nullopt;
}

SDKAndroidBridge& SDKAndroidBridge::GetInstance() {
    static SDKAndroidBridge bridge;
    return bridge;
}

void SDKAndroidBridge::SetPlatform(std::shared_ptr<SDKPlatform> platform) {
    {
        // The lock covers only the queue and is released before the platform is called, because
        // PostEvent takes the same non-recursive mutex.
        std::lock_guard<std::mutex> guard(lock_);
        events_.clear();
    }
    // The old platform loses its sink so that it stops posting into the queue the new one fills.
    if (platform_) platform_->SetEventSink(nullptr);
    platform_ = std::move(platform);
    if (platform_)
        platform_->SetEventSink(
            [this](const std::string& op, const std::string& json) { PostEvent(op, json); });
}

SDKPlatform& SDKAndroidBridge::Platform() {
    if (!platform_) SetPlatform(std::make_shared<DesktopSDKPlatform>());
    return *platform_;
}

void SDKAndroidBridge::InitSDK() {
    Platform().Call("InitSDK", std::nullopt);
}
void SDKAndroidBridge::Login() {
    Platform().Call("Login", std::nullopt);
}
void SDKAndroidBridge::Logout() {
    Platform().Call("Logout", std::nullopt);
}
void SDKAndroidBridge::ExitGame() {
    Platform().Call("ExitGame", std::nullopt);
}
void SDKAndroidBridge::SubmitGameData(const SDKParams& params) {
    Platform().Call("SubmitGameData", params.ToJson());
}
void SDKAndroidBridge::PayItem(const SDKParams& params) {
    Platform().Call("PayItem", params.ToJson());
}
std::string SDKAndroidBridge::GetVersion() {
    return Platform().CallForString("GetVersion");
}
std::string SDKAndroidBridge::GetChannel() {
    return Platform().CallForString("GetChannel");
}

std::string SDKAndroidBridge::BuildLoginToken(const SDKParams& params) {
    nlohmann::ordered_json token = nlohmann::ordered_json::object();
    token["id"] = params.GetString(SDKParamKeys::user_id);
    token["token"] = params.GetString(SDKParamKeys::session_id);
    token["data"] = GetChannel();
    token["version"] = GetVersion();
    return token.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void SDKAndroidBridge::OnSDKEvent(SDKEventType kind, const std::string& evtStr) {
    engine::Log::Info("OnVeskSDKEvent--->eventType:" + std::string(SDKEventTypeName(kind)) +
                      "eventStr:" + LoggableEvent(evtStr));
    SDKParams params;
    if (!params.FromJson(evtStr)) return;
    const std::optional<int32_t> code = params.GetInt(SDKParamKeys::result_code);
    if (!code) return;
    // The raw code goes along with the success flag because a purchase must tell a cancel from
    // other failures.
    SDKManager::OnEvent(kind, *code == SDKResultCode::Success, *code, params);
}

void SDKAndroidBridge::PostEvent(const std::string& operation, const std::string& json) {
    std::lock_guard<std::mutex> guard(lock_);
    events_.emplace_back(operation, json);
}

size_t SDKAndroidBridge::PendingEvents() {
    std::lock_guard<std::mutex> guard(lock_);
    return events_.size();
}

void SDKAndroidBridge::DeliverEvents() {
    for (;;) {
        std::pair<std::string, std::string> event;
        {
            // The lock is held only to take one event, so a handler may call PostEvent; what it
            // posts joins the end and is still delivered in this call.
            std::lock_guard<std::mutex> guard(lock_);
            if (events_.empty()) return;
            event = std::move(events_.front());
            events_.pop_front();
        }
        const auto kind = SDKEventTypeOfOperation(event.first);
        // An unknown operation costs only its own event; the loop goes on with the next.
        if (!kind) {
            engine::Log::Warning("[SDK] no receiver operation " + event.first);
            continue;
        }
        OnSDKEvent(*kind, event.second);
    }
}
