/*
 * These tests check when the waiting indicator appears and in which form. Waits are opened and
 * closed in pairs through ShowUI and HideUI on the manager, which counts them by kind, while a
 * FloatDelayCtrl on the panel holds back the visible part for half a second and reports through an
 * event. The tests step time in frames of 0.05 s and read the result from the active flags of the
 * panel's objects. The panel has to be delivered first, since a manager without one does not count
 * waits.
 */
#include <gtest/gtest.h>

#include "login/LoginFixture.h"

namespace {

class WaitingPanelTest : public LoginFixture {
  protected:
    // GetInstance comes first because it makes the request that Deliver then answers. The check is
    // an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    UI_Waiting_Panel_Manager* Ready() {
        UI_Waiting_Panel_Manager* m = UI_Waiting_Panel_Manager::GetInstance();
        EXPECT_TRUE(panels->Deliver(UI_Waiting_Panel_Manager::kPanelPath));
        return m;
    }
    // Returns null both when the manager has no panel and when the path leads nowhere. The path is
    // relative to the panel root, with slashes between child names.
    engine::SceneObject* Part(const char* path) {
        auto* root = UI_Waiting_Panel_Manager::GetInstance()->PanelRoot();
        auto* t = root ? root->GetTransform().FindChildPath(path) : nullptr;
        return t ? &t->Owner() : nullptr;
    }
    // "hidden", "waiting" (root on, background off), "light" or "normal".
    std::string Look() {
        // ActiveSelf reads an object's own flag and ignores its parents, so the checks go from the
        // root downwards: a text that is switched on under a hidden background must not count as
        // shown.
        auto* root = UI_Waiting_Panel_Manager::GetInstance()->PanelRoot();
        if (!root || !root->ActiveSelf()) return "hidden";
        if (!Part("Image_BG")->ActiveSelf()) return "waiting";
        return Part("Image_BG/Image/Text")->ActiveSelf() ? "normal" : "light";
    }
    void Seconds(float s) {
        // The margin absorbs float rounding. For 0.3 s the loop should run six frames, but six
        // additions of 0.05f may end just below 0.3f and would then let in a seventh.
        for (float t = 0; t < s - 1e-4f; t += 0.05f)
            rt.Frame(0.05f);
    }
};

TEST_F(WaitingPanelTest, AShortWaitNeverShowsAndReportsHiddenOnce) {
    UI_Waiting_Panel_Manager* m = Ready();
    m->ShowUI(FloatType::NETCONNECTING);
    // The hide comes before the half-second delay is over. The full second after it would bring
    // out a delay run that had survived the hide, as a visible event.
    Seconds(0.3f);
    m->HideUI(FloatType::NETCONNECTING);
    Seconds(1);
    EXPECT_EQ(Look(), "hidden");
    EXPECT_EQ(events, std::vector<std::string>{"OnWaittingPanelVisible false"});
}

TEST_F(WaitingPanelTest, RevealAfterHalfASecondAndOverlappingWaits) {
    UI_Waiting_Panel_Manager* m = Ready();
    m->ShowUI(FloatType::NETCONNECTING);
    // The second show raises the count to 2 and starts a delay run of its own, which is why two
    // visible events are expected below and why the first hide leaves the panel on screen.
    m->ShowUI(FloatType::NETCONNECTING);
    Seconds(0.4f);
    EXPECT_EQ(Look(), "waiting");
    Seconds(0.2f);
    EXPECT_EQ(Look(), "normal");
    EXPECT_EQ(EventCount("OnWaittingPanelVisible true"), 2);
    m->HideUI(FloatType::NETCONNECTING);
    EXPECT_EQ(Look(), "normal");
    m->HideUI(FloatType::NETCONNECTING);
    EXPECT_EQ(Look(), "hidden");
    EXPECT_EQ(m->_netConnectingState, UI_Waiting_Panel_Manager::NetConnectingState::Hidden);
}

