#include "login/panels/UI_FadeInOut_Update.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenRunner.h"
#include "login/panels/UI_FadeInOut_Manager.h"
#include "script/ui/PanelManager.h"
#include "support/ScriptHostFixture.h"

using ClientFramework::PanelManager;

namespace {

// A script function that writes its name into a shared log when called.
class LoggedFunction : public shell::ScriptFunction {
  public:
    LoggedFunction(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    bool IsAlive() const override { return !disposed; }
    void Dispose() override { disposed = true; }
    void Call(const shell::ScriptValues& args) override {
        EXPECT_TRUE(args.empty());
        log_.push_back(name_);
    }
    bool disposed = false;

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

// The fade panel built from the demo content's bundle template, opened by the fade service.
class FadePanelTest : public testing_support::ScriptHostFixture {
  protected:
    static constexpr float kFrame = 0.1f;

    void SetUp() override {
        ScriptHostFixture::SetUp();
        UI_FadeInOut_Manager::ResetForTesting();
        templates->PutContent(UI_FadeInOut_Manager::kPanelPath, "UI_FadeInOut_Panel",
                              "ui/panels.vbdl/ui_fadeinout_panel.template.json");
    }
    void TearDown() override {
        UI_FadeInOut_Manager::ResetForTesting();
        ScriptHostFixture::TearDown();
    }
    // The service with its panel arrived.
    UI_FadeInOut_Update* OpenPanel() {
        UI_FadeInOut_Manager* service = UI_FadeInOut_Manager::GetInst();
        runtime.Frame(kFrame);
        return dynamic_cast<UI_FadeInOut_Update*>(service->Panel());
    }
    std::shared_ptr<LoggedFunction> Lua(const std::string& name) {
        return std::make_shared<LoggedFunction>(log, name);
    }
    std::function<void()> Action(const std::string& name) {
        return [this, name] { log.push_back(name); };
    }
    // Runs frames until the log has n entries (at most 50); the number of frames run.
    int FramesUntil(size_t n) {
        int frames = 0;
        while (log.size() < n && frames < 50) {
            runtime.Frame(kFrame);
            ++frames;
        }
        return frames;
    }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(FadePanelTest, FadeInTweensToBlackCatchesTouchesAndRunsTheScriptThenTheAction) {
    UI_FadeInOut_Update* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    engine::Image* black = panel->m_Image_Black.Get();
    ASSERT_NE(black, nullptr);
    EXPECT_FLOAT_EQ(black->GetColor().a, 0);
    EXPECT_FALSE(black->raycastTarget);

    UI_FadeInOut_Manager::GetInst()->FadeIn(0.3f, Lua("lua"), Action("action"));
    EXPECT_TRUE(black->raycastTarget) << "nothing under the fade can be pressed";
    // A timer fires at the update whose earlier updates sum to its duration.
    EXPECT_EQ(FramesUntil(2), 4);
    EXPECT_EQ(log, (std::vector<std::string>{"lua", "action"}));
    EXPECT_NEAR(black->GetColor().a, 1, 1e-5);
    EXPECT_FALSE(black->raycastTarget) << "the finished tween lets touches through";

    UI_FadeInOut_Manager::GetInst()->FadeOut(0.2f, nullptr, Action("out"));
    EXPECT_FLOAT_EQ(black->GetColor().a, 1);
    EXPECT_TRUE(black->raycastTarget);
    EXPECT_EQ(FramesUntil(3), 3);
    EXPECT_NEAR(black->GetColor().a, 0, 1e-5);
    EXPECT_FALSE(black->raycastTarget);
    // One-shot: nothing runs again.
    runtime.Frames(5, kFrame);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(panel->m_Timers.Count(), 0u);
}

TEST_F(FadePanelTest, TwoRequestsRestartTheTweenAndEachFiresAfterItsOwnDuration) {
    UI_FadeInOut_Update* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    engine::Image* black = panel->m_Image_Black.Get();
    UI_FadeInOut_Manager::GetInst()->FadeIn(0.5f, Lua("first lua"), Action("first"));
    runtime.Frame(kFrame);
    UI_FadeInOut_Manager::GetInst()->FadeOut(0.2f, Lua("second lua"), Action("second"));
    EXPECT_FLOAT_EQ(black->GetColor().a, 1) << "the restart begins at the new start colour";
    EXPECT_EQ(engine::TweenRunner::Current().ActiveCount(), 1u);
    EXPECT_NE(engine::TweenRunner::Current().InSlot(*black, "color"), nullptr);
    EXPECT_EQ(FramesUntil(2), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"second lua", "second"}));
    // The earlier request's timer was not cancelled by the restart.
    EXPECT_EQ(FramesUntil(4), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"second lua", "second", "first lua", "first"}));
}

TEST_F(FadePanelTest, DurationZeroRunsAtTheNextUpdateAndCloseUIDropsPendingCallbacks) {
    UI_FadeInOut_Update* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    UI_FadeInOut_Manager::GetInst()->FadeIn(0, Lua("lua"), Action("now"));
    EXPECT_TRUE(log.empty()) << "not inside the request";
    runtime.Frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"lua", "now"}));

    UI_FadeInOut_Manager::GetInst()->FadeOut(0.3f, Lua("late lua"), Action("late"));
    runtime.Frame(kFrame);
    engine::Handle<engine::SceneObject> object(&panel->Owner());
    UI_FadeInOut_Manager::GetInst()->CloseUI();
    EXPECT_EQ(panel->m_Timers.Count(), 0u);
    runtime.Frames(5, kFrame);
    EXPECT_EQ(log.size(), 2u) << "the closed panel's callbacks never run";
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_EQ(PanelManager::OpenPanel(UI_FadeInOut_Manager::kPanelPath), nullptr);
    // Closed without keeping its asset.
    EXPECT_EQ(templates->released, std::vector<std::string>{UI_FadeInOut_Manager::kPanelPath});
}

TEST_F(FadePanelTest, WithoutItsImageARequestDoesNothing) {
    UI_FadeInOut_Update* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    panel->m_Image_Black = nullptr;
    UI_FadeInOut_Manager::GetInst()->FadeIn(0, Lua("lua"), Action("action"));
    UI_FadeInOut_Manager::GetInst()->FadeOut(0.1f, Lua("lua"), Action("action"));
    EXPECT_EQ(panel->m_Timers.Count(), 0u);
    runtime.Frames(5, kFrame);
    EXPECT_TRUE(log.empty());
}

TEST_F(FadePanelTest, RequestsQueuedBeforeTheTemplateArrivesRunOnIt) {
    UI_FadeInOut_Manager* service = UI_FadeInOut_Manager::GetInst();
    service->FadeIn(0.2f, Lua("dropped"), Action("dropped"));
    service->FadeOut(0.1f, Lua("lua"), Action("action"));
    EXPECT_EQ(service->Panel(), nullptr);
    runtime.Frame(kFrame);
    auto* panel = dynamic_cast<UI_FadeInOut_Update*>(service->Panel());
    ASSERT_NE(panel, nullptr);
    // The fade-in runs, to black, with the later request's callbacks.
    EXPECT_TRUE(panel->m_Image_Black->raycastTarget);
    FramesUntil(2);
    EXPECT_EQ(log, (std::vector<std::string>{"lua", "action"}));
    EXPECT_NEAR(panel->m_Image_Black->GetColor().a, 1, 1e-5);
}
