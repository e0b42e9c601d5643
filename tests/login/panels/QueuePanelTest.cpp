/*
 * These tests drive the login queue panel through its singleton controller. ShowQueue asks for the
 * panel's template, a later frame builds the panel, and the text and click handler given to
 * ShowQueue then take effect on it. From there UpdateQueueText, a further ShowQueue, a click or
 * CloseQueue act on the live component, which the tests reach through Controller().Panel().
 * Because building and destroying both wait for a frame, most checks have a runtime.Frame() before
 * them.
 */
#include "login/panels/UI_LoginQueue_Panel_Update.h"

#include <gtest/gtest.h>

#include "script/ui/LuaBehaviour.h"
#include "script/ui/PanelManager.h"
#include "support/ScriptHostFixture.h"

using ClientFramework::PanelManager;

namespace {

// The queue panel built from the demo content's bundle template, opened by its controller.
class QueuePanelScriptTest : public testing_support::ScriptHostFixture {
  protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        // The controller is a singleton and would carry a panel or pending text from one test into
        // the next, so it is reset on both sides of each test.
        LoginQueuePanelController::ResetForTesting();
        templates->PutContent(LoginQueuePanelController::kPanelPath, "UI_LoginQueue_Panel",
                              "ui/panels.vbdl/ui_loginqueue_panel.template.json");
    }
    void TearDown() override {
        LoginQueuePanelController::ResetForTesting();
        ScriptHostFixture::TearDown();
    }
    static LoginQueuePanelController& Controller() { return LoginQueuePanelController::GetInst(); }
    UI_LoginQueue_Panel_Update* Shown() {
        return dynamic_cast<UI_LoginQueue_Panel_Update*>(Controller().Panel());
    }
    static void Click(UI_LoginQueue_Panel_Update* panel) { panel->m_Btn->onClick.Invoke(); }
};

}  // namespace

TEST_F(QueuePanelScriptTest, OpensFromTheBundleInALaterFrameWithItsTextAndAPanelBehaviour) {
    // Neither call has a panel to act on. The text checked below is "No. 12", so "early" is not
    // kept for the panel that opens afterwards.
    Controller().UpdateQueueText("early");
    Controller().CloseQueue();
    int clicks = 0;
    Controller().ShowQueue("No. 12", [&](engine::SceneObject* go) {
        ++clicks;
        EXPECT_EQ(go, &Shown()->m_Btn->Owner());
    });
    EXPECT_EQ(Shown(), nullptr);
    // One request in total shows that the two calls before ShowQueue did not ask for the template.
    EXPECT_EQ(templates->asked, std::vector<std::string>{"UI_LoginQueue_Panel"});
    runtime.Frame();
    UI_LoginQueue_Panel_Update* panel = Shown();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->m_TextContent && panel->m_TextBtn && panel->m_Btn);
    EXPECT_EQ(panel->m_TextContent->GetText(), "No. 12");
    EXPECT_EQ(panel->m_TextBtn->GetText(), "Give up");
    // The panel's own behaviour holds the binding; the button got none of its own.
    EXPECT_NE(panel->Owner().Get<ClientFramework::LuaBehaviour>(), nullptr);
    EXPECT_EQ(panel->m_Btn->Owner().Get<ClientFramework::LuaBehaviour>(), nullptr);
    Click(panel);
    EXPECT_EQ(clicks, 1);
    // The handler decides; the panel stays open.
    EXPECT_EQ(PanelManager::OpenPanel(LoginQueuePanelController::kPanelPath), &panel->Owner());
    Controller().UpdateQueueText("No. 3");
    EXPECT_EQ(panel->m_TextContent->GetText(), "No. 3");
}

TEST_F(QueuePanelScriptTest, ASecondShowReplacesTextAndHandlerAndAnAbsentHandlerCloses) {
    std::vector<std::string> ran;
    Controller().ShowQueue("a", [&](engine::SceneObject*) { ran.push_back("a"); });
    runtime.Frame();
    UI_LoginQueue_Panel_Update* panel = Shown();
    ASSERT_NE(panel, nullptr);
    Controller().ShowQueue("b", [&](engine::SceneObject*) { ran.push_back("b"); });
    // The same component comes back, so a second show updates the open panel in place and does not
    // build another.
    EXPECT_EQ(Shown(), panel);
    EXPECT_EQ(panel->m_TextContent->GetText(), "b");
    Click(panel);
    EXPECT_EQ(ran, std::vector<std::string>{"b"});

    // A handle yields null once its object is destroyed, which lets the test check the panel after
    // the close, when the raw pointer would dangle.
    engine::Handle<engine::SceneObject> object(&panel->Owner());
    Controller().ShowQueue("c", nullptr);
    Click(panel);
    runtime.Frame();
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_EQ(Controller().Panel(), nullptr);
    // Closing keeps the template loaded.
    EXPECT_TRUE(templates->released.empty());
    // The count is still 1, so the click after the null handler did not run "b" again: passing
    // null replaces the old handler too.
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(QueuePanelScriptTest, ACloseDuringCreationClosesThePanelOnArrivalAndALaterShowOpensAnew) {
    Controller().ShowQueue("first", nullptr);
    // The close comes before the frame that builds the panel, so there is nothing to destroy yet
    // and the controller has to remember it until the panel arrives.
    Controller().CloseQueue();
    runtime.Frame();
    runtime.Frame();
    EXPECT_EQ(Controller().Panel(), nullptr);
    EXPECT_EQ(PanelManager::OpenPanel(LoginQueuePanelController::kPanelPath), nullptr);

    Controller().ShowQueue("second", nullptr);
    runtime.Frame();
    UI_LoginQueue_Panel_Update* panel = Shown();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_TextContent->GetText(), "second");
    engine::Handle<engine::SceneObject> object(&panel->Owner());
    Controller().CloseQueue();
    runtime.Frame();
    EXPECT_EQ(object.Get(), nullptr);
    Controller().ShowQueue("third", nullptr);
    runtime.Frame();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_NE(&Shown()->Owner(), object.Get());
    EXPECT_EQ(Shown()->m_TextContent->GetText(), "third");
}
