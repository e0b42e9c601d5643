#include "login/panels/UI_MessageBox_Update.h"

#include <gtest/gtest.h>


#include "engine/ui/Button.h"
#include "login/panels/MessageBoxManager.h"
#include "script/ui/LuaBehaviour.h"
#include "script/ui/PanelManager.h"
#include "support/ScriptHostFixture.h"

using ClientFramework::PanelManager;

namespace {

// The box panel built from the demo content's own template, through the panel manager.
class MessageBoxPanelTest : public testing_support::ScriptHostFixture {
  protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        MessageBoxManager::ResetForTesting();
        templates->PutContent(MessageBoxManager::kPanelPath, "UI_MessageBox_Local",
                              "Resources/UIPrefab/UI_MessageBox_Local.template.json");
    }
    void TearDown() override {
        MessageBoxManager::ResetForTesting();
        ScriptHostFixture::TearDown();
    }
    UI_MessageBox_Update* Open() {
        engine::SceneObject* made = nullptr;
        PanelManager::CreatePanel(MessageBoxManager::kPanelPath, [&](engine::SceneObject* p) { made = p; }, true);
        return made ? made->Get<UI_MessageBox_Update>() : nullptr;
    }
    static void Click(engine::SceneObject* button) { button->Get<engine::Button>()->onClick.Invoke(); }
};

}  // namespace

TEST_F(MessageBoxPanelTest, CreationHidesCloseAndTitleAndGivesTheFourButtonsABehaviour) {
    UI_MessageBox_Update* box = Open();
    ASSERT_NE(box, nullptr);
    for (auto* part : {box->node_dialog.Get(), box->btn_bg.Get(), box->btn_close.Get(), box->btn_ok.Get(),
                       box->image_btn_icon_obj.Get(), box->btn_cancel.Get(), box->text_title_obj.Get()})
        ASSERT_NE(part, nullptr);
    ASSERT_TRUE(box->text_btn_ok.Get() && box->text_btn_cancel.Get() && box->text_title.Get() &&
                box->text_content.Get() && box->image_btn_icon.Get());
    EXPECT_FALSE(box->btn_close->ActiveSelf());
    EXPECT_FALSE(box->text_title_obj->ActiveSelf());
    for (auto* button : {box->btn_ok.Get(), box->btn_cancel.Get(), box->btn_close.Get(), box->btn_bg.Get()}) {
        EXPECT_NE(button->Get<ClientFramework::LuaBehaviour>(), nullptr) << button->GetName();
    }
}

TEST_F(MessageBoxPanelTest, EachButtonRunsItsOwnCallbackAndThePanelStays) {
    UI_MessageBox_Update* box = Open();
    ASSERT_NE(box, nullptr);
    std::vector<std::string> ran;
    box->SetButtonOkFunc([&] { ran.push_back("ok"); });
    box->SetButtonCancelFunc([&] { ran.push_back("cancel"); });
    box->SetButtonCloseFunc([&] { ran.push_back("close"); });
    box->SetButtonBGFunc([&] { ran.push_back("bg"); });
    for (auto* button : {box->btn_bg.Get(), box->btn_cancel.Get(), box->btn_ok.Get(), box->btn_close.Get()})
        Click(button);
    EXPECT_EQ(ran, (std::vector<std::string>{"bg", "cancel", "ok", "close"}));
    // An object that is none of the buttons, and a button without a callback, run nothing.
    box->OnButtonClick(box->node_dialog.Get());
    box->OnButtonClick(nullptr);
    box->SetButtonOkFunc(nullptr);
    Click(box->btn_ok.Get());
    EXPECT_EQ(ran.size(), 4u);
    EXPECT_EQ(PanelManager::OpenPanel(MessageBoxManager::kPanelPath), &box->Owner());
}

TEST_F(MessageBoxPanelTest, TextsTitleLineButtonsAndIcon) {
    UI_MessageBox_Update* box = Open();
    ASSERT_NE(box, nullptr);
    struct Case {
        const char* title;
        bool shown;
    } titles[] = {{"T", true}, {"", false}, {"Title", true}};
    for (const Case& c : titles) {
        box->SetTitleText(c.title);
        EXPECT_EQ(box->text_title->GetText(), c.title);
        EXPECT_EQ(box->text_title_obj->ActiveSelf(), c.shown) << "'" << c.title << "'";
    }
    box->SetContentText("content");
    box->SetOkButtonText("Yes");
    box->SetCancelButtonText("No");
    EXPECT_EQ(box->text_content->GetText(), "content");
    EXPECT_EQ(box->text_btn_ok->GetText(), "Yes");
    EXPECT_EQ(box->text_btn_cancel->GetText(), "No");

    box->SetBtnShowState(true, false, true);
    EXPECT_TRUE(box->btn_ok->ActiveSelf());
    EXPECT_FALSE(box->btn_cancel->ActiveSelf());
    EXPECT_TRUE(box->btn_bg->ActiveSelf());
    box->SetBtnShowState(false, true, false);
    EXPECT_FALSE(box->btn_ok->ActiveSelf());
    EXPECT_TRUE(box->btn_cancel->ActiveSelf());
    EXPECT_FALSE(box->btn_bg->ActiveSelf());

    box->SetOkBtnIconShowState(false);
    EXPECT_FALSE(box->image_btn_icon_obj->ActiveSelf());
    box->SetOkBtnIconShowState(false);
    EXPECT_FALSE(box->image_btn_icon_obj->ActiveSelf());
    box->SetOkBtnIconShowState(true);
    EXPECT_TRUE(box->image_btn_icon_obj->ActiveSelf());
}

TEST_F(MessageBoxPanelTest, CloseUiKeepsTheTemplateAndANewBoxOpensAtOnce) {
    UI_MessageBox_Update* box = Open();
    ASSERT_NE(box, nullptr);
    engine::Handle<engine::SceneObject> first(&box->Owner());
    box->CloseUI();
    runtime.Frame();
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(PanelManager::OpenPanel(MessageBoxManager::kPanelPath), nullptr);
    UI_MessageBox_Update* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(&again->Owner(), first.Get());
}

TEST_F(MessageBoxPanelTest, TheServiceFillsThePanelAndItsOkClosesThroughTheService) {
    int oks = 0;
    MessageBoxManager::GetInstance().Show("", "Network lost", [&] {
        ++oks;
        MessageBoxManager::GetInstance().CloseAndShowNext();
    }, nullptr, nullptr, nullptr, false, "Retry", "", true, true, true);
    auto* box = MessageBoxManager::GetInstance().Panel();
    ASSERT_NE(box, nullptr);
    auto* panel = dynamic_cast<UI_MessageBox_Update*>(box);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text_content->GetText(), "Network lost");
    EXPECT_EQ(panel->text_btn_ok->GetText(), "Retry");
    EXPECT_FALSE(panel->text_title_obj->ActiveSelf());
    EXPECT_TRUE(panel->btn_ok->ActiveSelf());
    EXPECT_FALSE(panel->btn_cancel->ActiveSelf());
    EXPECT_FALSE(panel->btn_bg->ActiveSelf());
    EXPECT_TRUE(panel->image_btn_icon_obj->ActiveSelf());
    engine::Handle<engine::SceneObject> object(&panel->Owner());
    Click(panel->btn_ok.Get());
    runtime.Frame();
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(MessageBoxManager::Exists());
    EXPECT_EQ(object.Get(), nullptr);
}
