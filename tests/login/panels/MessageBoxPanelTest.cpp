/*
 * Checks the real message box component on a panel built from the content's template. The first
 * tests open it through PanelManager and call its setters and buttons directly; the later ones go
 * through MessageBoxManager, which creates the panel and fills it from a request. The last test
 * renders a frame and reads pixels to prove that the box lies above a panel opened from Lua. Both
 * managers are reached statically and keep state between calls, so the fixture resets the message
 * box service before and after each test.
 */
#include "login/panels/UI_MessageBox_Update.h"

#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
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
        // The service lets go of its box while the script host and the runtime are still up, hence
        // before the base class takes them down.
        MessageBoxManager::ResetForTesting();
        ScriptHostFixture::TearDown();
    }
    UI_MessageBox_Update* Open() {
        engine::SceneObject* made = nullptr;
        // A local panel is made within the call, so the callback has already set the pointer when
        // it is read below; no frame is needed.
        PanelManager::CreatePanel(
            MessageBoxManager::kPanelPath, [&](engine::SceneObject* p) { made = p; }, true);
        return made ? made->Get<UI_MessageBox_Update>() : nullptr;
    }
    // Raises the button's event directly, with no pointer input. A hidden button can therefore be
    // clicked too, which the tests need for the close button, hidden since creation.
    static void Click(engine::SceneObject* button) { button->Get<engine::Button>()->onClick.Invoke(); }
};

}  // namespace

TEST_F(MessageBoxPanelTest, CreationHidesCloseAndTitleAndGivesTheFourButtonsABehaviour) {
    UI_MessageBox_Update* box = Open();
    ASSERT_NE(box, nullptr);
    // A failed ASSERT leaves the test here, before the lines below dereference a missing part.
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
    // Clicked in another order than the callbacks were set, so that a callback tied to the wrong
    // button shows up in the list.
    for (auto* button : {box->btn_bg.Get(), box->btn_cancel.Get(), box->btn_ok.Get(), box->btn_close.Get()})
        Click(button);
    EXPECT_EQ(ran, (std::vector<std::string>{"bg", "cancel", "ok", "close"}));
    // An object that is none of the buttons, and a button without a callback, run nothing.
    box->OnButtonClick(box->node_dialog.Get());
    box->OnButtonClick(nullptr);
    box->SetButtonOkFunc(nullptr);
    Click(box->btn_ok.Get());
    // Still the four entries from the loop: the dialog object, the null and the OK button with its
    // callback removed added none.
    EXPECT_EQ(ran.size(), 4u);
    EXPECT_EQ(PanelManager::OpenPanel(MessageBoxManager::kPanelPath), &box->Owner());
}

TEST_F(MessageBoxPanelTest, TextsTitleLineButtonsAndIcon) {
    UI_MessageBox_Update* box = Open();
    ASSERT_NE(box, nullptr);
    // A title that follows the empty one is part of the cases: the line hidden by "" has to come
    // back for "Title".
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

    // The flags stand for OK, cancel and background in that order. The second call inverts all
    // three, so a flag that drives the wrong object cannot pass both times.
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
    // The same value twice: the call sets the state and does not toggle it.
    box->SetOkBtnIconShowState(false);
    EXPECT_FALSE(box->image_btn_icon_obj->ActiveSelf());
    box->SetOkBtnIconShowState(true);
    EXPECT_TRUE(box->image_btn_icon_obj->ActiveSelf());
}

TEST_F(MessageBoxPanelTest, CloseUiKeepsTheTemplateAndANewBoxOpensAtOnce) {
    UI_MessageBox_Update* box = Open();
    ASSERT_NE(box, nullptr);
    // The handle turns null once the object is destroyed, whereas the box pointer must not be used
    // after the frame below.
    engine::Handle<engine::SceneObject> first(&box->Owner());
    box->CloseUI();
    runtime.Frame();
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(PanelManager::OpenPanel(MessageBoxManager::kPanelPath), nullptr);
    // No frame is run between closing and opening: the template has survived the first box, so the
    // second is there as soon as the call returns.
    UI_MessageBox_Update* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(&again->Owner(), first.Get());
}

TEST_F(MessageBoxPanelTest, TheServiceFillsThePanelAndItsOkClosesThroughTheService) {
    int oks = 0;
    // A click does not close the panel by itself, so the callback asks the service to do it. The
    // panel is thus closed from inside its own button's event, which has to return normally.
    MessageBoxManager::GetInstance().Show(
        "", "Network lost",
        [&] {
            ++oks;
            MessageBoxManager::GetInstance().CloseAndShowNext();
        },
        nullptr, nullptr, nullptr, false, "Retry", "", true, true, true);
    auto* box = MessageBoxManager::GetInstance().Panel();
    // The service gives out its panel as an interface; the cast below proves that the real
    // component stands behind it and gives access to its parts.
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
    // Taken before the click, since the panel pointer is of no use once the box is closed.
    engine::Handle<engine::SceneObject> object(&panel->Owner());
    Click(panel->btn_ok.Get());
    runtime.Frame();
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(MessageBoxManager::Exists());
    EXPECT_EQ(object.Get(), nullptr);
}

