/*
 * Checks how notices are parsed, chosen and shown, from the JSON text to the panel or message box
 * that comes up. Tests feed a list to ParseText, request a kind through Show and read what the
 * fakes in Services recorded; the panel's Controller writes into that same record. The once-a-day
 * rule depends on stored versions and on the wall clock, so SetNow fixes the time and moves it by
 * hand. In these lists type 1 is the server-closed notice, 2 the update, 3 the login notice and 4
 * the forced update.
 */
#include "engine/base/DateTime.h"
#include "engine/world/SceneObject.h"
#include "shell/notice/NoticeConfig.h"
#include "support/BadInput.h"
#include "support/ShellFixture.h"

using GameNoticeInfo::INoticePanelController;
using GameNoticeInfo::NoticeConfig;

namespace {

// The notice panel's controller on a panel object the fake panel manager makes.
struct Controller : engine::Component, INoticePanelController {
    // Points at the list in Services. CreatePanel sets it before handing the panel over, and it
    // must be set before any method below runs.
    std::vector<std::string>* shown = nullptr;
    // The title is read through GetString at the moment of showing, so the recorded text is the
    // one for the current language variant.
    void ShowByNoticeInfo(const NoticeInfo& n, PanelCallback, const std::string& btnText,
                          const std::string&) override {
        shown->push_back(n.GetString(NoticeInfoValueEnum::title) + "|" + btnText);
    }
    void ShowByCustom(const std::string& title, const std::string&, const std::string&, const std::string&,
                      PanelCallback, bool) override {
        shown->push_back("custom " + title);
    }
    void CloseUI() override { shown->push_back("closed"); }
};

// One object stands behind all three ports, so a test can read panels, boxes and shown notices in
// one place.
struct Services : shell::PanelManagerPort, shell::MessageBoxPort, shell::LanguagePort {
    std::vector<std::string> shown;
    std::vector<std::string> panels;
    std::vector<shell::MessageBoxRequest> boxes;
    std::string variant = "cn";
    // Calls done before returning, so a notice is already recorded in shown when the request comes
    // back and tests need no frames in between.
    void CreatePanel(const std::string& path, bool isLocal,
                     std::function<void(engine::SceneObject*)> done) override {
        // The suffix lets one string comparison check both the path and the isLocal flag.
        panels.push_back(path + (isLocal ? " local" : ""));
        auto* panel = engine::SceneObject::Create("Panel");
        panel->Add<Controller>()->shown = &shown;
        done(panel);
    }
    bool ShowMessageBox(const shell::MessageBoxRequest& box) override {
        boxes.push_back(box);
        return true;
    }
    std::string Variant() override { return variant; }
    std::optional<std::string> LauncherText(int code) override {
        // The placeholder asks for two decimals: "12.5" has to come out as "12.50". Other codes
        // have no launcher text.
        if (code == 301) return std::string("更新大小 {0:0.00}MB");
        return std::nullopt;
    }
};

class Notices : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        services = std::make_shared<Services>();
        shell::Port<shell::PanelManagerPort>::Set(services);
        shell::Port<shell::MessageBoxPort>::Set(services);
        shell::Port<shell::LanguagePort>::Set(services);
        // Tests start at 9:00 on 7 March 2024, which leaves room to move within the day and past
        // midnight.
        SetNow(2024, 3, 7, 9);
    }
    void SetNow(int year, int month, int day, int hour) {
        engine::DateTime local(year, month, day, hour, 0, 0, 0, engine::DateTime::Kind::Utc);
        const int64_t ms = local.ToUnixMilliseconds();
        // The lambda holds its own copy of ms because it outlives this call. The clock then stands
        // still until the next SetNow.
        engine::SetWallClockForTesting([ms] { return ms; }, 0);
    }
    NoticeConfig& Config() { return NoticeConfig::Instance(); }
    // Takes manual before url, the reverse of ShowNoticeUI, since more tests set it alone or leave
    // both out.
    void Show(NoticeInfoType kind, bool manual = false, const std::string& url = "") {
        Config().ShowNoticeUI(kind, nullptr, "OK", url, manual);
    }
    // Counts panel output only, including "closed" and "custom" entries; message boxes go to boxes
    // instead.
    size_t Shown() const { return services->shown.size(); }

    std::shared_ptr<Services> services;
};

}  // namespace

