/*
 * Checks how an attacher copies an effect template under a list of parents and then plays or stops
 * the copies by slot number. Set-up runs when the host comes up, so the tests fill the fields
 * while the host is inactive, or let a layout supply them. Slots keep the numbering of the parent
 * list, including its empty entries. Depending on GameObjectCtrl, playing is observed through the
 * particle system in each copy or through the copy's active flag.
 */
#include "ui/widgets/effects/UIEffAttacher.h"

#include <gtest/gtest.h>

#include "boot/ClientBoot.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/world/SceneObject.h"
#include "support/MathExpect.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// An effect template: a root with a child "Sparks" that holds a particle system (not playing on
// its own), placed at (1, 2, 3) locally.
class UIEffAttacherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        boot::RegisterComponentTypes();  // what a copy takes over
        effect = SceneObject::Create("Glow");
        effect->GetTransform().SetLocalPosition({1, 2, 3});
        SceneObject* sparks = SceneObject::Create("Sparks");
        sparks->GetTransform().SetParent(&effect->GetTransform(), false);
        // With playing on its own turned off, a particle system found playing in a test was
        // started by the attacher.
        sparks->Add<ParticleSystem>()->playOnAwake = false;
        // Copies take over this inactive state, which the object control test uses as its starting
        // point.
        effect->SetActive(false);
    }
    // An attacher set up on an object that comes up with its fields in place.
    UIEffAttacher* Make(std::vector<SceneObject*> parents, bool objectCtrl = false) {
        // The host must be inactive while the fields are filled: a component added to an active
        // object comes up at once, and would do so here without a template or parents.
        SceneObject* host = SceneObject::Create("Host");
        host->SetActive(false);
        auto* a = host->Add<UIEffAttacher>();
        a->_prefab.Reset(effect);
        a->GameObjectCtrl = objectCtrl;
        for (SceneObject* p : parents)
            a->EffectParents.emplace_back(p);
        host->SetActive(true);
        return a;
    }
    // Returns null for a null copy, as an empty slot gives. Any other copy must have at least one
    // child, because front() on an empty list is undefined; the particle system is looked for on
    // the first child only.
    static ParticleSystem* Sparks(SceneObject* copy) {
        return copy ? copy->GetTransform().Children().front()->Owner().Get<ParticleSystem>() : nullptr;
    }

    testing_support::TestRuntime rt;
    SceneObject* effect = nullptr;
};

}  // namespace

TEST_F(UIEffAttacherTest, SlotsFollowTheParentsAndPlayTheirParticles) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* c = SceneObject::Create("C");
    // The null in the middle keeps its place: slot 0 belongs to A, slot 1 stays empty and slot 2
    // belongs to C, so the slot count is 3 and not 2.
    UIEffAttacher* attacher = Make({a, nullptr, c});
    ASSERT_EQ(attacher->SlotCount(), 3);
    EXPECT_EQ(attacher->SlotObject(1), nullptr);
    SceneObject* first = attacher->SlotObject(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetName(), "Glow") << "named exactly like the template";
    EXPECT_EQ(first->GetTransform().Parent(), &a->GetTransform());
    ExpectNear(first->GetTransform().LocalPosition(), Vector3(1, 2, 3), 1e-5f);
    EXPECT_EQ(attacher->SlotObject(2)->GetTransform().Parent(), &c->GetTransform());

    attacher->PlayAll();
    EXPECT_TRUE(Sparks(first)->IsPlaying());
    EXPECT_TRUE(Sparks(attacher->SlotObject(2))->IsPlaying());
    // Only slot 0 is stopped; the copy under C must go on emitting, which shows that the slots are
    // driven separately.
    attacher->Stop(0);
    EXPECT_FALSE(Sparks(first)->IsEmitting());
    EXPECT_TRUE(Sparks(attacher->SlotObject(2))->IsEmitting());
    // The numbers lie just below the range, just above it and on the empty slot. None of them may
    // crash or start the copy that was stopped before.
    for (int bad : {-1, 3, 1}) {
        attacher->Play(bad);
        attacher->Stop(bad);
    }
    EXPECT_FALSE(Sparks(first)->IsEmitting());

    // A refill makes a second copy under each parent; only the new one is driven.
    attacher->Refill();
    EXPECT_EQ(a->GetTransform().Children().size(), 2u);
    EXPECT_NE(attacher->SlotObject(0), first);
    attacher->Play(0);
    EXPECT_TRUE(Sparks(attacher->SlotObject(0))->IsPlaying());
    EXPECT_FALSE(Sparks(first)->IsEmitting());
}

