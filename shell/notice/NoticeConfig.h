#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Object.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

enum class NoticeInfoType : int32_t {
    None = 0,
    CloseServerNotice = 1,
    UpdateNotice = 2,
    LoginNotice = 3,
    ForceUpdateNotice = 4,
    Num = 5
};
// The enumerator's name; the number for a value outside the enumeration.
std::string NoticeInfoTypeName(NoticeInfoType type);

// The members of a notice object; the enumerator's name is the member's name.
enum class NoticeInfoValueEnum : int32_t {
    type = 0,
    show = 1,
    skip = 2,
    title = 3,
    content = 4,
    btntext = 5,
    multilingual = 6,
    url = 7,
    onceoneday = 8,
    messagebox = 9,
    noticeversion = 10,
    stringconst = 11
};
const char* NoticeInfoValueName(NoticeInfoValueEnum key);

// One notice: the notice object as read.
class NoticeInfo {
  public:
    NoticeInfo() = default;
    explicit NoticeInfo(nlohmann::ordered_json members) : objDic(std::move(members)) {}

    // 0 without the member; numbers rounded (ties to even), numeric text parsed; 0 for anything
    // else.
    int32_t GetInt(NoticeInfoValueEnum key) const;
    // title, content and btntext come from the "multilingual" entry of the current language
    // variant when it has them; otherwise, and for every other member, the member as text ("" when
    // absent or null).
    std::string GetString(NoticeInfoValueEnum key) const;

    nlohmann::ordered_json objDic;
};

namespace GameNoticeInfo {

// The notice panel's controller (UI_LoginNotice_Panel_Update) as the notices use it; the panel
// component implements it.
class INoticePanelController {
  public:
    using PanelCallback = std::function<void(engine::SceneObject*)>;
    virtual ~INoticePanelController() = default;
    virtual void ShowByNoticeInfo(const NoticeInfo& notice, PanelCallback callback,
                                  const std::string& btnText, const std::string& btnUrl) = 0;
    virtual void ShowByCustom(const std::string& title, const std::string& content,
                              const std::string& btnText, const std::string& btnUrl, PanelCallback callback,
                              bool skip) = 0;
    virtual void CloseUI() = 0;
};

// The server notices of "notice.json": one per kind, which kinds are switched on, and the showing
// rules (once a day, versions already shown) kept in the stored preferences "NoticePrefsKey" and
// "LoginNoticeDataTimeTick".
class NoticeConfig {
  public:
    using PanelCallback = INoticePanelController::PanelCallback;
    static constexpr const char* NoticePrefsKeyStr = "NoticePrefsKey";
    static constexpr const char* LoginNoticeDataTimeTickKey = "LoginNoticeDataTimeTick";
    static constexpr const char* kPanelPath = "UIPrefab/UI_ServerNotice_Panel";
    static constexpr const char* kPanel2Path = "UI_ServerNotice2_Panel";

    static NoticeConfig& Instance();
    // Forgets the notices, the held panel and the stored versions in memory (tests).
    static void ResetInstance();

    // Reads the notice list: malformed JSON or a document that is no list fails (logged) and
    // keeps the notices as they were; null reaches _Parse as none.
    bool ParseText(std::string_view text);
    void _Parse(const nlohmann::ordered_json* t);

    bool CheckNoticeExist(NoticeInfoType kind) const;
    const NoticeInfo* Find(NoticeInfoType kind) const;
    void ShowNoticeUI(NoticeInfoType kind, PanelCallback callback, const std::string& btnText,
                      const std::string& btnUrl, bool isManual);
    void ShowNoticeUICustom(const std::string& title, const std::string& content, const std::string& btnText,
                            const std::string& btnUrl, PanelCallback callback, bool skip);
    void CloseNoticeUI();
    // Deletes the stored versions; those in memory stay until the next parse.
    static void ClearNoticeVersion();

    // The versions already shown, by kind, in the order first stored.
    static const std::vector<std::pair<NoticeInfoType, std::string>>& PrefsVersions() {
        return m_PrefsVersionDic;
    }

  private:
    NoticeConfig() = default;
    void ResetNoticeExistFlag() { m_NoticeExistFlag = std::array<bool, 5>{}; }
    void SetNoticeExistFlag(NoticeInfoType kind);
    void LoadPrefs();
    void SavePrefs();
    void SaveNoticeVersion(NoticeInfoType kind, const std::string& version);
    const std::string* StoredVersion(NoticeInfoType kind) const;
    INoticePanelController* Controller();
    void Hold(engine::SceneObject* panel);
    void ShowInMessageBox(const NoticeInfo& notice, PanelCallback callback, const std::string& btnUrl);
    // Shows through the held controller, or through the controller of a new panel of that path.
    void ShowInPanel(const char* path, bool isLocal, std::function<void(INoticePanelController&)> show);

    std::map<NoticeInfoType, std::shared_ptr<NoticeInfo>> NoticeDicByType;
    std::optional<std::array<bool, 5>> m_NoticeExistFlag;
    engine::Handle<engine::Component> m_UI_Ctrl;
    INoticePanelController* controller_ = nullptr;

    static inline std::unique_ptr<NoticeConfig> _instance;
    static inline std::vector<std::pair<NoticeInfoType, std::string>> m_PrefsVersionDic;
};

}  // namespace GameNoticeInfo
