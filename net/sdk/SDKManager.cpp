/*
 * Keeps the login, role and purchase state of the channel SDK and turns game actions into bridge
 * calls. Requests go out through SDKAndroidBridge, and their answers return later as events
 * through OnEvent, which updates the class-wide flags and runs the waiting callbacks. Creating the
 * instance also creates the receiver object whose update delivers those events, so GetInstance
 * must have run before an answer can arrive that way. Role reports and purchases are filled from
 * accountInfo, roleInfo, the client configuration and the player data port. Only the creation of
 * the instance is locked; the state itself is not.
 */
#include "net/sdk/SDKManager.h"

#include <charconv>
#include <cstdio>

#include "config/json/Client.h"
#include "config/json/DebugConfig.h"
#include "config/json/GoodsConfig.h"
#include "config/json/WebConfig.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/io/JsonText.h"
#include "engine/text/Format.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "net/ServerClock.h"
#include "net/sdk/SDKEventController.h"
#include "shell/Port.h"
#include "shell/ScriptValue.h"

namespace {

// The bag made when the class state is set up: it takes the first number and is never sent.
std::optional<SDKParams> spare = SDKParams();

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

std::string Decimal(int64_t v) {
    return std::to_string(v);
}

// A member of the purchase request as text; a missing one is the calling script's error.
std::string Member(const nlohmann::ordered_json& request, const char* name) {
    auto it = request.find(name);
    if (it == request.end()) throw engine::Error(std::string("PayItem: the request has no \"") + name + "\"");
    // Strings come back without quotes and null as empty text; other values keep their JSON form,
    // so 6 gives "6" and true gives "true".
    if (it->is_string()) return it->get<std::string>();
    if (it->is_null()) return {};
    return it->dump();
}

std::optional<float> ParseFloat(const std::string& text) {
    float value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars does not skip leading blanks, so they are stepped over here.
    while (first != last && (*first == ' ' || *first == '\t'))
        ++first;
    auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be used up: " 6.5" gives 6.5, but "6.5 yuan" and an empty or blank text
    // give none.
    if (first == last || error != std::errc() || end != last) return std::nullopt;
    return value;
}

// Unlike ParseFloat this accepts no leading blanks; "1" gives 1, while " 1", "1.0" and numbers
// beyond 32 bits give none.
std::optional<int32_t> ParseInt(const std::string& text) {
    int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace

// Absent strings print as nothing: role 7 of level 1 named Ann with create time 100 gives
// "roleId:7roleLevel:1roleName:AnnroleCT:100roleLUT:".
std::string SDKRoleInfo::ToString() const {
    return engine::Format("roleId:{0}roleLevel:{1}roleName:{2}roleCT:{3}roleLUT:{4}",
                          {std::to_string(roleId), std::to_string(roleLevel), roleName.value_or(""),
                           roleCT.value_or(""), roleLUT.value_or("")});
}

// A static inside the function is built on first use, so it is ready even for a caller that runs
// during static initialisation.
std::unique_ptr<SDKManager>& SDKManager::Instance() {
    static std::unique_ptr<SDKManager> instance;
    return instance;
}

std::mutex& SDKManager::InstanceLock() {
    static std::mutex lock;
    return lock;
}

std::optional<SDKParams>& SDKManager::SpareParams() {
    return spare;
}

SDKManager& SDKManager::GetInstance() {
    std::lock_guard<std::mutex> guard(InstanceLock());
    auto& instance = Instance();
    if (!instance) {
        // The receiver is built before the instance is stored, so if a step throws, the next call
        // starts again. It is kept across scenes because its update is what delivers the
        // platform's queued events.
        engine::SceneObject* object = engine::SceneObject::Create("sdk_receiver");
        object->Add<SDKEventController>();
        engine::Runtime::Current().KeepAcrossScenes(*object);
        receiverObject.Reset(object);
        instance.reset(new SDKManager());
    }
    return *instance;
}

void SDKManager::SetPlayerData(std::shared_ptr<SDKPlayerData> data) {
    shell::Port<SDKPlayerData>::Set(std::move(data));
}

SDKPlayerData& SDKManager::PlayerData() {
    return shell::Port<SDKPlayerData>::Get();
}

void SDKManager::ResetForTesting() {
    Instance().reset();
    receiverObject.Reset(nullptr);
    sdkChannel = -1;
    isInitSuccess = isLoginWaitInit = false;
    loginSuccessCallback = nullptr;
    loginFailCallback = nullptr;
    sdkLoginToken.reset();
    isWaitSDKLogin = hasReceiveLogout = isReloginSuccess = isShouldRelogin = false;
    hasReceiveRelogin = isLogoutForUpdate = hasResetLogin = false;
    payCallback.reset();
    accountInfo.reset();
    roleInfo.reset();
    SDKReviewState::isReview = SDKReviewState::isReviewChecked = false;
    // The counter goes back before the spare bag is rebuilt, so that the bag takes the first
    // number again, as at program start.
    SDKParams::ResetCounterForTesting(0);
    spare.emplace();
}

void SDKManager::InitSDK() {
    SDKAndroidBridge::GetInstance().InitSDK();
}

// Starts a login, initialising the SDK first when that has not succeeded yet. In that case
// isLoginWaitInit stays set until the InitFinish event, which either calls Login again or reports
// the failure.
void SDKManager::Login(std::function<void()> onSuccess) {
    // The first value reads True when no callback was passed.
    engine::Log::Info(engine::Format("Login--->{0},{1}", {TrueFalse(!onSuccess), TrueFalse(isInitSuccess)}));
    hasReceiveRelogin = false;
    isShouldRelogin = false;
    // An empty argument keeps the earlier callback. The repeated call from the InitFinish event
    // relies on this, since it passes none.
    if (onSuccess) loginSuccessCallback = std::move(onSuccess);
    if (isInitSuccess) {
        isLoginWaitInit = false;
        SDKAndroidBridge::GetInstance().Login();
    } else {
        isLoginWaitInit = true;
        SDKAndroidBridge::GetInstance().InitSDK();
    }
}

void SDKManager::SetLoginFailCallback(std::function<void()> onFail) {
    loginFailCallback = std::move(onFail);
}

void SDKManager::InvokeLoginFail() {
    if (!loginFailCallback) return;
    // The slot is emptied before the call, so the callback runs once per setting and may install a
    // new one, or start another login, without losing it afterwards.
    auto callback = std::move(loginFailCallback);
    loginFailCallback = nullptr;
    callback();
}

void SDKManager::Logout() {
    SDKAndroidBridge::GetInstance().Logout();
}

void SDKManager::LogoutAccount() {
    // An earlier logout answer is forgotten, so that hasReceiveLogout can only become true through
    // a later event. Clearing isLogoutForUpdate makes that event record its result instead of
    // resetting the login state.
    hasReceiveLogout = false;
    isLogoutForUpdate = false;
    Logout();
}

void SDKManager::LogoutForUpdate() {
    // Stays set until the Logout event, which then runs Reset instead of setting hasReceiveLogout.
    isLogoutForUpdate = true;
    Logout();
}

void SDKManager::ExitGame() {
    engine::Log::Info("ExitGame--->");
    SDKAndroidBridge::GetInstance().ExitGame();
}

// Clears the login progress but keeps isInitSuccess, so the next Login goes straight to the
// platform. The account, the role, the failure callback and the purchase callback are kept as
// well.
void SDKManager::Reset() {
    isWaitSDKLogin = false;
    sdkLoginToken.reset();
    hasReceiveLogout = false;
    isReloginSuccess = false;
    isShouldRelogin = false;
    hasReceiveRelogin = false;
    loginSuccessCallback = nullptr;
    isLogoutForUpdate = false;
    hasResetLogin = true;
}

void SDKManager::OnEvent(SDKEventType kind, bool success, int32_t code, const SDKParams& params) {
    switch (kind) {
        case SDKEventType::InitFinish:
            // A failed result also overwrites an earlier success, so the next Login initialises
            // again.
            isInitSuccess = success;
            if (isLoginWaitInit) {
                isLoginWaitInit = false;
                if (success)
                    GetInstance().Login();
                else
                    GetInstance().InvokeLoginFail();
            }
            break;
        case SDKEventType::Login:
            if (success) {
                // The token is stored before the callback runs, so the callback can read it.
                sdkLoginToken = SDKAndroidBridge::GetInstance().BuildLoginToken(params);
                if (loginSuccessCallback) {
                    // Moved out and cleared first, as in InvokeLoginFail, so a login started
                    // inside the callback keeps its own callback. A failed login leaves the
                    // success callback in place for a later attempt.
                    auto callback = std::move(loginSuccessCallback);
                    loginSuccessCallback = nullptr;
                    callback();
                }
            } else {
                GetInstance().InvokeLoginFail();
            }
            break;
        case SDKEventType::Logout:
            // The token goes whatever the result code says.
            sdkLoginToken.reset();
            if (isLogoutForUpdate)
                GetInstance().Reset();
            else
                hasReceiveLogout = success;
            break;
        case SDKEventType::Relogin:
            isReloginSuccess = success;
            // Says that an answer has come at all, so a failed relogin can be told from one still
            // awaited.
            hasReceiveRelogin = true;
            sdkLoginToken = SDKAndroidBridge::GetInstance().BuildLoginToken(params);
            break;
        case SDKEventType::PayResult:
            if (payCallback) {
                // The script gets 0 for a paid purchase, 2 for one the player cancelled and 1 for
                // every other failure.
                const int result = success ? 0 : (code == SDKResultCode::PayCancel ? 2 : 1);
                // The local copy keeps the function alive if the script starts another purchase
                // during the call and so replaces payCallback. The slot is not cleared, so a
                // second result for the same purchase calls it again.
                auto callback = payCallback;
                try {
                    callback->Call({static_cast<double>(result)});
                } catch (const std::exception& e) {
                    // An error in the script ends here; let through, it would leave DeliverEvents
                    // with the remaining events still queued.
                    engine::Log::Error(std::string("[SDK] pay callback failed: ") + e.what());
                }
            }
            break;
        case SDKEventType::CheckReview:
            SDKReviewState::isReviewChecked = true;
            SDKReviewState::isReview = success;
            break;
        // These two change no state here; the bridge has already logged them.
        case SDKEventType::VipInfo:
        case SDKEventType::ExitGame:
            break;
    }
}

// Translates a report kind into the platform's "data_type"; the numbers do not run in parallel, so
// LevelUp (2) is sent as "3". Kinds 1 and 6 and any unknown kind share "1".
std::string SDKManager::ReportDataType(int32_t kind) {
    switch (kind) {
        case 0:
            return "2";
        case 1:
            return "1";
        case 2:
            return "3";
        case 3:
            return "4";
        case 4:
            return "6";
        case 5:
            return "7";
        case 6:
            return "1";
        case 7:
            return "10";
        case 8:
            return "8";
        case 9:
            return "9";
        default:
            return "1";
    }
}

void SDKManager::PutRoleMembers(SDKParams& params) {
    // Before any role is known the role members are empty.
    const SDKRoleInfo none;
    const SDKRoleInfo& role = roleInfo ? *roleInfo : none;
    // Id and level need the test on roleInfo, because the default role would otherwise report "0"
    // instead of empty text.
    params.Set(SDKParamKeys::role_id, roleInfo ? std::to_string(role.roleId) : std::string());
    params.Set(SDKParamKeys::role_name, role.roleName.value_or(""));
    params.Set(SDKParamKeys::role_level, roleInfo ? Decimal(role.roleLevel) : std::string());
}

// Sends one report built from whatever is known at the moment. Account and role members are empty
// until they have been set, so callers update roleInfo before calling.
void SDKManager::ReportRoleData(SDKReportType kind, const std::string& billNumber) {
    SDKParams params;
    const int32_t k = static_cast<int32_t>(kind);
    // The bill number is sent for kind 5 alone and ignored for the others. SDKReportType names no
    // such value, so it arrives as a cast number.
    if (k == 5) params.Set(SDKParamKeys::bill_number, billNumber);
    params.Set(SDKParamKeys::data_type, ReportDataType(k));
    params.Set(SDKParamKeys::user_id, accountInfo ? accountInfo->userId : "");
    params.Set(SDKParamKeys::user_name, accountInfo ? accountInfo->userName : "");
    params.Set(SDKParamKeys::session_id, accountInfo ? accountInfo->sessionId : "");
    params.Set(SDKParamKeys::server_id, std::to_string(Client::Zone));
    params.Set(SDKParamKeys::server_name, Client::ZoneName.value_or(""));
    PutRoleMembers(params);
    params.Set(SDKParamKeys::role_levelup_time, roleInfo ? roleInfo->roleLUT.value_or("") : "");
    params.Set(SDKParamKeys::role_create_time, roleInfo ? roleInfo->roleCT.value_or("") : "");
    SDKPlayerData& player = PlayerData();
    // Attribute 6 is reported as the power, 17 as the VIP level and 1 as the balance; attribute 5,
    // the level, comes through roleInfo instead.
    params.Set(SDKParamKeys::role_power, Decimal(player.Attribute(6)));
    params.Set(SDKParamKeys::vip_level, Decimal(player.Attribute(17)));
    params.Set(SDKParamKeys::party_name, player.GuildName().value_or(""));
    params.Set(SDKParamKeys::saved_balance, Decimal(player.Attribute(1)));
    SDKAndroidBridge::GetInstance().SubmitGameData(params);
}

void SDKManager::SetAccountInfo(const std::string& userId, const std::string& userName,
                                const std::string& sessionId) {
    // Once the account is known, the pending login token and the relogin flags have served their
    // purpose and are cleared with it.
    accountInfo = SDKAccountInfo{userId, userName, sessionId};
    isWaitSDKLogin = false;
    hasReceiveRelogin = false;
    isShouldRelogin = false;
    sdkLoginToken.reset();
}

void SDKManager::OnRoleCreate(uint64_t roleId, const std::string& roleName, uint64_t createTime) {
    // A new role starts at level 1. The absent level-up time becomes empty text in the
    // constructor.
    roleInfo = SDKRoleInfo(roleId, 1, roleName, std::to_string(createTime), std::nullopt);
    ReportRoleData(SDKReportType::RoleCreate, "");
    engine::Log::Info("OnRoleCreate-->" + roleInfo->ToString());
}

void SDKManager::SetRoleCreateTime(uint64_t createTime) {
    // The time may arrive before any role is known; the empty role holds it until OnRoleLogin
    // carries it over.
    if (!roleInfo) roleInfo = SDKRoleInfo();
    roleInfo->roleCT = std::to_string(createTime);
}

void SDKManager::OnRoleLogin() {
    SDKPlayerData& player = PlayerData();
    // The create time is not read from the player data, so it is saved from the old record before
    // that is replaced.
    std::optional<std::string> ct = roleInfo ? roleInfo->roleCT : std::nullopt;
    roleInfo = SDKRoleInfo(player.RoleId(), player.Attribute(5), player.RoleName(), ct, std::nullopt);
    ReportRoleData(SDKReportType::RoleLogin, "");
    engine::Log::Info("OnRoleLogin-->" + roleInfo->ToString());
}

// Reports a level-up. Key 5 is the level, and other keys, losses and zero changes are ignored.
void SDKManager::OnPlayerValueChange(uint32_t key, int64_t delta, int32_t) {
    if (key != 5 || delta < 1) return;
    SDKPlayerData& player = PlayerData();
    const int64_t level = player.Attribute(5);
    // The attribute is taken to hold the new value already, so level minus delta is the old level.
    // Level 10 with delta 1 came from 9 and is reported; level 1 with delta 1 came from 0, the
    // first filling of the value, and is not.
    if (level - delta < 1) return;
    std::optional<std::string> ct = roleInfo ? roleInfo->roleCT : std::nullopt;
    // The level-up time is sent in whole seconds: 1700000000123 ms becomes "1700000000".
    roleInfo = SDKRoleInfo(player.RoleId(), level, player.RoleName(), ct,
                           std::to_string(ServerClock::ServerUtcMs() / 1000));
    ReportRoleData(SDKReportType::LevelUp, "");
}

void SDKManager::Pay(const std::string& requestText, std::shared_ptr<shell::ScriptFunction> callback) {
    // Replaced before the request is checked, so even a rejected request drops the previous
    // callback.
    payCallback = std::move(callback);
    std::string error;
    const auto request = engine::ParseJsonText<nlohmann::ordered_json>(requestText, &error);
    if (request.is_discarded()) throw engine::Error("PayItem: the request is not JSON: " + error);
    // A JSON null is accepted as nothing to buy: no error and no call to the platform.
    if (request.is_null()) return;
    if (!request.is_object()) throw engine::Error("PayItem: the request is not a JSON object");

    const std::string payType = Member(request, "pay_type");
    SDKParams params;
    params.Set(SDKParamKeys::pay_type, payType);
    params.Set(SDKParamKeys::server_id, std::to_string(Client::Zone));
    params.Set(SDKParamKeys::server_name, Client::ZoneName.value_or(""));
    params.Set(SDKParamKeys::user_id, accountInfo ? accountInfo->userId : "");
    PutRoleMembers(params);
    SDKPlayerData& player = PlayerData();
    params.Set(SDKParamKeys::saved_balance, Decimal(player.Attribute(1)));

    // Types "3" and "4" send only the members set so far; item, price and order are neither
    // required nor read for them.
    if (payType != "3" && payType != "4") {
        const std::string localId = Member(request, "item_local_id");
        // With the goods table enabled the product id is looked up by the local id, and the
        // request needs no "id" of its own.
        params.Set(SDKParamKeys::item_id, GoodsConfig::Enabled ? GoodsConfig::Instance().GetProductId(localId)
                                                               : Member(request, "id"));
        params.Set(SDKParamKeys::item_local_id, localId);

        std::optional<float> price;
        std::string priceError;
        auto debug = DebugConfig::Instance();
        // The debug price takes the place of "amount", which may then be missing. If it does not
        // parse, the purchase stops; there is no fallback to the real amount.
        if (honourDebugPrice && debug && debug->pay_debug_flag) {
            price = ParseFloat(debug->pay_debug_flag_value);
            if (!price) priceError = "pay_debug_flag_value is not a number: " + debug->pay_debug_flag_value;
        } else if (auto it = request.find("amount"); it == request.end()) {
            priceError = "no amount";
        } else {
            const std::string amount = it->is_string() ? it->get<std::string>() : it->dump();
            price = ParseFloat(amount);
            if (!price) priceError = "amount is not a number: " + amount;
        }
        // A bad price is logged and ends the purchase without an exception, unlike a missing
        // member, and the callback is not called from here.
        if (!price) {
            engine::Log::Error("商品价格获取失败，无法支付：" + priceError);
            return;
        }
        char text[32];
        // Seven significant digits hide the float's rounding: 0.99 is stored as about 0.9900000095
        // and still prints as "0.99", and 6 prints as "6".
        std::snprintf(text, sizeof text, "%.7g", static_cast<double>(*price));
        params.Set(SDKParamKeys::real_price, text);
        params.Set(SDKParamKeys::item_desc, Member(request, "desc"));
        params.Set(SDKParamKeys::ratio, Member(request, "ratio"));
        // A type that is not a whole number counts as 0, but a missing one still throws.
        const int32_t itemType = ParseInt(Member(request, "type")).value_or(0);
        const std::string requestCount = Member(request, "count");
        // Type 1 is sold by quantity: count 60 and name Gems give item_count "60" and item_name
        // "60Gems". Any other type is one item under its plain name, with the 60 appearing only in
        // coin_num.
        const std::string count = itemType == 1 ? requestCount : "1";
        params.Set(SDKParamKeys::item_count, count);
        params.Set(SDKParamKeys::coin_num, requestCount);
        const std::string name = Member(request, "name");
        params.Set(SDKParamKeys::item_name, itemType == 1 ? count + name : name);
        params.Set(SDKParamKeys::vip_level, Decimal(player.Attribute(17)));
        params.Set(SDKParamKeys::bill_number, Member(request, "cp_order"));
        auto web = WebConfig::Instance();
        params.Set(SDKParamKeys::cp_callback_url, web ? web->GetPayCallbackUrl().value_or("") : "");
        params.Set(SDKParamKeys::gift_id, "");
    }
    // The platform is called last, so a member missing anywhere above throws before anything is
    // sent.
    SDKAndroidBridge::GetInstance().PayItem(params);
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kSDKManagerRegistered =
    engine::StaticState::Register("SDKManager", [] { SDKManager::ResetForTesting(); });
}  // namespace