// The kinds map to the forms as follows: NETCONNECTING is the normal wait, with text, counted by
// NormalCount; NORMALWAITTING is the light wait, without text, counted by FloatCount.
TEST_F(WaitingPanelTest, LightAndNormalWaits) {
    UI_Waiting_Panel_Manager* m = Ready();
    m->ShowUI(FloatType::NETCONNECTING);
    Seconds(0.6f);
    // A light wait during a normal one shows nothing new.
    m->ShowUI(FloatType::NORMALWAITTING);
    Seconds(0.6f);
    EXPECT_EQ(Look(), "normal");
    // Ending the normal wait falls back to the light form after the delay.
    m->HideUI(FloatType::NETCONNECTING);
    Seconds(0.6f);
    EXPECT_EQ(Look(), "light");
    m->HideUI(FloatType::NORMALWAITTING);
    EXPECT_EQ(Look(), "hidden");
    // A normal wait during a light one adds the text after the delay.
    m->ShowUI(FloatType::NORMALWAITTING);
    Seconds(0.6f);
    EXPECT_EQ(Look(), "light");
    m->ShowUI(FloatType::NETCONNECTING);
    Seconds(0.6f);
    EXPECT_EQ(Look(), "normal");
    // With any wait open, CheckAndHideFloatUI hides and zeroes both counts.
    m->CheckAndHideFloatUI();
    EXPECT_EQ(Look(), "hidden");
    EXPECT_EQ(m->NormalCount() + m->FloatCount(), 0);
    // An unmatched light hide leaves a negative count.
    m->HideUI(FloatType::NORMALWAITTING);
    // With no wait open the hide leaves the count at 0. Once a normal wait is open, the same hide
    // is carried out and takes the light count from 0 to -1.
    EXPECT_EQ(m->FloatCount(), 0);
    m->ShowUI(FloatType::NETCONNECTING);
    m->HideUI(FloatType::NORMALWAITTING);
    EXPECT_EQ(m->FloatCount(), -1);
}

TEST_F(WaitingPanelTest, SilentAndForceSilentModes) {
    UI_Waiting_Panel_Manager* m = Ready();
    m->SetSilentMode(true);
    m->ShowUI(FloatType::NETCONNECTING);
    Seconds(0.6f);
    EXPECT_EQ(Look(), "hidden");
    // Silent mode suppresses the display but not the counting, so the wait is still known when the
    // mode ends and appears after the usual delay.
    EXPECT_EQ(m->NormalCount(), 1);
    m->SetSilentMode(false);
    Seconds(0.6f);
    EXPECT_EQ(Look(), "normal");
    m->SetSilentMode(true);
    EXPECT_EQ(Look(), "hidden");
    m->SetSilentMode(false);
    m->HideUI(FloatType::NETCONNECTING);
    // Turning force-silent off shows the indicator even with no wait open.
    m->SetForceSilentMode(true);
    EXPECT_EQ(Look(), "hidden");
    m->SetForceSilentMode(false);
    Seconds(0.6f);
    EXPECT_EQ(Look(), "normal");
    // Before the panel exists silent mode is not stored.
    UI_Waiting_Panel_Manager bare;
    bare.SetSilentMode(true);
    bare.ShowUI(FloatType::NETCONNECTING);
    // The panel-less manager drops the show altogether, unlike the silent one above, which counted
    // it as 1.
    EXPECT_EQ(bare.NormalCount(), 0);
}

TEST_F(WaitingPanelTest, ClosedManagersPanelGoesAtOnceWhenItArrivesLate) {
    UI_Waiting_Panel_Manager* first = UI_Waiting_Panel_Manager::GetInstance();
    first->ClosedUI();
    EXPECT_FALSE(UI_Waiting_Panel_Manager::Exists());
    // Closing the manager does not withdraw its request, so the delivery still finds a taker, and
    // the panel is closed on arrival instead of being left without an owner.
    EXPECT_TRUE(panels->Deliver(UI_Waiting_Panel_Manager::kPanelPath));
    ASSERT_EQ(panels->closes.size(), 1u);
    EXPECT_EQ(panels->closes[0], std::make_pair(std::string(UI_Waiting_Panel_Manager::kPanelPath), false));
    // A new manager starts fresh and loads again.
    UI_Waiting_Panel_Manager* second = Ready();
    EXPECT_TRUE(second->PanelReady());
    EXPECT_EQ(second->NormalCount(), 0);
    second->ClosedUI();
    EXPECT_EQ(panels->closes.size(), 2u);
}