TEST_F(UIEffAttacherTest, WithoutParentsTheOwnObjectHoldsTheCopyAndPlacementCanBeForced) {
    SceneObject* host = SceneObject::Create("Host");
    host->SetActive(false);
    auto* attacher = host->Add<UIEffAttacher>();
    attacher->_prefab.Reset(effect);
    // Forced placement replaces the template's own (1, 2, 3) by EffectPos and applies EffectScale
    // as well. The scale is not set here, and the copy ends up at scale 0, so a caller who forces
    // placement has to give both values.
    attacher->ChangeEffTransform = true;
    attacher->EffectPos = {0, 5, 0};
    host->SetActive(true);
    ASSERT_EQ(attacher->SlotCount(), 1);
    ASSERT_EQ(attacher->EffectParents.size(), 1u);
    EXPECT_EQ(attacher->EffectParents[0].Get(), host);
    SceneObject* copy = attacher->SlotObject(0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetTransform().Parent(), &host->GetTransform());
    ExpectNear(copy->GetTransform().LocalPosition(), Vector3(0, 5, 0), 1e-5f);
    ExpectNear(copy->GetTransform().LocalScale(), Vector3(0, 0, 0), 1e-6f);

    // Without a template there is no set-up at all.
    SceneObject* bare = SceneObject::Create("Bare");
    // The object is active, so the component comes up inside Add, before a template could be set,
    // and makes no slot, not even one for its own object.
    EXPECT_EQ(bare->Add<UIEffAttacher>()->SlotCount(), 0);
}

TEST_F(UIEffAttacherTest, ObjectControlSwitchesTheCopyAndDelayedPlaysEachRun) {
    SceneObject* a = SceneObject::Create("A");
    UIEffAttacher* attacher = Make({a}, true);
    SceneObject* copy = attacher->SlotObject(0);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->ActiveSelf()) << "copies start as the template is";
    attacher->Play(0);
    EXPECT_TRUE(copy->ActiveSelf());
    attacher->Stop(0);
    EXPECT_FALSE(copy->ActiveSelf());

    // The first request falls due at 0.5 s. The second is made after ten frames, at 0.2 s, and
    // falls due at 0.7 s.
    attacher->FrcePlay();
    rt.Frames(10, 0.02f);
    attacher->Stop(0);
    attacher->FrcePlay();
    rt.Frames(10, 0.02f);
    // Twenty frames have passed, 0.4 s since the first request and 0.2 s since the second, so
    // neither is due yet.
    EXPECT_FALSE(copy->ActiveSelf()) << "not before 0.5 s";
    // Twenty more frames bring the clock to 0.8 s, past both due times. The stop that follows is
    // therefore not undone by a request still waiting.
    rt.Frames(20, 0.02f);
    EXPECT_TRUE(copy->ActiveSelf()) << "each request plays once";
    attacher->Stop(0);
    rt.Frames(30, 0.02f);
    EXPECT_FALSE(copy->ActiveSelf()) << "both requests have run; nothing more comes";
}

// A layout gives the attacher its effect template, parents and placement: its creation copies the
// template under each parent at that place and size.
TEST_F(UIEffAttacherTest, ALayoutGivesTheTemplateParentsAndPlacement) {
    // The effect template lies in the layout itself, inactive, beside the parents it goes under.
    const auto effect =
        nlohmann::json::parse(R"({"name": "Spark", "id": 2, "active": false, "children": [{"name":
        "Sparks", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}}]}]})");
    // The JSON library turns a braced list into an object when every element is a pair that begins
    // with a string, and into an array otherwise. So {0, 5, 0} becomes an array and {{"$ref", 3}}
    // an object. The numbers under "$ref" are the ids given to objects in the same layout: 2 is
    // the effect, 3 is A and 4 is B.
    const nlohmann::json attacher = {{"type", "UIEffAttacher"},
                                     {"fields",
                                      {{"_prefab", {{"$ref", 2}}},
                                       {"ChangeEffTransform", true},
                                       {"EffectPos", {0, 5, 0}},
                                       {"EffectScale", {2, 2, 2}},
                                       {"EffectParents", {{{"$ref", 3}}, nullptr, {{"$ref", 4}}}}}}};
    auto t = Template::FromJson(
        "Panel", {{"format", 1},
                  {"root",
                   {{"name", "Panel"},
                    {"components", {attacher}},
                    {"children", {effect, {{"name", "A"}, {"id", 3}}, {{"name", "B"}, {"id", 4}}}}}}});
    ASSERT_TRUE(t);
    SceneObject* panel = Instantiate(*t);
    ASSERT_NE(panel, nullptr);
    auto* a = panel->Get<UIEffAttacher>();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->SlotCount(), 3);
    // The third entry of EffectParents refers to id 4, so slot 2 must hang under B; the null entry
    // before it leaves slot 1 empty.
    SceneObject* copy = a->SlotObject(2);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetTransform().Parent()->Owner().GetName(), "B");
    ExpectNear(copy->GetTransform().LocalPosition(), {0, 5, 0}, 1e-6f);
    ExpectNear(copy->GetTransform().LocalScale(), {2, 2, 2}, 1e-6f);
    EXPECT_EQ(a->SlotObject(1), nullptr);
    a->PlayAll();
    EXPECT_TRUE(Sparks(a->SlotObject(0))->IsPlaying());
}