TEST_F(Notices, ParseKeepsTheFirstOfAKindAndFlagsWhatIsOn) {
    DebugLog::SetEnableState(true, false);  // the notices report through the logging front end
    // A faulty element does not refuse the list: the text is skipped and the object without a type
    // is filed under None.
    ASSERT_TRUE(Config().ParseText(R"([
        {"type": 3, "show": 0, "title": "first"},
        {"type": 3, "show": 1, "title": "second"},
        {"type": 1, "show": "1"},
        "not an object",
        {"title": "no type"}])"));
    EXPECT_EQ(Config().Find(NoticeInfoType::LoginNotice)->GetString(NoticeInfoValueEnum::title), "first");
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Error, "ShowNoticeUI Error: Notice Type [LoginNotice] is exist!"));
    EXPECT_TRUE(Config().CheckNoticeExist(NoticeInfoType::LoginNotice));  // the duplicate's show counts
    // Here show is the text "1", which counts as on just like the number.
    EXPECT_TRUE(Config().CheckNoticeExist(NoticeInfoType::CloseServerNotice));
    // The entry without a type has no show either, so it can be found but is not flagged.
    EXPECT_FALSE(Config().CheckNoticeExist(NoticeInfoType::None));
    EXPECT_NE(Config().Find(NoticeInfoType::None), nullptr);
    // No list: refused, the notices stay. Null: emptied, the flags kept.
    EXPECT_FALSE(Config().ParseText(R"({"type": 1})"));
    // Text that breaks off is refused like a base that is no list, and neither call touches the
    // notices read before.
    EXPECT_FALSE(Config().ParseText("[{"));
    EXPECT_NE(Config().Find(NoticeInfoType::LoginNotice), nullptr);
    EXPECT_TRUE(Config().ParseText("null"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Notice Parse Error:base node is not list"));
    EXPECT_EQ(Config().Find(NoticeInfoType::LoginNotice), nullptr);
    EXPECT_TRUE(Config().CheckNoticeExist(NoticeInfoType::LoginNotice));
    // The flag outlived the emptied list, so a kind can be flagged without having a notice.
    // Showing it then reports an error.
    Show(NoticeInfoType::LoginNotice);
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Error, "ShowNoticeUI Error: can't find _eNoticeType[LoginNotice]"));
}

// A title nested 100,000 deep overflowed the stack once parsed (each notice copies its members);
// the list is refused and the notices read before stay.
TEST_F(Notices, ListNestedTooDeeplyIsRefused) {
    // A good list goes in first, so that there is something for the refused one to leave in place.
    ASSERT_TRUE(Config().ParseText(R"([{"type": 3, "title": "kept"}])"));
    EXPECT_FALSE(Config().ParseText(BadInput("notice-deep.json")));
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Exception, "[NoticeConfig]the JSON nests deeper than 512 levels"));
    ASSERT_NE(Config().Find(NoticeInfoType::LoginNotice), nullptr);
    EXPECT_EQ(Config().Find(NoticeInfoType::LoginNotice)->GetString(NoticeInfoValueEnum::title), "kept");
    // Member maps held as texts are read with the same limit.
    const std::string deepText = nlohmann::json(R"({"cn":)" + NestedArrays(600) + "}").dump();
    // dump() turns the 600 nested arrays into one JSON string, so the outer list is only two
    // levels deep and parses. The limit of 512 is met when the inner text is read; the notice then
    // keeps its plain title.
    ASSERT_TRUE(Config().ParseText(R"([{"type": 3, "title": "plain", "multilingual": )" + deepText + "}]"));
    EXPECT_EQ(Config().Find(NoticeInfoType::LoginNotice)->GetString(NoticeInfoValueEnum::title), "plain");
}

