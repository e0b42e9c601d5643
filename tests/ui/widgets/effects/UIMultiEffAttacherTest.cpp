#include "ui/widgets/effects/UIMultiEffAttacher.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "boot/ClientBoot.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

using namespace engine;
using Node = UIMultiEffAttacher::Node;

namespace {

// Two effect templates (a root with a child particle system that does not play on its own) and
// an attacher whose nodes are set before it comes up, as a layout gives them.
class UIMultiEffAttacherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        boot::RegisterComponentTypes();
        glow = Template("Glow");
        burst = Template("Burst");
    }
    SceneObject* Template(const char* name) {
        SceneObject* root = SceneObject::Create(name);
        SceneObject* sparks = SceneObject::Create("Sparks");
        sparks->GetTransform().SetParent(&root->GetTransform(), false);
        sparks->Add<ParticleSystem>()->playOnAwake = false;
        root->SetActive(false);
        return root;
    }
    std::shared_ptr<Node> MakeNode(SceneObject* prefab, std::vector<SceneObject*> parents) {
        auto node = std::make_shared<Node>();
        node->_prefab.Reset(prefab);
        for (SceneObject* p : parents)
            node->EffectParents.emplace_back(p);
        return node;
    }
    UIMultiEffAttacher* Make(std::vector<std::shared_ptr<Node>> nodes) {
        SceneObject* host = SceneObject::Create("Host");
        host->SetActive(false);
        auto* a = host->Add<UIMultiEffAttacher>();
        a->Nodes = std::move(nodes);
        host->SetActive(true);
        return a;
    }
    static ParticleSystem* Sparks(SceneObject* copy) {
        return copy ? copy->GetTransform().Children().front()->Owner().Get<ParticleSystem>() : nullptr;
    }
    SceneObject* Parent(const char* name) { return SceneObject::Create(name); }

    testing_support::TestRuntime rt;
    SceneObject* glow = nullptr;
    SceneObject* burst = nullptr;
};

}  // namespace

// Nodes made at the attacher's creation copy their template under each set parent, play and stop
// by node and copy index, and a refill adds copies only for the parents appended since.
TEST_F(UIMultiEffAttacherTest, NodesCopyUnderTheirParentsAndPlayByIndex) {
    SceneObject* a = Parent("A");
    SceneObject* b = Parent("B");
    SceneObject* c = Parent("C");
    auto first = MakeNode(glow, {a, b});
    auto second = MakeNode(burst, {c});
    UIMultiEffAttacher* attacher = Make({first, second});
    ASSERT_TRUE(first->IsInited());
    ASSERT_EQ(first->CopyCount(), 2);
    EXPECT_EQ(first->CopyAt(1)->GetTransform().Parent(), &b->GetTransform());
    EXPECT_EQ(first->CopyAt(0)->GetName(), "Glow");
    EXPECT_EQ(second->CopyAt(0)->GetName(), "Burst");

    attacher->PlayAll(true, 0);
    EXPECT_TRUE(Sparks(first->CopyAt(0))->IsPlaying());
    EXPECT_TRUE(Sparks(first->CopyAt(1))->IsPlaying());
    EXPECT_FALSE(Sparks(second->CopyAt(0))->IsPlaying()) << "another node is left alone";
    attacher->Play(false, 0, 1);
    EXPECT_FALSE(Sparks(first->CopyAt(1))->IsEmitting());
    EXPECT_TRUE(Sparks(first->CopyAt(0))->IsEmitting());
    attacher->Play(true, 2, 0);  // no such node
    attacher->Play(true, 1, 1);  // no such copy
    EXPECT_FALSE(Sparks(second->CopyAt(0))->IsPlaying());

    SceneObject* kept = first->CopyAt(0);
    first->EffectParents.emplace_back(Parent("D"));
    first->EffectParents.emplace_back(Parent("E"));
    first->Refill();
    ASSERT_EQ(first->CopyCount(), 4);
    EXPECT_EQ(first->CopyAt(0), kept) << "the copies made before are untouched";
    EXPECT_EQ(first->CopyAt(3)->GetTransform().Parent()->Owner().GetName(), "E");

    EXPECT_THROW(attacher->Play(true, -1, 0), engine::Error);
    EXPECT_THROW(attacher->Play(true, 0, -1), engine::Error);

    // Destroying the attacher destroys the copies of every node.
    std::vector<Handle<SceneObject>> copies = {Handle<SceneObject>(first->CopyAt(3)),
                                               Handle<SceneObject>(second->CopyAt(0))};
    rt.DestroyNow(&attacher->Owner());
    for (const auto& h : copies)
        EXPECT_FALSE(h);
}

