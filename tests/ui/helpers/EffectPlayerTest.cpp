#include "ui/helpers/EffectPlayer.h"

#include <gtest/gtest.h>

#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/UiFixture.h"

namespace {

// An effect object at (100, 0, 0) with its hold, move and highlight effects and an icon child,
// flying through a bend at (100, 100, 0) to (200, 100, 0). It is set up while inactive, so that it
// takes its start and path when it is first shown.
class EffectPlayerTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        effect = engine::SceneObject::Create("Effect");
        effect->SetActive(false);
        effect->GetTransform().SetPosition({100, 0, 0});
        auto child = [&](const char* name) {
            engine::SceneObject* o = engine::SceneObject::Create(name);
            o->GetTransform().SetParent(&effect->GetTransform(), false);
            o->SetActive(false);
            return o;
        };
        hold = child("Hold");
        move = child("Move");
        highlight = child("Highlight");
        icon = child("Image_Icon");
        player = effect->Add<EffectPlayer>();
        player->holdEffect.Reset(hold);
        player->moveEffect.Reset(move);
        player->highlightEffect.Reset(highlight);
        engine::SceneObject* bend = engine::SceneObject::Create("Bend");
        bend->GetTransform().SetPosition({100, 100, 0});
        engine::SceneObject* to = engine::SceneObject::Create("To");
        to->GetTransform().SetPosition({200, 100, 0});
        player->intervalTrans.Reset(&bend->GetTransform());
        player->toTrans.Reset(&to->GetTransform());
        effect->SetActive(true);
    }
    // Runs frames of 10 ms up to the time since the play began.
    void RunTo(double seconds) {
        while (elapsed + 1e-9 < seconds) {
            rt.Frame(0.01f);
            elapsed += 0.01;
        }
    }
    engine::Vector3 Position() const { return effect->GetTransform().Position(); }

    engine::SceneObject *effect = nullptr, *hold = nullptr, *move = nullptr, *highlight = nullptr,
                        *icon = nullptr;
    EffectPlayer* player = nullptr;
    double elapsed = 0;
};

}  // namespace

TEST_F(EffectPlayerTest, HoldFlightAndHighlightThenBackToTheStart) {
    ASSERT_EQ(player->PathPoints().size(), 20u);
    EXPECT_EQ(player->PathPoints().back(), engine::Vector3(200, 100, 0));
    const engine::Vector3 first = EffectPlayer::QuadBezier(0.05f, {100, 0, 0}, {100, 100, 0}, {200, 100, 0});
    EXPECT_EQ(player->PathPoints().front(), first);

    player->PlayEffect(1, 2, 3, 2, 0.5f, 1);  // 0.5 s hold, 2 s flight, 1 s highlight
    RunTo(0.25);
    EXPECT_TRUE(hold->ActiveSelf());
    EXPECT_TRUE(icon->ActiveSelf());  // only while holding
    EXPECT_FALSE(move->ActiveSelf());
    EXPECT_EQ(Position(), engine::Vector3(100, 0, 0));

    RunTo(1.5);
    EXPECT_FALSE(hold->ActiveSelf());
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_TRUE(move->ActiveSelf());
    EXPECT_GT(Position().y, 0);
    EXPECT_LT(Position().x, 200);

    RunTo(3.2);
    EXPECT_FALSE(move->ActiveSelf());
    EXPECT_TRUE(highlight->ActiveSelf());
    EXPECT_EQ(Position(), engine::Vector3(200, 100, 0));

    RunTo(4.5);
    EXPECT_TRUE(player->Finished());
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_FALSE(highlight->ActiveSelf());
    EXPECT_EQ(Position(), engine::Vector3(100, 0, 0));
}

// A stop during the hold hides the effects and puts the object back; the next play starts afresh.
TEST_F(EffectPlayerTest, DisablingDuringTheHoldStopsThePlay) {
    player->PlayEffect(0, 0, 0, 1, 0.5f);
    RunTo(0.25);
    player->SetEnabled(false);
    EXPECT_FALSE(hold->ActiveSelf());
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(Position(), engine::Vector3(100, 0, 0));
    RunTo(1.0);
    EXPECT_FALSE(move->ActiveSelf());

    player->SetEnabled(true);
    player->PlayEffect(0, 0, 0, 1, 0.5f);
    elapsed = 0;
    RunTo(3.0);
    EXPECT_TRUE(player->Finished());
    EXPECT_EQ(Position(), engine::Vector3(100, 0, 0));
}
