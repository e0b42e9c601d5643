/*
 * Forwards each platform notification to the bridge's OnSDKEvent, with the event kind fixed by the
 * method called, and drains the bridge's queue on update. Queued events do not pass through the
 * Notify methods: DeliverEvents looks up the kind itself and calls OnSDKEvent directly.
 */
#include "net/sdk/SDKEventController.h"

#include "net/sdk/SDKAndroidBridge.h"

void SDKEventController::NotifyInitFinish(const std::string& e) {
    SDKAndroidBridge::GetInstance().OnSDKEvent(SDKEventType::InitFinish, e);
}
void SDKEventController::NotifyLogin(const std::string& e) {
    SDKAndroidBridge::GetInstance().OnSDKEvent(SDKEventType::Login, e);
}
void SDKEventController::NotifyRelogin(const std::string& e) {
    SDKAndroidBridge::GetInstance().OnSDKEvent(SDKEventType::Relogin, e);
}
void SDKEventController::NotifyLogout(const std::string& e) {
    SDKAndroidBridge::GetInstance().OnSDKEvent(SDKEventType::Logout, e);
}
void SDKEventController::NotifyPayResult(const std::string& e) {
    SDKAndroidBridge::GetInstance().OnSDKEvent(SDKEventType::PayResult, e);
}
void SDKEventController::NotifyVipInfo(const std::string& e) {
    SDKAndroidBridge::GetInstance().OnSDKEvent(SDKEventType::VipInfo, e);
}
void SDKEventController::NotifyExitGame(const std::string& e) {
    SDKAndroidBridge::GetInstance().OnSDKEvent(SDKEventType::ExitGame, e);
}
void SDKEventController::NotifyCheckReview(const std::string& e) {
    SDKAndroidBridge::GetInstance().OnSDKEvent(SDKEventType::CheckReview, e);
}

// One update empties the whole queue, including events posted while it is being delivered.
void SDKEventController::OnUpdate() {
    SDKAndroidBridge::GetInstance().DeliverEvents();
}