TEST_F(WaitingPanelTest, DelayCounterRunsEndWithTheObject) {
    engine::SceneObject* root = FakePanels::Make(UI_Waiting_Panel_Manager::kPanelPath);
    auto* counter = root->Get<FloatDelayCtrl>();
    counter->StartTimeCounter(0.5f, false);
    Seconds(0.2f);
    // Deactivating the object ends the run 0.2 s in, and activating it again does not resume it,
    // so no event follows even after a further second.
    root->SetActive(false);
    root->SetActive(true);
    Seconds(1);
    EXPECT_TRUE(events.empty());
    // Two runs 0.1 s apart send two events; hide-text hides the text and the effect.
    counter->StartTimeCounter(0.5f, true);
    Seconds(0.1f);
    counter->StartTimeCounter(0.5f, true);
    // The first run is now 0.55 s old and has fired, while the second is 0.45 s old and has not.
    // The next 0.1 s takes the second past its 0.5 s.
    Seconds(0.45f);
    EXPECT_EQ(events.size(), 1u);
    Seconds(0.1f);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(counter->m_ImageBG->ActiveSelf());
    EXPECT_TRUE(counter->m_ButtonRecover->ActiveSelf());
    EXPECT_FALSE(counter->m_TextObj->ActiveSelf());
    EXPECT_FALSE(counter->m_NodeEffect->ActiveSelf());
    // Delay 0 reveals on the next frame.
    events.clear();
    counter->StartTimeCounter(0, false);
    EXPECT_TRUE(events.empty());
    rt.Frame(0.05f);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(WaitingPanelTest, TheEffectIsPlacedUnderTheBackgroundOnce) {
    struct Case {
        bool withTemplate;
        bool withBackground;
        bool placed;
    };
    for (const Case& c : std::vector<Case>{{true, true, true}, {false, true, false}, {true, false, false}}) {
        engine::SceneObject* root = engine::SceneObject::Create("Panel");
        // The root stays inactive while the component is added and its fields are set, because the
        // effect is placed when the object is activated and reads those fields then.
        root->SetActive(false);
        if (c.withBackground) {
            engine::SceneObject* bg = engine::SceneObject::Create("Image_BG");
            bg->GetTransform().SetParent(&root->GetTransform(), false);
        }
        engine::SceneObject* original = engine::SceneObject::Create("Fx_Spin");
        // The template is inactive, yet the placed instance is expected to be active and to carry
        // the same name, so placing includes both switching it on and naming it.
        original->SetActive(false);
        original->GetTransform().SetParent(&root->GetTransform(), false);
        auto* ctrl = root->Add<FloatDelayCtrl>();
        if (c.withTemplate) ctrl->effectTemplate.Reset(original);
        ctrl->effectPos = engine::Vector3(1, 2, 3);
        root->SetActive(true);
        ASSERT_EQ(static_cast<bool>(ctrl->m_EffectInstance), c.placed);
        if (c.placed) {
            engine::SceneObject* fx = ctrl->m_EffectInstance.Get();
            EXPECT_EQ(fx->GetName(), "Fx_Spin");
            EXPECT_EQ(&fx->GetTransform().Parent()->Owner(), ctrl->m_ImageBG.Get());
            EXPECT_EQ(fx->GetTransform().LocalPosition(), engine::Vector3(1, 2, 3));
            EXPECT_TRUE(fx->ActiveSelf());
        }
        rt.DestroyNow(root);
    }
}

}  // namespace
