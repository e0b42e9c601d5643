/*
 * Turns a JSON notice list into at most one notice per kind and shows one on request, in a panel
 * or a message box. ParseText checks the document and hands it to _Parse, which reloads the stored
 * versions and then fills the notices and flags, so a list has to be parsed before ShowNoticeUI
 * can find anything. ShowNoticeUI applies the version and once-a-day rules before it picks the way
 * of showing. The panel's controller is held between calls, so a later notice reuses a panel that
 * still lives.
 */
#include "shell/notice/NoticeConfig.h"

#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/io/JsonText.h"
#include "engine/text/Format.h"
#include "engine/world/SceneObject.h"
#include "shell/DebugLog.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/Util.h"

using nlohmann::ordered_json;
using shell::Port;

namespace {

// Indexed by the enumerator's value, so the order must follow NoticeInfoValueEnum: onceoneday is 8
// and therefore the ninth name.
constexpr const char* kValueNames[] = {"type",       "show",       "skip",          "title",
                                       "content",    "btntext",    "multilingual",  "url",
                                       "onceoneday", "messagebox", "noticeversion", "stringconst"};

// A member map: an object, or a text that holds one.
std::optional<ordered_json> AsObject(const ordered_json& value) {
    if (value.is_object()) return value;
    if (value.is_string()) {
        auto parsed = engine::ParseJsonText<ordered_json>(value.get<std::string>());
        if (!parsed.is_discarded() && parsed.is_object()) return parsed;
    }
    return std::nullopt;
}

// Booleans come out capitalised ("True"), integers and nested values in their JSON form, and null
// as an empty text.
std::string AsText(const ordered_json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) return engine::ToText(value.get<double>());
    return value.dump();
}

// Guards the index into the five flags: None (0) and Num (5) are refused, so slot 0 is never set.
bool ValidKind(NoticeInfoType kind) {
    auto k = static_cast<int32_t>(kind);
    return k >= 1 && k <= 4;
}

}  // namespace

std::string NoticeInfoTypeName(NoticeInfoType type) {
    switch (type) {
        case NoticeInfoType::None:
            return "None";
        case NoticeInfoType::CloseServerNotice:
            return "CloseServerNotice";
        case NoticeInfoType::UpdateNotice:
            return "UpdateNotice";
        case NoticeInfoType::LoginNotice:
            return "LoginNotice";
        case NoticeInfoType::ForceUpdateNotice:
            return "ForceUpdateNotice";
        case NoticeInfoType::Num:
            return "Num";
    }
    return std::to_string(static_cast<int32_t>(type));
}

// A negative value becomes a huge size_t, so the one comparison refuses both ends of the range.
const char* NoticeInfoValueName(NoticeInfoValueEnum key) {
    auto i = static_cast<size_t>(key);
    return i < std::size(kValueNames) ? kValueNames[i] : "";
}

int32_t NoticeInfo::GetInt(NoticeInfoValueEnum key) const {
    if (!objDic.is_object()) return 0;
    auto it = objDic.find(NoticeInfoValueName(key));
    if (it == objDic.end()) return 0;
    // A conversion that throws ends at the 0 below, so an unreadable member looks the same as a
    // missing one.
    try {
        if (it->is_number()) return Util::Int(it->get<double>());
        if (it->is_string()) return Util::Int(it->get<std::string>());
        if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    } catch (const std::exception&) {
    }
    return 0;
}

// Each failed step of the language lookup (no variants, no entry for the variant, no such text)
// falls through to the plain member. The variants and each entry may be objects or texts that hold
// one. A null found in an entry counts as found and gives "", without the fallback.
std::string NoticeInfo::GetString(NoticeInfoValueEnum key) const {
    if (!objDic.is_object()) return {};
    const char* name = NoticeInfoValueName(key);
    if (key == NoticeInfoValueEnum::title || key == NoticeInfoValueEnum::content ||
        key == NoticeInfoValueEnum::btntext) {
        auto lang = objDic.find(NoticeInfoValueName(NoticeInfoValueEnum::multilingual));
        if (lang != objDic.end())
            if (auto variants = AsObject(*lang)) {
                auto entry = variants->find(Port<shell::LanguagePort>::Get().Variant());
                if (entry != variants->end())
                    if (auto texts = AsObject(*entry))
                        if (auto text = texts->find(name); text != texts->end()) return AsText(*text);
            }
    }
    auto it = objDic.find(name);
    return it == objDic.end() ? std::string() : AsText(*it);
}

