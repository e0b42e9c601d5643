#include "login/startup/UI_ResUpdate_Panel_Update.h"

#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "login/LoginFixture.h"
#include "resources/bundles/BundleLoadManager.h"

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
        for (const char* name : {"Button_Jump1", "Button_Jump2"})
            panel->Button_Jump.emplace_back(Child(name));
    }
    engine::SceneObject* Child(const char* name) {
        engine::SceneObject* c = engine::SceneObject::Create(name);
        c->GetTransform().SetParent(&root->GetTransform(), false);
        return c;
    }
    engine::Text* TextChild(const char* name) { return Child(name)->Add<engine::Text>(); }
    // The visible info parts: description, speed, bar, second line.
    ResUpdateParts Visible() const {
        return {panel->Text_LoadingDescribe->Owner().ActiveSelf(), panel->Text_LoadingSpeed->Owner().ActiveSelf(),
                bar->ActiveSelf(), panel->Text_LoadingFileName->Owner().ActiveSelf()};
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
        {0, "d", "", "s"},  // every other state: description and second line
        {1, "d", "", ""},   // Connect drops the second text
        {2, "d", "", "s"},
        {5, "d", "s", ""},  // Download: the second text is the speed line
        {6, "", "", ""},    // Notice ignores texts
        {8, "d", "", "s"},  // written to the hidden second line too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        panel->ChangeState(0);
        panel->SetText("", "", "");
        panel->Text_LoadingSpeed->SetText("");
        panel->ChangeState(c.state);
        panel->SetText("d", "s", "third");
        EXPECT_EQ(Describe(), c.describe);
        EXPECT_EQ(Speed(), c.speed);
        EXPECT_EQ(Second(), c.second);
    }
}

TEST_F(ResUpdatePanelTest, OnlyTheDownloadStateFollowsTheLoaderShare) {
    rt.Frames(1);
    panel->SetProcessBar(0.25f);
    // No patch bundles: the loader's share is -1, which the bar shows as its minimum.
    BundleLoadManager::UpdateLoadedProcess();
    ASSERT_LT(BundleLoadManager::LoadedProcess(), 0);
    panel->ChangeState(8);
    rt.Frames(1);
    EXPECT_FLOAT_EQ(panel->Slider_ProcessBar->Value(), 0.25f);
    panel->ChangeState(5);
    rt.Frames(1);
    EXPECT_FLOAT_EQ(panel->Slider_ProcessBar->Value(), 0.0f);
}

TEST_F(ResUpdatePanelTest, JumpButtonsNeedAModeAndEmptyAddressesKeepTheBuiltInOnes) {
    const auto builtIn = panel->JumpUrls();
    for (const auto& b : panel->Button_Jump)
        b->SetActive(false);
    panel->SetShowJumpButton(true);
    EXPECT_FALSE(panel->Button_Jump[0]->ActiveSelf());
    panel->SetLoadingImageState(1, "https://a.example/", "", 4);
    EXPECT_EQ(panel->JumpUrls()[0], "https://a.example/");
    EXPECT_EQ(panel->JumpUrls()[1], builtIn[1]);
    panel->SetShowJumpButton(true);
    EXPECT_TRUE(panel->Button_Jump[0]->ActiveSelf());
    EXPECT_TRUE(panel->Button_Jump[1]->ActiveSelf());
}

}  // namespace