TEST_F(Notices, OnceADayWithVersions) {
    ASSERT_TRUE(Config().ParseText(R"([{"type": 3, "show": 1, "onceoneday": 1, "noticeversion": "1.0.1",
                                        "title": "t"}])"));
    Show(NoticeInfoType::LoginNotice);  // new version: at once
    EXPECT_EQ(Shown(), 1u);
    EXPECT_EQ(services->panels, std::vector<std::string>{"UI_ServerNotice2_Panel"});
    Show(NoticeInfoType::LoginNotice);  // the same version the same day: not again
    EXPECT_EQ(Shown(), 1u);
    Show(NoticeInfoType::LoginNotice, true);  // on request: always
    EXPECT_EQ(Shown(), 2u);
    // A newer version is shown at once, stored and the moment recorded.
    ASSERT_TRUE(Config().ParseText(R"([{"type": 3, "show": 1, "onceoneday": 1, "noticeversion": "1.0.2"}])"));
    // 1.0.2 is newer than the stored 1.0.1, so the day rule does not hold it back although the
    // notice was already shown today.
    Show(NoticeInfoType::LoginNotice);
    EXPECT_EQ(Shown(), 3u);
    auto stored = shell::Port<shell::PlayerPrefsXPort>::Get().Get(NoticeConfig::NoticePrefsKeyStr);
    // The new version takes the place of the old one, leaving a single entry for type 3.
    EXPECT_EQ(stored, std::optional<std::string>(R"([{"type":3,"version":"1.0.2"}])"));
    EXPECT_EQ(services->panels.size(), 1u);  // the panel is made once and reused
    // The next day the same version is shown again once.
    SetNow(2024, 3, 8, 0);
    // Only 15 hours have passed since 9:00, but the date has changed: the first request shows the
    // notice (3 to 4), the second does not.
    Show(NoticeInfoType::LoginNotice);
    Show(NoticeInfoType::LoginNotice);
    EXPECT_EQ(Shown(), 4u);
    // Clearing the versions makes it new again after the next parse.
    NoticeConfig::ClearNoticeVersion();
    ASSERT_TRUE(Config().ParseText(R"([{"type": 3, "show": 1, "onceoneday": 1, "noticeversion": "1.0.2"}])"));
    // Already shown on 8 March, yet with no stored version 1.0.2 is news again and comes up at
    // once.
    Show(NoticeInfoType::LoginNotice);
    EXPECT_EQ(Shown(), 5u);
}

TEST_F(Notices, WithoutAVersionOnceUntilTheNextMidnight) {
    ASSERT_TRUE(Config().ParseText(R"([{"type": 3, "show": 1, "onceoneday": 1}])"));
    Show(NoticeInfoType::LoginNotice);
    // 14 hours later but still the same date, so nothing is shown. One hour after that, at
    // midnight, it is: the date decides, not the time elapsed.
    SetNow(2024, 3, 7, 23);
    Show(NoticeInfoType::LoginNotice);
    EXPECT_EQ(Shown(), 1u);
    SetNow(2024, 3, 8, 0);
    Show(NoticeInfoType::LoginNotice);
    EXPECT_EQ(Shown(), 2u);
    // "0.0.0" counts as new at every automatic request.
    ASSERT_TRUE(Config().ParseText(R"([{"type": 3, "show": 1, "onceoneday": 1, "noticeversion": "0.0.0"}])"));
    Show(NoticeInfoType::LoginNotice);
    Show(NoticeInfoType::LoginNotice);
    EXPECT_EQ(Shown(), 4u);
}

TEST_F(Notices, TextsFollowTheLanguageVariant) {
    // The language map is itself a text holding JSON. Its "en" entry is an object and its "cn"
    // entry once more a text, and both forms must be readable.
    ASSERT_TRUE(Config().ParseText(R"([{"type": 2, "title": "默认", "btntext": "确定", "content": "c",
        "multilingual": "{\"en\": {\"title\": \"Default\"}, \"cn\": \"{\\\"title\\\": \\\"中文\\\"}\"}",
        "skip": null}])"));
    const NoticeInfo* n = Config().Find(NoticeInfoType::UpdateNotice);
    EXPECT_EQ(n->GetString(NoticeInfoValueEnum::title), "中文");
    services->variant = "en";
    // The same notice gives another title after the switch: the variant is looked up at each read,
    // not fixed by the parse.
    EXPECT_EQ(n->GetString(NoticeInfoValueEnum::title), "Default");
    EXPECT_EQ(n->GetString(NoticeInfoValueEnum::btntext), "确定");  // the entry has none
    // A null member reads as an empty text, and a missing one as 0 through GetInt.
    EXPECT_EQ(n->GetString(NoticeInfoValueEnum::skip), "");
    EXPECT_EQ(n->GetInt(NoticeInfoValueEnum::url), 0);
    // The forced update and the server-closed notices use the local panel.
    ASSERT_TRUE(Config().ParseText(R"([{"type": 4, "show": 1}])"));
    Show(NoticeInfoType::ForceUpdateNotice);
    EXPECT_EQ(services->panels, std::vector<std::string>{"UIPrefab/UI_ServerNotice_Panel local"});
    Config().CloseNoticeUI();
    EXPECT_EQ(services->shown.back(), "closed");
    Config().ShowNoticeUICustom("T", "C", "B", "", nullptr, false);
    EXPECT_EQ(services->shown.back(), "custom T");
}

