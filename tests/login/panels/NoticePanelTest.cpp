/*
 * Checks the notice panel in its two layouts, from splitting the content to what its button and
 * links do. If the panel has a list, the content is cut into lines and each becomes an item; if
 * not, one text shows it whole. Texts arrive through ShowByCustom(), through ShowByNoticeInfo()
 * with a record, or from the NoticeConfig service, which opens the panel itself. The application's
 * list of opened addresses, the server list and the notice service are shared by all tests, so
 * whatever a test changes there has to be put back.
 */
#include "login/panels/UI_LoginNotice_Panel_Update.h"

#include <gtest/gtest.h>

#include <fstream>

#include "config/json/Client.h"
#include "config/json/ServerListConfig.h"
#include "config/localisation/LauncherTexts.h"
#include "engine/app/Application.h"
#include "engine/text/Format.h"
#include "resources/pools/PoolCtrl.h"
#include "resources/pools/PoolModule.h"
#include "script/ui/PanelManager.h"
#include "support/ScriptHostFixture.h"

using ClientFramework::PanelManager;
using GameNoticeInfo::NoticeConfig;

namespace {

// The path is appended to the source directory as it is, so it must begin with a slash. A missing
// file or one without "root" throws, which fails the test at once.
nlohmann::json TemplateRoot(const std::string& file) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + file);
    return nlohmann::json::parse(in).at("root");
}

// The two notice panels from the demo content: the local one shows its content as one text, the
// bundle one as a list of lines.
class NoticePanelTest : public testing_support::ScriptHostFixture {
  protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        templates->Put(NoticeConfig::kPanelPath, "UI_ServerNotice_Panel",
                       TemplateRoot("/content/Resources/UIPrefab/UI_ServerNotice_Panel.template.json"));
        templates->Put(NoticeConfig::kPanel2Path, "UI_ServerNotice2_Panel",
                       TemplateRoot("/content/ui/panels.vbdl/ui_servernotice2_panel.template.json"));
        // Empties the list of opened addresses, which the tests compare as a whole.
        engine::Application::Get().Reset();
    }
    void TearDown() override {
        // The version bounds live in a singleton; left set, they would reach the texts of later
        // tests.
        ServerListConfig::Instance().serverList.version_min.reset();
        ServerListConfig::Instance().serverList.version_max.reset();
        ScriptHostFixture::TearDown();
    }
    UI_LoginNotice_Panel_Update* Open(const char* path, bool local) {
        engine::SceneObject* made = nullptr;
        PanelManager::CreatePanel(
            path, [&](engine::SceneObject* p) { made = p; }, local);
        // A panel from a bundle is made in the next frame, a local one within the call. Without
        // this frame the list panel would come back as null.
        if (!local) runtime.Frame();
        return made ? made->Get<UI_LoginNotice_Panel_Update>() : nullptr;
    }
    UI_LoginNotice_Panel_Update* Plain() { return Open(NoticeConfig::kPanelPath, true); }
    UI_LoginNotice_Panel_Update* Listed() { return Open(NoticeConfig::kPanel2Path, false); }
    // Raises the click event directly, so it works whether or not the button is shown.
    static void Press(UI_LoginNotice_Panel_Update* p) { p->m_ButtonGoto->onClick.Invoke(); }
    static bool ButtonShown(UI_LoginNotice_Panel_Update* p) { return p->m_ButtonGoto->Owner().ActiveSelf(); }
    static const std::vector<std::string>& Urls() { return engine::Application::Get().OpenedUrls(); }
    // The texts of the list's shown items, in list order.
    static std::vector<std::string> ShownLines(UI_LoginNotice_Panel_Update* p) {
        std::vector<std::string> out;
        // A slot without a pooled object is an item that is not displayed at the moment. It is
        // skipped, so the result can be shorter than the list.
        for (const DiffSizeItemSlot& slot : p->m_ContentWarp->lstData)
            if (GameBase::PoolCtrl* ctrl = slot.poolCtrl.Get())
                out.push_back(ctrl->Owner().Get<engine::Text>()->GetText());
        return out;
    }
};

}  // namespace