namespace GameNoticeInfo {

NoticeConfig& NoticeConfig::Instance() {
    if (!_instance) _instance.reset(new NoticeConfig());
    return *_instance;
}

void NoticeConfig::ResetInstance() {
    _instance.reset();
    m_PrefsVersionDic.clear();
}

bool NoticeConfig::ParseText(std::string_view text) {
    std::string error;
    ordered_json document = engine::ParseJsonText<ordered_json>(text, &error);
    if (document.is_discarded()) {
        engine::Log::Exception("[NoticeConfig]" + error);
        return false;
    }
    // A literal null is a successful read of no notices: the earlier ones are dropped and the
    // result is true.
    if (document.is_null()) {
        _Parse(nullptr);
        return true;
    }
    if (!document.is_array()) {
        engine::Log::Exception("[NoticeConfig]the notice list is no JSON array");
        return false;
    }
    _Parse(&document);
    return true;
}

void NoticeConfig::_Parse(const ordered_json* t) {
    NoticeDicByType.clear();
    // Done ahead of the null check, so the versions in memory match the stored ones again even
    // when there is no list.
    LoadPrefs();
    if (!t) {
        DebugLog::LogErrorFormat("Notice Parse Error:base node is not list");
        return;
    }
    ResetNoticeExistFlag();
    for (const auto& element : *t) {
        auto members = AsObject(element);
        if (!members) continue;
        auto notice = std::make_shared<NoticeInfo>(std::move(*members));
        const int32_t show = notice->GetInt(NoticeInfoValueEnum::show);
        const auto kind = static_cast<NoticeInfoType>(notice->GetInt(NoticeInfoValueEnum::type));
        // The first notice of a kind wins, but the flag below is set by any of them. With two
        // entries of type 3, the first with show 0 and the second with show 1, Find gives the
        // first while CheckNoticeExist is true.
        if (NoticeDicByType.count(kind))
            DebugLog::LogErrorFormat("ShowNoticeUI Error: Notice Type [{0}] is exist!",
                                     NoticeInfoTypeName(kind));
        else
            NoticeDicByType.emplace(kind, notice);
        if (show == 1) SetNoticeExistFlag(kind);
    }
}

void NoticeConfig::SetNoticeExistFlag(NoticeInfoType kind) {
    if (m_NoticeExistFlag && ValidKind(kind)) (*m_NoticeExistFlag)[static_cast<size_t>(kind)] = true;
}

bool NoticeConfig::CheckNoticeExist(NoticeInfoType kind) const {
    return ValidKind(kind) && m_NoticeExistFlag && (*m_NoticeExistFlag)[static_cast<size_t>(kind)];
}

const NoticeInfo* NoticeConfig::Find(NoticeInfoType kind) const {
    auto it = NoticeDicByType.find(kind);
    return it == NoticeDicByType.end() ? nullptr : it->second.get();
}

// Leaves the versions empty when the preference is absent, malformed or no array. Entries without
// an integer type are skipped, and a version that is no string is kept as "".
void NoticeConfig::LoadPrefs() {
    m_PrefsVersionDic.clear();
    auto stored = Port<shell::PlayerPrefsXPort>::Get().Get(NoticePrefsKeyStr);
    if (!stored) return;
    auto list = engine::ParseJsonText<ordered_json>(*stored);
    if (list.is_discarded() || !list.is_array()) return;
    for (const auto& entry : list) {
        if (!entry.is_object()) continue;
        auto type = entry.find("type");
        auto version = entry.find("version");
        if (type == entry.end() || !type->is_number_integer()) continue;
        std::string text = version != entry.end() && version->is_string() ? version->get<std::string>() : "";
        auto kind = static_cast<NoticeInfoType>(type->get<int32_t>());
        bool replaced = false;
        // A repeated kind keeps its first place but takes the later text: type 3 with "1.0" and
        // then "1.2" leaves one entry with "1.2".
        for (auto& [k, v] : m_PrefsVersionDic)
            if (k == kind) {
                v = text;
                replaced = true;
            }
        if (!replaced) m_PrefsVersionDic.emplace_back(kind, text);
    }
}

void NoticeConfig::SavePrefs() {
    ordered_json list = ordered_json::array();
    for (const auto& [kind, version] : m_PrefsVersionDic)
        list.push_back({{"type", static_cast<int32_t>(kind)}, {"version", version}});
    Port<shell::PlayerPrefsXPort>::Get().Set(NoticePrefsKeyStr, list.dump());
}

// The pointer goes into the version vector, which SaveNoticeVersion may reallocate, so the caller
// finishes comparing before it saves.
const std::string* NoticeConfig::StoredVersion(NoticeInfoType kind) const {
    for (const auto& [k, v] : m_PrefsVersionDic)
        if (k == kind) return &v;
    return nullptr;
}

void NoticeConfig::SaveNoticeVersion(NoticeInfoType kind, const std::string& version) {
    bool found = false;
    for (auto& [k, v] : m_PrefsVersionDic)
        if (k == kind) {
            v = version;
            found = true;
        }
    if (!found) m_PrefsVersionDic.emplace_back(kind, version);
    SavePrefs();
}

void NoticeConfig::ClearNoticeVersion() {
    Port<shell::PlayerPrefsXPort>::Get().DeleteKey(NoticePrefsKeyStr);
}

// Use this instead of controller_: the raw pointer is good only while the handle to its component
// still tests true, and it is dropped here once that ends.
INoticePanelController* NoticeConfig::Controller() {
    if (!m_UI_Ctrl) controller_ = nullptr;
    return controller_;
}

// Takes the first undestroyed component that implements the controller interface. Handle and
// pointer are set together because Controller() judges one by the other; without a match the
// earlier pair stays.
void NoticeConfig::Hold(engine::SceneObject* panel) {
    if (!panel) return;
    for (const auto& c : panel->Components())
        if (auto* controller = dynamic_cast<INoticePanelController*>(c.get());
            controller && !c->IsDestroyed()) {
            m_UI_Ctrl.Reset(c.get());
            controller_ = controller;
            return;
        }
}

void NoticeConfig::ShowNoticeUI(NoticeInfoType kind, PanelCallback callback, const std::string& btnText,
                                const std::string& btnUrl, bool isManual) {
    auto it = NoticeDicByType.find(kind);
    if (it == NoticeDicByType.end()) {
        DebugLog::LogErrorFormat("ShowNoticeUI Error: can't find _eNoticeType[{0}]",
                                 NoticeInfoTypeName(kind));
        return;
    }
    // Shares ownership, so the notice outlives a new parse while its panel is still being created.
    std::shared_ptr<NoticeInfo> notice = it->second;
    const int32_t once = notice->GetInt(NoticeInfoValueEnum::onceoneday);
    const std::string ver = notice->GetString(NoticeInfoValueEnum::noticeversion);
    if (once == 1) {
        // A version is fresh unless the stored one is equal or higher. With "1.2.0" stored,
        // "1.2.0" is not fresh, while "1.3.0" is and gets stored. "0.0.0" is fresh every time,
        // whatever is stored.
        bool fresh = true;
        if (!ver.empty()) {
            try {
                const std::string* stored = StoredVersion(kind);
                if (stored && Util::VersionCompare(*stored, ver, 3) >= 0 &&
                    Util::VersionCompare(ver, "0.0.0", 3) != 0)
                    fresh = false;
            } catch (const std::exception& e) {
                // A version that is no dotted number counts as new (and is stored).
                engine::Log::Error(std::string("[NoticeConfig]") + e.what());
            }
            if (fresh) SaveNoticeVersion(kind, ver);
        }
        // A manual request skips the day check and leaves the day's tick alone. Otherwise a fresh
        // version shows at once, while a known or empty version shows only on a new day; either
        // way the tick is saved, which holds back further automatic showings of that version.
        if (!isManual) {
            auto& prefs = Port<shell::PlayerPrefsXPort>::Get();
            const bool newVersion = !ver.empty() && fresh;
            if (!newVersion && !prefs.ChecIsNewDayByKey(LoginNoticeDataTimeTickKey)) return;
            prefs.SaveNowTickByKey(LoginNoticeDataTimeTickKey);
        }
    }
    if (notice->GetInt(NoticeInfoValueEnum::messagebox) == 1) {
        ShowInMessageBox(*notice, std::move(callback), btnUrl);
        return;
    }
    const bool local = kind == NoticeInfoType::ForceUpdateNotice || kind == NoticeInfoType::CloseServerNotice;
    ShowInPanel(
        local ? kPanelPath : kPanel2Path, local,
        [notice, callback = std::move(callback), btnText, btnUrl](INoticePanelController& controller) {
            controller.ShowByNoticeInfo(*notice, callback, btnText, btnUrl);
        });
}

// Path and isLocal matter only when no live controller is held; otherwise the notice goes into the
// panel already there, whichever path that came from.
void NoticeConfig::ShowInPanel(const char* path, bool isLocal,
                               std::function<void(INoticePanelController&)> show) {
    if (INoticePanelController* controller = Controller()) {
        show(*controller);
        return;
    }
    Port<shell::PanelManagerPort>::Get().CreatePanel(
        path, isLocal, [this, show = std::move(show)](engine::SceneObject* panel) {
            Hold(panel);
            // Asked again because the new panel may be null or have no controller; then nothing is
            // shown unless one was already held.
            if (INoticePanelController* c = Controller()) show(*c);
        });
}

void NoticeConfig::ShowInMessageBox(const NoticeInfo& notice, PanelCallback callback,
                                    const std::string& btnUrl) {
    std::string format = notice.GetInt(NoticeInfoValueEnum::stringconst) != 0
                             ? notice.GetString(NoticeInfoValueEnum::content)
                             : Port<shell::LanguagePort>::Get().LauncherText(301).value_or("");
    engine::FormatArg argument(btnUrl);
    float number = 0;
    const char* begin = btnUrl.data();
    char* end = nullptr;
    // The address is passed as a number only if all of it parses as a finite one: "12.5" does,
    // "12abc" and "inf" stay text. Without the empty check "" would become 0, since strtof then
    // stops at the start, which is also the end.
    if (!btnUrl.empty()) {
        number = std::strtof(begin, &end);
        if (end == begin + btnUrl.size() && std::isfinite(number)) argument = engine::FormatArg(number);
    }
    std::string body;
    // A downloaded text that does not format (a stray brace, "{1}") is shown as it stands.
    if (!engine::TryFormat(format, std::span<const engine::FormatArg>(&argument, 1), body)) body = format;
    shell::MessageBoxRequest box;
    box.content = body;
    box.showCancel = false;
    box.suppressDuplicate = true;
    box.keepDisplaced = true;
    // There is no panel to pass on, so the callback gets null; it may also be empty, and calling
    // it unchecked would then throw.
    box.onOk = [callback = std::move(callback)] {
        if (callback) callback(nullptr);
        Port<shell::MessageBoxPort>::Get().CloseMessageBox();
    };
    Port<shell::MessageBoxPort>::Get().ShowMessageBox(box);
}

// Goes past the parsed notices and the showing rules, so it works without a parse and stores no
// version.
void NoticeConfig::ShowNoticeUICustom(const std::string& title, const std::string& content,
                                      const std::string& btnText, const std::string& btnUrl,
                                      PanelCallback callback, bool skip) {
    ShowInPanel(
        kPanelPath, true,
        [title, content, btnText, btnUrl, callback = std::move(callback), skip](INoticePanelController& c) {
            c.ShowByCustom(title, content, btnText, btnUrl, callback, skip);
        });
}

void NoticeConfig::CloseNoticeUI() {
    if (INoticePanelController* controller = Controller()) controller->CloseUI();
    m_UI_Ctrl.Reset();
    controller_ = nullptr;
}

}  // namespace GameNoticeInfo

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kNoticeConfigRegistered =
    engine::StaticState::Register("NoticeConfig", [] { GameNoticeInfo::NoticeConfig::ResetInstance(); });
}  // namespace
