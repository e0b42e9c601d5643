#include "login/UI_Logo_Panel.h"

#include <gtest/gtest.h>

#include "config/json/Client.h"
#include "engine/app/Application.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/BundleWriter.h"
#include "script/ui/PanelManager.h"
#include "shell/DebugLog.h"
#include "support/ConfigFixture.h"
#include "support/ScriptHostFixture.h"
#include "support/TempFolder.h"

using ClientFramework::PanelManager;

namespace {

// The logo panel from the demo content's template, over a built-in client configuration.
class LogoPanelTest : public testing_support::ScriptHostFixture {
  protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        environment = std::make_shared<FakeClientEnvironment>();
        SetClientEnvironment(environment);
        savedDataPath = engine::Application::Get().dataPath;
        savedAssetsPath = engine::Application::Get().streamingAssetsPath;
        engine::Application::Get().dataPath = builtin.Path();
        templates->PutContent(UI_Logo_Panel::kPanelPath, "UI_Logo_Panel",
                              "Resources/UIPrefab/UI_Logo_Panel.template.json");
    }
    void TearDown() override {
        ScriptHostFixture::TearDown();
        SetClientEnvironment(nullptr);
        engine::Application::Get().dataPath = savedDataPath;
        engine::Application::Get().streamingAssetsPath = savedAssetsPath;
        engine::BuiltInResources::Reset();
        Client::ClearCache();
    }
    void Config(const nlohmann::json& config) {
        engine::BundleWriter writer(engine::BuiltInResources::kFileName);
        writer.AddJson(engine::AssetKind::Config, "ClientConfig", config);
        builtin.Write(engine::BuiltInResources::kFileName, *writer.Build());
        engine::BuiltInResources::Reset();
        Client::ClearCache();
    }
    // Opens the panel and runs the frame of its start.
    UI_Logo_Panel* Open() {
        engine::SceneObject* made = nullptr;
        PanelManager::CreatePanel(
            UI_Logo_Panel::kPanelPath, [&](engine::SceneObject* p) { made = p; }, true);
        runtime.Frame();
        return made ? made->Get<UI_Logo_Panel>() : nullptr;
    }
    std::shared_ptr<FakeClientEnvironment> environment;
    std::string savedDataPath, savedAssetsPath;
    TempFolder builtin;
};

}  // namespace

TEST_F(LogoPanelTest, TheSplashTypeChoosesTheLayoutAndTheInformationLine) {
    struct Case {
        int type;
        bool one, two, info, wait;
    } cases[] = {{0, true, false, true, false},  {1, false, false, false, false},
                 {2, false, true, true, false},  {3, false, true, false, false},
                 {4, false, false, false, true}, {9, true, false, true, false}};
    WritePackageSplash(builtin.Path(), "Line one\\nLine two");
    for (const Case& c : cases) {
        Config({{"splashType", c.type}});
        UI_Logo_Panel* logo = Open();
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(UI_Logo_Panel::GetInst(), logo);
        EXPECT_EQ(logo->m_NodeType1->ActiveSelf(), c.one) << c.type;
        EXPECT_EQ(logo->m_NodeType2->ActiveSelf(), c.two) << c.type;
        EXPECT_EQ(logo->m_TextInfoB->Owner().ActiveSelf(), c.info) << c.type;
        EXPECT_EQ(logo->wait_Text->ActiveSelf(), c.wait) << c.type;
        // Only a shown line takes the package's text, with its backslash-n as line breaks.
        EXPECT_EQ(logo->m_TextInfoB->GetText(), c.info ? "Line one\nLine two" : "Info") << c.type;
        logo->CloseUI();
        runtime.Frame();
        EXPECT_EQ(UI_Logo_Panel::GetInst(), nullptr);
    }
}

TEST_F(LogoPanelTest, AnEmptySplashTextKeepsTheLayoutsTextAndTheShowIsLogged) {
    Config({{"splashType", 2}});
    Client::ChannelToLocateGroup = 12;
    DebugLog::Reset();
    DebugLog::SetEnableState(true, false);
    UI_Logo_Panel* logo = Open();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->m_TextInfoB->GetText(), "Info");
    EXPECT_TRUE(logs.Contains("Splash show: type:2,text:,Channel_id:12"));
    Client::ChannelToLocateGroup = 0;
}

TEST_F(LogoPanelTest, WithoutAPackageBackgroundOrAnAtlasTheScreenIsBlack) {
    Config({{"splashType", 0}});
    UI_Logo_Panel* logo = Open();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->m_imgBg->GetColor(), engine::Color::black);
    EXPECT_EQ(logo->m_imgBg->GetSprite(), nullptr);
}

TEST_F(LogoPanelTest, CloseUiKeepsTheTemplateSoAReopeningIsMadeAtOnce) {
    Config({{"splashType", 0}});
    UI_Logo_Panel* logo = Open();
    ASSERT_NE(logo, nullptr);
    logo->CloseUI();
    runtime.Frame();
    EXPECT_EQ(PanelManager::OpenPanel(UI_Logo_Panel::kPanelPath), nullptr);
    EXPECT_NE(Open(), nullptr);
}
