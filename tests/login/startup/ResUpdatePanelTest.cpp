/*
 * These tests cover the resource update panel, on an object tree built by hand in place of the
 * real asset. ChangeState is the centre: the state decides which info parts are visible, where
 * SetText puts its texts and whether the bar follows the bundle loader. Around it, the tests check
 * the link buttons, the look chosen from the configuration type, the routine that waits for the
 * login manager, and the timed bar of the connect step. The panel shares class-wide state with the
 * update module, the launcher configuration and WebConfig, so the fixture clears all three around
 * each test.
 */
#include "login/startup/UI_ResUpdate_Panel_Update.h"

#include <gtest/gtest.h>

#include "config/json/WebConfig.h"
#include "config/localisation/LauncherTexts.h"
#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/Clock.h"
#include "login/LoginFixture.h"
#include "resources/bundles/BundleLoadManager.h"
#include "resources/update/LauncherConfigLoader.h"
#include "resources/update/ResourceUpdateModule.h"

namespace {

class ResUpdatePanelTest : public LoginFixture {
  protected:
    void SetUp() override {
        LoginFixture::SetUp();
        root = engine::SceneObject::Create("UI_ResUpdate_Panel");
        panel = root->Add<UI_ResUpdate_Panel_Update>();
        panel->Text_LoadingDescribe = TextChild("Text_LoadingDescribe");
        panel->Text_LoadingSpeed = TextChild("Text_LoadingSpeed");
        panel->Text_LoadingFileName = TextChild("Text_LoadingFileName");
        bar = Child("ProgressBar");
        panel->m_ObjProcessBar = bar;
        panel->Slider_ProcessBar = bar->Add<engine::Slider>();
        // The panel's fields hold the button objects rather than the Button components, so clicks
        // in the tests go through Get<engine::Button>().
        for (const char* name : {"Button_Jump1", "Button_Jump2"}) {
            engine::SceneObject* button = Child(name);
            button->Add<engine::Button>();
            panel->Button_Jump.emplace_back(button);
        }
        engine::SceneObject* reset = Child("Button_ResetCache");
        reset->Add<engine::Button>();
        panel->Button_ResetCache = reset;
        for (const char* name : {"Root0", "Root1"})
            panel->m_RootObjs.emplace_back(Child(name));
        panel->m_Image_BG = Child("Image_BG");
        panel->m_Image_BG->Add<engine::Image>();
        panel->m_Logo = Child("Logo");
        panel->m_Logo->Add<engine::Image>();
        panel->wait_Text = Child("wait_Text");
        // These three keep their state outside the scene, so destroying the objects does not clear
        // it. TearDown repeats the resets to leave nothing for the next test.
        ResourceUpdateModule::ResetClassState();
        LauncherConfigLoader::ResetInstance();
        WebConfig::ClearInstance();
    }
    void TearDown() override {
        // The time scale is global and one test sets it to 0, so it is put back even if that test
        // stops early.
        engine::Clock::SetTimeScale(1);
        LoginFixture::TearDown();
        ResourceUpdateModule::ResetClassState();
        LauncherConfigLoader::ResetInstance();
        WebConfig::ClearInstance();
    }
    bool Active(const engine::Handle<engine::SceneObject>& o) const { return o->ActiveSelf(); }
    engine::SceneObject* Child(const char* name) {
        engine::SceneObject* c = engine::SceneObject::Create(name);
        // Passing false keeps the child's local placement as it is instead of preserving its world
        // position.
        c->GetTransform().SetParent(&root->GetTransform(), false);
        return c;
    }
    engine::Text* TextChild(const char* name) { return Child(name)->Add<engine::Text>(); }
    // The visible info parts: description, speed, bar, second line.
    ResUpdateParts Visible() const {
        // The values are given by position, so they must stay in the order description, speed,
        // bar, second.
        return {panel->Text_LoadingDescribe->Owner().ActiveSelf(),
                panel->Text_LoadingSpeed->Owner().ActiveSelf(), bar->ActiveSelf(),
                panel->Text_LoadingFileName->Owner().ActiveSelf()};
    }
    const std::string& Describe() const { return panel->Text_LoadingDescribe->GetText(); }
    const std::string& Speed() const { return panel->Text_LoadingSpeed->GetText(); }
    const std::string& Second() const { return panel->Text_LoadingFileName->GetText(); }

