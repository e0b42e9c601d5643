#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include "net/NetPorts.h"

#include "engine/base/Object.h"
#include "net/sdk/SDKAndroidBridge.h"
#include "net/sdk/SDKParams.h"

namespace engine {
class SceneObject;
}
namespace shell {
class ScriptFunction;
}

// The strings of the verified account.
struct SDKAccountInfo {
    std::string userId;
    std::string userName;
    std::string sessionId;
};

// The current role as the reports describe it.
struct SDKRoleInfo {
    SDKRoleInfo() = default;
    SDKRoleInfo(uint64_t id, int64_t level, std::optional<std::string> name, std::optional<std::string> ct,
                std::optional<std::string> lut)
        : roleId(id),
          roleLevel(level),
          roleName(std::move(name)),
          roleCT(std::move(ct)),
          roleLUT(lut ? std::move(lut) : std::optional<std::string>(std::string())) {}
    uint64_t roleId = 0;
    int64_t roleLevel = 0;
    std::optional<std::string> roleName;
    std::optional<std::string> roleCT;
    std::optional<std::string> roleLUT;
    // "roleId:{0}roleLevel:{1}roleName:{2}roleCT:{3}roleLUT:{4}".
    std::string ToString() const;
};

// The report kinds; each sends its own "data_type".
enum class SDKReportType : int32_t { RoleCreate = 0, RoleLogin = 1, LevelUp = 2 };

// The platform's review-mode answer.
struct SDKReviewState {
    static inline bool isReview = false;
    static inline bool isReviewChecked = false;
    static bool UseGlobalVarsConfig() { return false; }
};

// The one place where the game talks to the channel SDK. All state is class-wide; the instance
// is the receiver of the operations.
class SDKManager {
  public:
    static SDKManager& GetInstance();

    void InitSDK();
    void Login(std::function<void()> onSuccess = nullptr);
    void SetLoginFailCallback(std::function<void()> onFail);
    void InvokeLoginFail();
    void Logout();
    void LogoutAccount();
    void LogoutForUpdate();
    void ExitGame();
    void OnExitGameConfirm() {}
    void Reset();
    int32_t GetSDKChannel() const { return sdkChannel == -1 ? 0 : sdkChannel; }
    int32_t GetPlatform() const { return GetSDKChannel() + 360000; }
    int32_t GetBaseChannel() const { return 0; }
    void OnBuyPrivilege() {}

    // Purchases and role reports. Pay throws engine::Error (a script error for the calling
    // script) when the request is not JSON or lacks a member it needs; nothing is sent then.
    void Pay(const std::string& request, std::shared_ptr<shell::ScriptFunction> callback);
    void SetAccountInfo(const std::string& userId, const std::string& userName, const std::string& sessionId);
    void OnRoleCreate(uint64_t roleId, const std::string& roleName, uint64_t createTime);
    void SetRoleCreateTime(uint64_t createTime);
    void OnRoleLogin();
    void OnPlayerValueChange(uint32_t key, int64_t delta, int32_t reason);
    void ReportRoleData(SDKReportType kind, const std::string& billNumber);
    static std::string ReportDataType(int32_t kind);

    // The reaction to one parsed event of the platform (the bridge calls it).
    static void OnEvent(SDKEventType kind, bool success, int32_t code, const SDKParams& params);

    // Where the reports and purchases read the player; none puts the default back.
    // The player's records as the reports read them (the slot SDKPlayerData, net/NetPorts.h).
    static void SetPlayerData(std::shared_ptr<SDKPlayerData> data);
    static SDKPlayerData& PlayerData();

    // The class state as at the start of a run (tests).
    static void ResetForTesting();

    static inline engine::Handle<engine::SceneObject> receiverObject;
    static inline int32_t sdkChannel = -1;
    static inline bool isInitSuccess = false;
    static inline bool isLoginWaitInit = false;
    static inline std::function<void()> loginSuccessCallback;
    static inline std::function<void()> loginFailCallback;
    static inline std::optional<std::string> sdkLoginToken;
    static inline bool isWaitSDKLogin = false;
    static inline bool hasReceiveLogout = false;
    static inline bool isReloginSuccess = false;
    static inline bool isShouldRelogin = false;
    static inline bool hasReceiveRelogin = false;
    static inline bool isLogoutForUpdate = false;
    static inline bool hasResetLogin = false;
    static inline std::shared_ptr<shell::ScriptFunction> payCallback;
    static inline std::optional<SDKAccountInfo> accountInfo;
    static inline std::optional<SDKRoleInfo> roleInfo;

    // A purchase price from the downloaded debug configuration counts only in a debug build: in a
    // release build a downloaded file must not be able to set what the player pays.
#ifdef NDEBUG
    static inline bool honourDebugPrice = false;
#else
    static inline bool honourDebugPrice = true;
#endif

  private:
    SDKManager() = default;
    static void PutRoleMembers(SDKParams& params);
    static std::unique_ptr<SDKManager>& Instance();
    static std::mutex& InstanceLock();
    static std::optional<SDKParams>& SpareParams();
};
