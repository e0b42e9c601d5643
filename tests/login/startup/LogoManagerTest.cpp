/*
 * These tests run the start-up component of the first scene. Its start hook reads the stored game
 * setting, applies a resolution level if the setting holds a usable one, and then either opens the
 * logo panel or goes straight on to activate the update object. A class-wide first-start flag
 * makes that choice, so a second Start() within one test takes the other path. Results are read
 * from the log, the fake panel list and the update object's active flag.
 */
#include "login/startup/LogoManager.h"

#include <gtest/gtest.h>

#include "login/LoginFixture.h"
#include "ui/root/UIManager.h"

namespace {

class LogoManagerTest : public LoginFixture {
  protected:
    void SetUp() override {
        LoginFixture::SetUp();
        // The flag belongs to the class and outlives every component, so without this reset the
        // order of the tests would decide which path they take.
        LogoManager::ResetFirstStart();
        update = engine::SceneObject::Create("ResourceUpdate");
        update->SetActive(false);
    }
    void TearDown() override {
        LogoManager::ResetFirstStart();
        LoginFixture::TearDown();
    }
    // The first scene's object with its start-up component; the start hook runs on the next frame.
    LogoManager* Start() {
        engine::SceneObject* scene = engine::SceneObject::Create("LogoManager");
        auto* logo = scene->Add<LogoManager>();
        // The field has to be set before the frame below, in which the start hook runs.
        logo->m_ResourceUpdate = update;
        rt.Frames(1);
        return logo;
    }
    // Stores the setting as the settings screens do: the JSON encoding of the object's JSON text.
    static void StoreSetting(const std::string& objectText) {
        // Dumping a JSON string adds quotes and escapes, so {"GraphicLevel":4} is stored as
        // "{\"GraphicLevel\":4}" and a reader has to parse twice.
        engine::Prefs::Get().SetString("GameSetting", nlohmann::json(objectText).dump());
    }

    // The resolution levels the device tool was given, from its log lines.
    std::vector<int32_t> Levels() const {
        std::vector<int32_t> out;
        // The prefix "ResolutionLevel:" is 16 characters long, so substr(16) leaves the number.
        for (const auto& e : logs.Entries())
            if (e.text.starts_with("ResolutionLevel:")) out.push_back(std::stoi(e.text.substr(16)));
        return out;
    }
    engine::SceneObject* update = nullptr;
};

TEST_F(LogoManagerTest, FirstStartOpensTheLogoAndActivatesTheUpdateOnALaterFrame) {
    Start();
    EXPECT_TRUE(logs.Contains("===> LogoManager start PlayerPrefsX GameSetting False"));
    EXPECT_TRUE(Levels().empty());
    EXPECT_EQ(panels->Count(LogoManager::kLogoPanelPath), 1);
    ASSERT_TRUE(panels->Deliver(LogoManager::kLogoPanelPath));
    EXPECT_FALSE(update->ActiveSelf());  // not in the frame of the start-up
    rt.Frames(2);
    EXPECT_TRUE(update->ActiveSelf());
    EXPECT_FALSE(LogoManager::FirstStart());
    EXPECT_NE(UIManager::GetInst(), nullptr);
}

TEST_F(LogoManagerTest, LaterStartSkipsTheLogoAndActivatesAtOnce) {
    Start();
    ASSERT_TRUE(panels->Deliver(LogoManager::kLogoPanelPath));
    rt.Frames(2);
    update->SetActive(false);
    Start();
    // The count is still 1 from the first start, so the second one opened no logo.
    EXPECT_EQ(panels->Count(LogoManager::kLogoPanelPath), 1);
    EXPECT_TRUE(update->ActiveSelf());
}

TEST_F(LogoManagerTest, DestroyedBeforeTheWaitLeavesTheUpdateInactive) {
    LogoManager* logo = Start();
    ASSERT_TRUE(panels->Deliver(LogoManager::kLogoPanelPath));
    // The logo has arrived but the update object is not active yet. Destroying the component here
    // ends the pending wait, and the frames that follow activate nothing.
    rt.DestroyNow(&logo->Owner());
    rt.Frames(3);
    EXPECT_FALSE(update->ActiveSelf());
}

TEST_F(LogoManagerTest, StoredGraphicLevelSetsTheResolutionLevel) {
    // The resolution level runs opposite to the graphics level: the expected values fit 5 minus
    // GraphicLevel, so 4 gives 1 and 1 gives 4. A setting without the key counts as graphics level
    // 2 and gives 3.
    struct Case {
        const char* setting;
        std::vector<int32_t> levels;
        const char* logged;
    } cases[] = {
        {R"({"LanguageType":"English"})", {3}, "===> LogoManager start lv: 2"},
        {R"({"GraphicLevel":4})", {1}, "===> LogoManager start lv: 4"},
        {R"({"GraphicLevel":1})", {4}, "===> LogoManager start lv: 1"},
        // Not what the settings screens write: logged, nothing applied.
        {R"({"GraphicLevel":9})", {}, "graphics level out of 1 to 4: 9"},
        {R"({"GraphicLevel":"high"})", {}, "GraphicLevel is not a number"},
        {R"([1,2])", {}, "GameSetting is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Levels() reads the whole log, so entries from the previous case would be counted again
        // without this.
        logs.Clear();
        StoreSetting(c.setting);
        Start();
        EXPECT_TRUE(logs.Contains("===> LogoManager start PlayerPrefsX GameSetting True"));
        EXPECT_EQ(Levels(), c.levels);
        EXPECT_TRUE(logs.Contains(c.logged));
    }
}

TEST_F(LogoManagerTest, StoredTextThatIsNotAJsonStringIsNotApplied) {
    // This is the object text itself, without the outer string encoding that StoreSetting adds, so
    // the first parse yields an object where a string is expected.
    engine::Prefs::Get().SetString("GameSetting", R"({"GraphicLevel":4})");
    Start();
    EXPECT_TRUE(Levels().empty());
    EXPECT_TRUE(logs.Contains("GameSetting is not a JSON string"));
    EXPECT_EQ(panels->Count(LogoManager::kLogoPanelPath), 1);  // the start-up goes on
}

}  // namespace