    engine::SceneObject* root = nullptr;
    engine::SceneObject* bar = nullptr;
    UI_ResUpdate_Panel_Update* panel = nullptr;
};

TEST_F(ResUpdatePanelTest, EachStateShowsItsInfoParts) {
    struct Case {
        int32_t state;
        ResUpdateParts shown;
        const char* name;
    } cases[] = {
        {0, {}, "None"},
        {1, {.description = true, .bar = true}, "Connect"},
        {2, {.description = true, .bar = true, .second = true}, "Unzip"},
        {3, {.description = true, .bar = true, .second = true}, "FileProgress"},
        {4, {.description = true, .bar = true}, "CheckVersion"},
        {5, {.description = true, .speed = true, .bar = true}, "Download"},
        {6, {}, "Notice"},
        {7, {}, "Blank"},
        {8, {.description = true}, "LoadRes"},
        {9, {}, "9"},
        {-1, {}, "-1"},
    };
    // The last two cases, 9 and -1, are no named states. They are stored all the same, show no
    // parts and are logged by number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Start from everything shown, so a part left over from before would show.
        panel->ChangeState(5);
        panel->ChangeState(2);
        panel->ChangeState(c.state);
        EXPECT_EQ(Visible(), c.shown);
        EXPECT_EQ(static_cast<int32_t>(panel->CurState()), c.state);
        EXPECT_TRUE(logs.Contains(std::string("ResUpdate ChangeState:") + c.name));
    }
}

TEST_F(ResUpdatePanelTest, TextsGoWhereTheStateRoutesThem) {
    struct Case {
        int32_t state;
        const char* describe;
        const char* speed;
        const char* second;
    } cases[] = {
        {0, "d", "", "s"},                     // every other state: description and second line
        {1, "d", "", ""},                      // Connect drops the second text
        {2, "d", "", "s"}, {5, "d", "s", ""},  // Download: the second text is the speed line
        {6, "", "", ""},                       // Notice ignores texts
        {8, "d", "", "s"},                     // written to the hidden second line too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        panel->ChangeState(0);
        // State 0 routes the texts to the description and the second line, so this call blanks
        // those two. The speed line is written in the Download state only and has to be cleared
        // directly on the next line.
        panel->SetText("", "", "");
        panel->Text_LoadingSpeed->SetText("");
        panel->ChangeState(c.state);
        // The third text turns up in none of the three lines, whatever the state.
        panel->SetText("d", "s", "third");
        EXPECT_EQ(Describe(), c.describe);
        EXPECT_EQ(Speed(), c.speed);
        EXPECT_EQ(Second(), c.second);
    }
}

TEST_F(ResUpdatePanelTest, OnlyTheDownloadStateFollowsTheLoaderShare) {
    // The start hook runs in this frame, ahead of the bar value set next.
    rt.Frames(1);
    panel->SetProcessBar(0.25f);
    // No patch bundles: the loader's share is -1, which the bar shows as its minimum.
    BundleLoadManager::UpdateLoadedProcess();
    ASSERT_LT(BundleLoadManager::LoadedProcess(), 0);
    panel->ChangeState(8);
    rt.Frames(1);
    // LoadRes leaves the bar alone, so it keeps 0.25 although the loader's share is -1. After the
    // change to Download, the same share is written and clamped to 0.
    EXPECT_FLOAT_EQ(panel->Slider_ProcessBar->Value(), 0.25f);
    panel->ChangeState(5);
    rt.Frames(1);
    EXPECT_FLOAT_EQ(panel->Slider_ProcessBar->Value(), 0.0f);
}

