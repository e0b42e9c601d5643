#include <gtest/gtest.h>

#include "login/LoginFixture.h"

namespace {

class CountedFunction : public shell::ScriptFunction {
  public:
    bool IsAlive() const override { return !disposed; }
    void Dispose() override { disposed = true; }
    void Call(const shell::ScriptValues&) override {}
    bool disposed = false;
};

using FadeTest = LoginFixture;

FakeFadePanel* FadePanelOf(UI_FadeInOut_Manager* m) {
    return dynamic_cast<FakeFadePanel*>(m->Panel());
}

TEST_F(FadeTest, RequestsBeforeThePanelAreQueuedAndReplayed) {
    UI_FadeInOut_Manager* m = UI_FadeInOut_Manager::GetInst();
    auto first = std::make_shared<CountedFunction>();
    auto second = std::make_shared<CountedFunction>();
    int actions = 0;
    m->FadeIn(0.3f, first, [&] { actions += 1; });
    m->FadeOut(0.7f, second, [&] { actions += 10; });
    EXPECT_TRUE(first->disposed);
    EXPECT_FALSE(second->disposed);
    ASSERT_TRUE(panels->Deliver(UI_FadeInOut_Manager::kPanelPath));
    FakeFadePanel* panel = FadePanelOf(m);
    ASSERT_NE(panel, nullptr);
    // Only the fade-in runs, with the second request's callbacks.
    ASSERT_EQ(panel->requests.size(), 1u);
    EXPECT_TRUE(panel->requests[0].in);
    EXPECT_FLOAT_EQ(panel->requests[0].duration, 0.3f);
    EXPECT_EQ(panel->requests[0].lua, second);
    panel->requests[0].action();
    EXPECT_EQ(actions, 10);
    EXPECT_FLOAT_EQ(m->PendingFadeInTime(), -1);
    EXPECT_FLOAT_EQ(m->PendingFadeOutTime(), 0.7f);
    // With the panel there, requests run at once.
    m->FadeOut(0.2f, nullptr, nullptr);
    EXPECT_EQ(panel->requests.size(), 2u);
}

TEST_F(FadeTest, FadeOutAloneRunsWhenThePanelArrives) {
    UI_FadeInOut_Manager* m = UI_FadeInOut_Manager::GetInst();
    m->FadeOut(0.4f, nullptr, nullptr);
    panels->Deliver(UI_FadeInOut_Manager::kPanelPath);
    ASSERT_EQ(FadePanelOf(m)->requests.size(), 1u);
    EXPECT_FALSE(FadePanelOf(m)->requests[0].in);
}

TEST_F(FadeTest, APanelArrivingAfterCloseIsClosedAtOnce) {
    UI_FadeInOut_Manager* m = UI_FadeInOut_Manager::GetInst();
    auto lua = std::make_shared<CountedFunction>();
    m->FadeIn(0.5f, lua, nullptr);
    m->CloseUI();
    EXPECT_TRUE(lua->disposed);
    EXPECT_FALSE(UI_FadeInOut_Manager::IsExist());
    ASSERT_TRUE(panels->Deliver(UI_FadeInOut_Manager::kPanelPath));
    // The late panel ran no fade and was closed, so the screen cannot stay black.
    ASSERT_EQ(panels->closes.size(), 1u);
    EXPECT_EQ(panels->closes[0].first, UI_FadeInOut_Manager::kPanelPath);
    // A new service opens its own panel.
    UI_FadeInOut_Manager::GetInst();
    EXPECT_EQ(panels->Count(UI_FadeInOut_Manager::kPanelPath), 2);
}

using QueuePanelTest = LoginFixture;

TEST_F(QueuePanelTest, ShowUpdateCloseAndACloseDuringCreation) {
    auto& controller = LoginQueuePanelController::GetInst();
    controller.UpdateQueueText("x");
    controller.CloseQueue();
    int clicks = 0;
    controller.ShowQueue("first", [&](engine::SceneObject*) { ++clicks; });
    // Closed while the panel is being made: the panel closes as soon as it arrives.
    controller.CloseQueue();
    ASSERT_TRUE(panels->Deliver(LoginQueuePanelController::kPanelPath));
    EXPECT_EQ(controller.Panel(), nullptr);
    EXPECT_EQ(panels->closes.size(), 1u);
    controller.ShowQueue("second", [&](engine::SceneObject*) { clicks += 10; });
    ASSERT_TRUE(panels->Deliver(LoginQueuePanelController::kPanelPath));
    auto* panel = dynamic_cast<FakeQueuePanel*>(controller.Panel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text, "second");
    controller.ShowQueue("third", [&](engine::SceneObject*) { clicks += 100; });
    EXPECT_EQ(panel->text, "third");
    panel->handler(nullptr);
    EXPECT_EQ(clicks, 100);
    controller.UpdateQueueText("fourth");
    EXPECT_EQ(panel->text, "fourth");
    controller.CloseQueue();
    EXPECT_EQ(controller.Panel(), nullptr);
}

}  // namespace
