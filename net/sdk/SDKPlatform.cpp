/*
 * Stands in for the channel SDK on the desktop: Call posts the success event before it returns, or
 * nothing for a method it does not know.
 */
#include "net/sdk/SDKPlatform.h"

void DesktopSDKPlatform::Call(const std::string& method, const std::optional<std::string>&) {
    if (method == "InitSDK")
        Post("NotifyInitFinish", R"({"result_code":100})");
    else if (method == "Login")
        Post("NotifyLogin", R"({"result_code":100,"user_id":"desktop","session_id":"desktop"})");
    else if (method == "Logout")
        Post("NotifyLogout", R"({"result_code":100})");
}

std::string DesktopSDKPlatform::CallForString(const std::string& method) {
    if (method == "GetVersion") return "desktop";
    if (method == "GetChannel") return "desktop";
    // An unknown method gives an empty string.
    return {};
}