TEST_F(NoticePanelTest, ContentIsCutAtNewlineBarWithEmptyPiecesDropped) {
    // The cut needs a newline directly followed by a bar; either one alone stays in the text.
    // "a\n|b\n|\n|c" gives a, b, an empty piece and c, and the empty one goes. In "x\n||y" the
    // first bar belongs to the cut and the second stays, giving "|y". Empty content gives no line
    // at all, not one empty line.
    struct Case {
        std::string content;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\n|b\n|\n|c", {"a", "b", "c"}}, {"\n|only\n|", {"only"}}, {"", {}}, {"a|b\nc", {"a|b\nc"}},
        {"x\n||y", {"x", "|y"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UI_LoginNotice_Panel_Update::SplitContent(c.content), c.lines) << c.content;
}

TEST_F(NoticePanelTest, WithAListEachLineIsAnItemMeasuredByTheHiddenText) {
    // The list shows its items through pooled objects, so the pool has to exist before the panel
    // fills it.
    ASSERT_NE(PoolModule::Find(), nullptr);
    UI_LoginNotice_Panel_Update* panel = Listed();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->m_ContentWarp && panel->m_TextContent && panel->m_TextTitle && panel->m_TextBtn);
    // Long enough to need more than one row at the text's width, which makes its height differ
    // from that of "a".
    const std::string longLine(200, 'w');
    panel->ShowByCustom("Title", "a\n|" + longLine + "\n|\n|c", "", "", nullptr, false);
    EXPECT_FALSE(panel->m_TextContent->Owner().ActiveSelf());
    EXPECT_EQ(panel->m_ContentLines, (std::vector<std::string>{"a", longLine, "c"}));
    const auto& items = panel->m_ContentWarp->lstData;
    ASSERT_EQ(items.size(), 3u);
    // The hidden text still serves as the measure: its width becomes the width of each item, and
    // the height follows from the wrapping.
    const float width = panel->m_TextContent->GetRectTransform()->SizeDelta().x;
    for (size_t i = 0; i < items.size(); ++i) {
        // Indexes count the lines that are kept: "c" is the fourth piece of the content but gets
        // index 2.
        EXPECT_EQ(items[i].index, static_cast<int32_t>(i));
        EXPECT_FLOAT_EQ(items[i].size.x, width);
    }
    EXPECT_GT(items[1].size.y, items[0].size.y) << "the long line wraps at the text's width";
    EXPECT_EQ(ShownLines(panel), (std::vector<std::string>{"a", longLine, "c"}));
    EXPECT_EQ(panel->m_TextTitle->GetText(), "Title");
    // The caption was empty, which hides the button.
    EXPECT_FALSE(ButtonShown(panel));

    // A second notice replaces the lines.
    panel->ShowByCustom("Again", "x\n|y", " ", "", nullptr, false);
    // Two texts and not five: the earlier lines are gone, and their pooled objects no longer show
    // up.
    EXPECT_EQ(ShownLines(panel), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(ButtonShown(panel)) << "a caption of one space shows the button";
}

TEST_F(NoticePanelTest, WithoutAListTheWholeContentShows) {
    UI_LoginNotice_Panel_Update* panel = Plain();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->m_ContentWarp);
    // Hidden beforehand, so that the check below proves that showing a notice turns the text on
    // again.
    panel->m_TextContent->Owner().SetActive(false);
    panel->ShowByCustom("T", "a\n|b\n|\n|c", "Go", "", nullptr, false);
    EXPECT_TRUE(panel->m_TextContent->Owner().ActiveSelf());
    // The cut marks stay in the text, since nothing is split without a list.
    EXPECT_EQ(panel->m_TextContent->GetText(), "a\n|b\n|\n|c");
    EXPECT_EQ(panel->m_TextBtn->GetText(), "Go");
    EXPECT_TRUE(ButtonShown(panel));
}

TEST_F(NoticePanelTest, ANoticeRecordGivesItsTextsUnlessTheCallerOrAForcedUpdateOverrides) {
    // The forced update text names the allowed range, so both bounds need a value before the
    // records are shown.
    ServerListConfig::Instance().serverList.version_min = "1.0.0";
    ServerListConfig::Instance().serverList.version_max = "1.2.0";
    const std::string forcedContent = engine::Format(
        *LauncherTexts::GetText(303), {Client::Version, std::string("1.0.0"), std::string("1.2.0")});
    // A record, the caller's caption and address, then what the panel should show. In the second
    // case "Go" from the caller beats the record's "OK". The last two differ in "stringconst"
    // alone: with 0 the launcher's texts 302, 303 and 304 replace the record's own, with 1 the
    // record's own remain.
    struct Case {
        nlohmann::ordered_json record;
        std::string btnStr, btnUrl;
        std::string title, content, caption;
        NoticeInfoType type;
    } cases[] = {
        {{{"type", 3}, {"title", "Hi"}, {"content", "Body"}, {"btntext", "OK"}},
         "",
         "",
         "Hi",
         "Body",
         "OK",
         NoticeInfoType::LoginNotice},
        {{{"type", 3}, {"title", "Hi"}, {"content", "Body"}, {"btntext", "OK"}},
         "Go",
         "",
         "Hi",
         "Body",
         "Go",
         NoticeInfoType::LoginNotice},
        {{{"type", 4}, {"title", "Own"}, {"content", "Own body"}, {"btntext", "B"}, {"stringconst", 0}},
         "",
         "",
         *LauncherTexts::GetText(302),
         forcedContent,
         *LauncherTexts::GetText(304),
         NoticeInfoType::ForceUpdateNotice},
        {{{"type", 4}, {"title", "Own"}, {"content", "Own body"}, {"btntext", "B"}, {"stringconst", 1}},
         "",
         "",
         "Own",
         "Own body",
         "B",
         NoticeInfoType::ForceUpdateNotice},
    };
    UI_LoginNotice_Panel_Update* panel = Plain();
    ASSERT_NE(panel, nullptr);
    // One panel serves all cases, so each call must overwrite everything the previous one set; the
    // last case would otherwise still show the forced texts.
    for (const Case& c : cases) {
        panel->ShowByNoticeInfo(NoticeInfo(c.record), nullptr, c.btnStr, c.btnUrl);
        EXPECT_EQ(panel->m_TextTitle->GetText(), c.title);
        EXPECT_EQ(panel->m_TextContent->GetText(), c.content);
        EXPECT_EQ(panel->m_TextBtn->GetText(), c.caption);
        EXPECT_EQ(panel->m_NoticeType, c.type);
    }
    // The expected text comes from the same Format call as the panel's might, so this makes sure
    // that the bounds really were filled in.
    EXPECT_NE(forcedContent.find("[1.0.0-1.2.0]"), std::string::npos);
}

TEST_F(NoticePanelTest, TheButtonRunsTheCallbackThenClosesOrOpensTheAddress) {
    {
        UI_LoginNotice_Panel_Update* panel = Plain();
        ASSERT_NE(panel, nullptr);
        std::vector<std::string> order;
        engine::Handle<engine::SceneObject> object(&panel->Owner());
        // The callback notes whether the panel is still open at the moment it runs, which is how
        // the order of callback and closing becomes visible.
        panel->ShowByCustom(
            "T", "C", "Go", "http://example.test/a",
            [&](engine::SceneObject* go) {
                // The callback receives the button's own object, not the panel's.
                order.push_back(go == &panel->m_ButtonGoto->Owner() ? "callback" : "other");
                order.push_back(PanelManager::OpenPanel(NoticeConfig::kPanelPath) ? "open" : "closed");
            },
            true);
        Press(panel);
        EXPECT_EQ(order, (std::vector<std::string>{"callback", "open"}));
        EXPECT_EQ(PanelManager::OpenPanel(NoticeConfig::kPanelPath), nullptr) << "closed after the callback";
        EXPECT_TRUE(Urls().empty()) << "with a callback no address is opened";
        runtime.Frame();
        EXPECT_EQ(object.Get(), nullptr);
    }
    {
        UI_LoginNotice_Panel_Update* panel = Plain();
        ASSERT_NE(panel, nullptr);
        // With no callback the click opens the address, and the close flag still takes effect.
        panel->ShowByCustom("T", "C", "Go", "http://example.test/b", nullptr, true);
        Press(panel);
        EXPECT_EQ(Urls(), std::vector<std::string>{"http://example.test/b"});
        EXPECT_EQ(PanelManager::OpenPanel(NoticeConfig::kPanelPath), nullptr);
        // Gives the closed panel a frame to go away before the next block opens the same path.
        runtime.Frame();
    }
    {
        // Neither close nor address: the button does nothing but its click.
        UI_LoginNotice_Panel_Update* panel = Plain();
        ASSERT_NE(panel, nullptr);
        panel->ShowByCustom("T", "C", "Go", "", nullptr, false);
        Press(panel);
        EXPECT_EQ(PanelManager::OpenPanel(NoticeConfig::kPanelPath), &panel->Owner());
        // The one address is from the block before, since the list runs on through the whole test;
        // this click added none.
        EXPECT_EQ(Urls().size(), 1u);
    }
}

TEST_F(NoticePanelTest, ContentLinksOpenWhileThePanelIsActive) {
    UI_LoginNotice_Panel_Update* panel = Plain();
    ASSERT_NE(panel, nullptr);
    panel->ShowByCustom("T", "see <a href=http://example.test/c>here</a>", "", "", nullptr, false);
    // The tag is taken out of the laid out text and leaves just its caption.
    EXPECT_EQ(panel->m_TextContent->LaidOutText(), "see here");
    panel->m_TextContent->onHrefClick().Invoke("http://example.test/c");
    EXPECT_EQ(Urls(), std::vector<std::string>{"http://example.test/c"});
    // The link handler follows the panel's active state. The address ending in "d" is lost, not
    // kept for later, and "e" appears once, so enabling again does not attach a second handler.
    panel->Owner().SetActive(false);
    panel->m_TextContent->onHrefClick().Invoke("http://example.test/d");
    panel->Owner().SetActive(true);
    panel->m_TextContent->onHrefClick().Invoke("http://example.test/e");
    EXPECT_EQ(Urls(), (std::vector<std::string>{"http://example.test/c", "http://example.test/e"}));
}

TEST_F(NoticePanelTest, TheNoticeServiceOpensTheListPanelAndShowsItsRecord) {
    // The service keeps its parsed records between tests, so it starts fresh here and is reset
    // again at the end.
    NoticeConfig::ResetInstance();
    // In a raw string the \n reaches the JSON parser as an escape and becomes a real newline
    // there, so the content holds one cut mark and yields two lines.
    ASSERT_TRUE(NoticeConfig::Instance().ParseText(
        R"([{"type": 3, "show": 1, "title": "Notice", "content": "one\n|two", "btntext": "OK", "skip": 1}])"));
    NoticeConfig::Instance().ShowNoticeUI(NoticeInfoType::LoginNotice, nullptr, "", "", true);
    // The service opens the bundle panel, which exists after a frame.
    runtime.Frame();
    engine::SceneObject* object = PanelManager::OpenPanel(NoticeConfig::kPanel2Path);
    ASSERT_NE(object, nullptr);
    auto* panel = object->Get<UI_LoginNotice_Panel_Update>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_NoticeType, NoticeInfoType::LoginNotice);
    EXPECT_EQ(panel->m_TextTitle->GetText(), "Notice");
    EXPECT_EQ(ShownLines(panel), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(panel->m_CloseOnGoto);
    // The record names no address and no callback was passed, so closing is the effect left to
    // check.
    Press(panel);
    EXPECT_EQ(PanelManager::OpenPanel(NoticeConfig::kPanel2Path), nullptr);
    NoticeConfig::ResetInstance();
}