TEST_F(Notices, MessageBoxNoticesFormatTheirBody) {
    // With stringconst 0 the body comes from the launcher text, with 1 from the notice's own
    // content. Both are format strings that take the url argument as {0}.
    ASSERT_TRUE(Config().ParseText(R"([
        {"type": 2, "messagebox": 1, "stringconst": 0},
        {"type": 1, "messagebox": 1, "stringconst": 1, "content": "维护中 {0}"},
        {"type": 4, "messagebox": 1, "stringconst": 1, "content": "bad {1} {"}])"));
    Show(NoticeInfoType::UpdateNotice, false, "12.5");
    ASSERT_EQ(services->boxes.size(), 1u);
    EXPECT_EQ(services->boxes[0].content, "更新大小 12.50MB");
    EXPECT_FALSE(services->boxes[0].showCancel);
    EXPECT_TRUE(services->boxes[0].suppressDuplicate);
    EXPECT_TRUE(services->boxes[0].keepDisplaced);
    Show(NoticeInfoType::CloseServerNotice, false, "http://x");
    EXPECT_EQ(services->boxes[1].content, "维护中 http://x");
    // A downloaded text that does not format is shown as it is.
    Show(NoticeInfoType::ForceUpdateNotice, false, "1");
    // The unclosed brace cannot be formatted, so the raw text must reach the box instead of an
    // error or an empty body.
    EXPECT_EQ(services->boxes[2].content, "bad {1} {");
    // OK calls back without a panel object.
    int called = 0;
    Config().ShowNoticeUI(
        NoticeInfoType::UpdateNotice, [&](engine::SceneObject* p) { called += p == nullptr; }, "", "", false);
    // The fake only stores the request, so the callback runs here and not before. The count rises
    // only if it receives null.
    services->boxes.back().onOk();
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(services->panels.empty());
}

TEST_F(Notices, StoredVersionsReadBackLaterEntriesWinning) {
    // Stored before the parse, because the versions checked below are those in place once the list
    // has been read.
    shell::Port<shell::PlayerPrefsXPort>::Get().Set(
        NoticeConfig::NoticePrefsKeyStr,
        R"([{"type":3,"version":"1.0.0"},{"type":3,"version":"2.0.0"},{"type":1,"version":"1.1.1"}])");
    ASSERT_TRUE(Config().ParseText(R"([{"type": 3, "show": 1, "onceoneday": 1, "noticeversion": "1.5.0"}])"));
    const auto& versions = NoticeConfig::PrefsVersions();
    // Three stored entries become two: the later one for type 3 replaces 1.0.0 in its place at the
    // front.
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[0].second, "2.0.0");
    // 2.0.0 was shown: 1.5.0 is no news, and the day rule applies (a first request is a new day).
    Show(NoticeInfoType::LoginNotice);
    Show(NoticeInfoType::LoginNotice);
    EXPECT_EQ(Shown(), 1u);
    shell::Port<shell::PlayerPrefsXPort>::Get().Set(NoticeConfig::NoticePrefsKeyStr, R"({"not": "a list"})");
    ASSERT_TRUE(Config().ParseText("[]"));
    // A stored object instead of a list gives no versions and does not make the parse fail.
    EXPECT_TRUE(NoticeConfig::PrefsVersions().empty());
}