// A node that waits for its first play makes nothing before it (a stop does not initialise); a
// stopped start leaves every fill stopped; a clear then a play makes all copies anew; a node
// without a template is never touched, a clear included.
TEST_F(UIMultiEffAttacherTest, LazyStoppedAndClearedNodes) {
    SceneObject* a = Parent("A");
    SceneObject* b = Parent("B");
    auto lazy = MakeNode(glow, {a});
    lazy->InitOnAwake = false;
    auto stopped = MakeNode(burst, {b});
    stopped->_beginStop = true;
    stopped->GameObjectCtrl = true;
    auto bare = std::make_shared<Node>();  // as a script makes it: no template
    bare->EffectParents.emplace_back(a);
    UIMultiEffAttacher* attacher = Make({lazy, stopped, bare});

    EXPECT_FALSE(lazy->IsInited());
    attacher->PlayAll(false, 0);
    lazy->Stop(0);
    EXPECT_EQ(lazy->CopyCount(), 0) << "a stop never initialises";
    EXPECT_TRUE(a->GetTransform().Children().empty());
    attacher->Play(true, 0, 0);
    ASSERT_EQ(lazy->CopyCount(), 1);
    EXPECT_TRUE(Sparks(lazy->CopyAt(0))->IsPlaying());

    ASSERT_EQ(stopped->CopyCount(), 1);
    EXPECT_FALSE(stopped->CopyAt(0)->ActiveSelf()) << "the first fill ends stopped";
    attacher->PlayAll(true, 1);
    EXPECT_TRUE(stopped->CopyAt(0)->ActiveSelf());
    stopped->EffectParents.emplace_back(Parent("C"));
    stopped->Refill();
    EXPECT_FALSE(stopped->CopyAt(0)->ActiveSelf()) << "every fill ends by stopping all copies";
    EXPECT_FALSE(stopped->CopyAt(1)->ActiveSelf());

    Handle<SceneObject> old(lazy->CopyAt(0));
    lazy->Clear();
    EXPECT_FALSE(old);
    EXPECT_FALSE(lazy->IsInited());
    lazy->PlayAll();
    ASSERT_EQ(lazy->CopyCount(), 1);
    EXPECT_NE(lazy->CopyAt(0), nullptr);
    EXPECT_TRUE(Sparks(lazy->CopyAt(0))->IsPlaying()) << "initialised again, all copies new";

    bare->Init();
    EXPECT_FALSE(bare->IsInited());
    bare->Clear();
    attacher->PlayAll(true, 2);
    EXPECT_EQ(bare->CopyCount(), 0);
}

// A layout gives the attacher its nodes, each with its effect template and parents: the nodes
// made at its creation copy their templates under their parents.
TEST_F(UIMultiEffAttacherTest, ALayoutGivesTheNodesWithTheirTemplates) {
    // The effect template lies in the layout itself, inactive, beside the parents it goes under.
    const auto effect =
        nlohmann::json::parse(R"({"name": "Spark", "id": 2, "active": false, "children": [{"name":
        "Sparks", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}}]}]})");
    const nlohmann::json node = {{"_prefab", {{"$ref", 2}}},
                                 {"ChangeEffTransform", true},
                                 {"EffectScale", {3, 3, 3}},
                                 {"EffectParents", {{{"$ref", 3}}, {{"$ref", 4}}}}};
    const nlohmann::json attacher = {{"type", "UIMultiEffAttacher"}, {"fields", {{"Nodes", {node}}}}};
    auto t = engine::Template::FromJson(
        "Panel", {{"format", 1},
                  {"root",
                   {{"name", "Panel"},
                    {"components", {attacher}},
                    {"children", {effect, {{"name", "A"}, {"id", 3}}, {{"name", "B"}, {"id", 4}}}}}}});
    ASSERT_TRUE(t);
    SceneObject* panel = engine::Instantiate(*t);
    ASSERT_NE(panel, nullptr);
    auto* a = panel->Get<UIMultiEffAttacher>();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->Nodes.size(), 1u);
    ASSERT_TRUE(a->Nodes[0]->IsInited());
    ASSERT_EQ(a->Nodes[0]->CopyCount(), 2);
    SceneObject* copy = a->Nodes[0]->CopyAt(1);
    EXPECT_EQ(copy->GetTransform().Parent()->Owner().GetName(), "B");
    EXPECT_EQ(copy->GetTransform().LocalScale().x, 3);
    a->PlayAll(true, 0);
    EXPECT_TRUE(Sparks(a->Nodes[0]->CopyAt(0))->IsPlaying());
}