TEST_F(ResUpdatePanelTest, JumpButtonsNeedAModeAndEmptyAddressesKeepTheBuiltInOnes) {
    // Taken before any address is set, so the entry that is given an empty address can be compared
    // with its built-in value.
    const auto builtIn = panel->JumpUrls();
    for (const auto& b : panel->Button_Jump)
        b->SetActive(false);
    panel->SetShowJumpButton(true);
    // SetLoadingImageState has not been called yet, so there is no mode and the request to show
    // the buttons has no effect. The same call works below once the mode is set.
    EXPECT_FALSE(panel->Button_Jump[0]->ActiveSelf());
    panel->SetLoadingImageState(1, "https://a.example/", "", 4);
    EXPECT_EQ(panel->JumpUrls()[0], "https://a.example/");
    EXPECT_EQ(panel->JumpUrls()[1], builtIn[1]);
    panel->SetShowJumpButton(true);
    EXPECT_TRUE(panel->Button_Jump[0]->ActiveSelf());
    EXPECT_TRUE(panel->Button_Jump[1]->ActiveSelf());
}

// The match is a case-sensitive search for "review" within the type: "pre_review_2" qualifies and
// "Review" does not. Root0 is shown in either look, Root1 and the logo only in the normal one.
TEST_F(ResUpdatePanelTest, ReviewAnywhereInTheConfigurationTypeChoosesTheReviewLook) {
    struct Case {
        const char* type;
        bool review;
    } cases[] = {{"review", true}, {"pre_review_2", true}, {"normal", false}, {"", false}, {"Review", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The flag is class-wide and earlier cases set it to true, so each case starts from false.
        ResourceUpdateModule::ReviewMode = false;
        WebConfig::Instance()->config_type = c.type;
        // As the creation hook leaves them.
        for (const auto& root : panel->m_RootObjs)
            root->SetActive(false);
        panel->wait_Text->SetActive(false);
        panel->m_Logo->SetActive(true);
        panel->ChooseLook();
        EXPECT_EQ(ResourceUpdateModule::ReviewMode, c.review);
        EXPECT_TRUE(Active(panel->m_RootObjs[0]));
        EXPECT_EQ(Active(panel->m_RootObjs[1]), !c.review);
        EXPECT_EQ(Active(panel->m_Logo), !c.review);
        // The package configures no review loading image: the waiting text over a hidden background.
        EXPECT_EQ(Active(panel->wait_Text), c.review);
        EXPECT_EQ(Active(panel->m_Image_BG), !c.review);
        EXPECT_TRUE(logs.Contains(std::string("variantStr:") + c.type));
    }
}

TEST_F(ResUpdatePanelTest, TheLoginPanelWaitsForTheLoginManager) {
    panel->ChangeState(8);
    engine::RoutineHandle login = panel->StartRoutine(panel->ShowLoginRoutine());
    // The routine polls for as long as no login manager exists. Several frames pass to show that
    // it goes on waiting and does not change the description meanwhile.
    rt.Frames(5);
    EXPECT_TRUE(login.Running());
    EXPECT_NE(Describe(), LauncherTexts::GetText(205).value_or("?"));
    engine::SceneObject::Create("LoginManager")->Add<LoginManager>();
    rt.Frames(2);
    EXPECT_FALSE(login.Running());
    // If text 205 were missing, the expected value would be "?", so the check cannot pass by
    // comparing two empty texts.
    EXPECT_EQ(Describe(), LauncherTexts::GetText(205).value_or("?"));
}

TEST_F(ResUpdatePanelTest,
       UnfinishedLauncherConfigurationKeepsTheConnectStateWhileTheBarRunsOutItsRealSecond) {
    // No configuration server and no archive in the package: the launcher files never load.
    LauncherConfigLoader::Instance().readBuiltInArchive = true;
    panel->m_RootObjs[0]->SetActive(false);  // as the creation hook leaves it
    // A time scale of 0 (left by the game on its way back to the launcher) does not stop the bar.
    engine::Clock::SetTimeScale(0);
    // This frame runs the start hook before the connect step begins. With the time scale at 0,
    // scaled time stands still from here on, and only the real frame length moves the bar.
    rt.Frames(1);
    panel->StartConnectServer();
    EXPECT_EQ(panel->CurState(), ResUpdateState::Connect);
    EXPECT_EQ(Describe(), LauncherTexts::GetText(104).value_or("?"));
    // 25 frames of 0.02 s make 0.5 s, and half of 0.9 is 0.45.
    rt.Frames(25, 0.02f);  // half a second: the bar is half way to 0.9, linearly
    EXPECT_NEAR(panel->Slider_ProcessBar->Value(), 0.45f, 0.02f);
    // 49 frames make 0.98 s, so the bar stands at 0.98 times 0.9, which is 0.882.
    rt.Frames(24, 0.02f);
    EXPECT_NEAR(panel->Slider_ProcessBar->Value(), 0.882f, 0.02f);
    // 59 frames make 1.18 s, past the 1.1 s that both stretches take together.
    rt.Frames(10, 0.02f);  // at 0.9 after its second, then to 1 in a tenth of a second
    EXPECT_FLOAT_EQ(panel->Slider_ProcessBar->Value(), 1.0f);
    // A full bar does not move the panel on. With the launcher files still not loaded, the state
    // stays at Connect, the first root stays hidden and no look is chosen, since ChooseLook would
    // have logged "variantStr:".
    EXPECT_EQ(panel->CurState(), ResUpdateState::Connect);
    EXPECT_FALSE(Active(panel->m_RootObjs[0]));
    EXPECT_FALSE(logs.Contains("variantStr:"));
}

TEST_F(ResUpdatePanelTest, ButtonsBoundAtStartClearTheCacheOrOpenOnlyWebAddresses) {
    auto* module =
        engine::SceneObject::Create(ResourceUpdateModule::kObjectName)->Add<ResourceUpdateModule>();
    // This has to be set before the first frame, because that frame runs the start hooks.
    module->SetManualStart(true);
    rt.Frames(1);
    // The start hook hid the link buttons and bound every button through the panel's behaviour.
    EXPECT_FALSE(Active(panel->Button_Jump[0]));
    EXPECT_FALSE(Active(panel->Button_Jump[1]));
    panel->SetLoadingImageState(1, "https://community.example/", "javascript:alert(1)", 4);
    panel->SetShowJumpButton(true);
    auto& app = engine::Application::Get();
    // The number of addresses opened so far is the baseline, so the checks below count only what
    // these clicks add.
    const size_t opened = app.OpenedUrls().size();
    panel->Button_Jump[0]->Get<engine::Button>()->onClick.Invoke();
    ASSERT_EQ(app.OpenedUrls().size(), opened + 1);
    EXPECT_EQ(app.OpenedUrls().back(), "https://community.example/");
    // The second address was accepted when it was set. The test of its scheme shows at the click,
    // which opens nothing and leaves the count where the first click put it.
    panel->Button_Jump[1]->Get<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(app.OpenedUrls().size(), opened + 1) << "not a web address";
    // OnClick tells the buttons apart by the object it is given, so an object that is neither a
    // link button nor the reset button falls through without effect.
    panel->OnClick(panel->wait_Text.Get());  // any other object: nothing
    EXPECT_FALSE(module->IsShowDeleteLocalCacheDialog());
    // The click raises the module's confirmation dialog, and the test checks for that flag.
    panel->Button_ResetCache->Get<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(module->IsShowDeleteLocalCacheDialog());
}

}  // namespace