// The content's box over a panel the scripts opened (their panels sort on canvases of their own):
// the screen shows the dialog with its text and both buttons, each inside the dialog, and none of
// the panel below.
TEST_F(MessageBoxPanelTest, TheContentsBoxIsDrawnAboveTheScriptsPanelsWithItsPartsInsideTheDialog) {
    // Anchors from 0 to 1 with no size difference stretch the cover over its whole parent.
    // Wherever a pixel is sampled, plain red then means that the cover is on top.
    const nlohmann::json fullScreen = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    templates->Put("ui_cover", "UI_Cover",
                   {{"name", "UI_Cover"},
                    {"components",
                     {{{"type", "RectTransform"}, {"fields", fullScreen}},
                      {{"type", "Image"}, {"fields", {{"color", {1, 0, 0, 1}}}}}}}});
    // Opened from Lua and not from C++, so that it gets the kind of canvas the scripts' panels
    // have.
    manager->DoString("ClientFramework.PanelManager.CreatePanel('ui_cover', nil, {})");
    runtime.Frames(2);
    ASSERT_NE(PanelManager::OpenPanel("ui_cover"), nullptr);
    MessageBoxManager::GetInstance().Show("", "Cannot reach the server", nullptr, nullptr, nullptr, nullptr,
                                          true, "OK", "Cancel");
    auto* box = dynamic_cast<UI_MessageBox_Update*>(MessageBoxManager::GetInstance().Panel());
    ASSERT_NE(box, nullptr);
    // The box has to be laid out and drawn once before its corners and the screen's pixels mean
    // anything.
    runtime.Frame();
    auto* render = engine::RenderSystem::Find();
    ASSERT_NE(render, nullptr);
    const std::shared_ptr<engine::Texture> screen = render->ScreenPixels();
    const int height = screen->Height();
    // A part's rect in screen pixels from the bottom left, through its canvas's camera.
    struct Box {
        float left, bottom, right, top;
        // Edges may coincide: a part as wide as the dialog still counts as inside.
        bool Inside(const Box& o) const {
            return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top;
        }
    };
    auto rectOf = [](engine::SceneObject* part) {
        // The root canvas decides how the part is projected, even when the part sits on a nested
        // canvas.
        engine::Canvas* canvas = part->FindInParents<engine::Canvas>()->RootCanvas();
        // An overlay canvas is drawn without a camera, so null is passed for it.
        const engine::Camera* camera = canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay
                                           ? nullptr
                                           : canvas->worldCamera.Get();
        auto c = part->Get<engine::RectTransform>()->WorldCorners();
        // Corners 0 and 2 are opposite ones, bottom left and top right, which is enough for an
        // upright rectangle.
        const engine::Vector2 low = engine::RectUtility::WorldToScreenPoint(camera, c[0]);
        const engine::Vector2 high = engine::RectUtility::WorldToScreenPoint(camera, c[2]);
        return Box{low.x, low.y, high.x, high.y};
    };
    auto centre = [&](engine::SceneObject* part) {
        const Box b = rectOf(part);
        // Screen positions count from the bottom, pixel rows from the top, so y is flipped. With a
        // height of 720, a centre at y = 100 is read from row 619.
        return screen->GetPixel(static_cast<int>((b.left + b.right) / 2),
                                height - 1 - static_cast<int>((b.bottom + b.top) / 2));
    };
    const Box dialog = rectOf(box->node_dialog.Get());
    // A dialog collapsed to almost nothing would make the checks below meaningless, so a minimum
    // size is required first.
    EXPECT_GT(dialog.right - dialog.left, 300);
    EXPECT_GT(dialog.top - dialog.bottom, 150);
    for (engine::SceneObject* part : {box->btn_ok.Get(), box->btn_cancel.Get(), &box->text_content->Owner()})
        EXPECT_TRUE(rectOf(part).Inside(dialog)) << part->GetName();
    const Box ok = rectOf(box->btn_ok.Get()), cancel = rectOf(box->btn_cancel.Get());
    // Either button may be the left one; touching edges are no overlap.
    EXPECT_TRUE(ok.left >= cancel.right || cancel.left >= ok.right) << "the buttons overlap";
    // The cover's colour as bytes: 1, 0, 0, 1 on a scale of 0 to 1 becomes 255, 0, 0, 255.
    const engine::Color32 red(255, 0, 0, 255);
    for (engine::SceneObject* part : {box->node_dialog.Get(), box->btn_ok.Get(), box->btn_cancel.Get()})
        EXPECT_NE(centre(part), red) << part->GetName() << " is under the scripts' panel";
    // Not being red would also hold for a button hidden behind the dialog; a colour different from
    // the dialog's centre shows that the button itself is drawn.
    EXPECT_NE(centre(box->btn_ok.Get()), centre(box->node_dialog.Get()));
}
