#include <gtest/gtest.h>

#include "engine/assets/Asset.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/TagsAndLayers.h"
#include "support/TemplateTestTypes.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace template_test;
using nlohmann::json;

namespace {

// Integer fields of other widths than the probe's int.
class Widths : public Component {
  public:
    int64_t wide = 0;
    uint8_t small = 0;
};

// A panel with a header and a body; the body's probe points at the header object and at the
// header's probe, the root's anchor at the body's transform; the footer starts inactive.
json PanelDoc() {
    return json::parse(R"({
      "format": 1,
      "root": {
        "name": "Panel", "id": 1, "layer": 5, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "components": [{"type": "Test.Anchor", "fields": {"anchor": {"$ref": 3}}}],
        "children": [
          {"name": "Header", "id": 2, "position": [0, 1, 0],
           "components": [{"type": "Test.Probe", "id": 20, "fields": {"label": "head", "count": 7}}]},
          {"name": "Body", "id": 3,
           "components": [
             {"type": "Test.Probe", "fields": {"label": "body", "speed": 2.5,
                                               "target": {"$ref": 2}, "buddy": {"$ref": 20}}},
             {"type": "Test.EarlyProbe", "enabled": false, "fields": {"label": "early"}}],
           "children": [
             {"name": "Footer", "active": false,
              "components": [{"type": "Test.Probe", "fields": {"label": "foot"}}]}]}
        ]
      }
    })");
}

class InstantiateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTypes();
        Journal().clear();
    }
    Template Panel() { return *Template::FromJson("Panel", PanelDoc()); }
    static Probe* ProbeOn(SceneObject& root, const std::string& path) {
        Transform* t = root.GetTransform().FindChildPath(path);
        return t ? t->Owner().Get<Probe>() : nullptr;
    }
    testing_support::TestRuntime rt;
};

TEST_F(InstantiateTest, TemplateKeepsHierarchySettingsAndInTemplateReferences) {
    Template t = Panel();
    EXPECT_EQ(t.ObjectCount(), 4u);
    SceneObject* a = Instantiate(t);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetName(), "Panel(Clone)");
    EXPECT_EQ(a->GetScene(), &rt.ActiveScene());
    EXPECT_EQ(a->Layer(), 5);
    EXPECT_EQ(a->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(a->GetTransform().LocalRotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(a->GetTransform().LocalScale(), Vector3(2, 2, 2));
    ASSERT_EQ(a->GetTransform().ChildCount(), 2);
    EXPECT_EQ(a->GetTransform().Children()[0]->GetName(), "Header");
    EXPECT_EQ(a->GetTransform().Children()[1]->GetName(), "Body");

    Probe* head = ProbeOn(*a, "Header");
    Probe* body = ProbeOn(*a, "Body");
    ASSERT_TRUE(head && body);
    EXPECT_EQ(head->count, 7);
    EXPECT_EQ(body->label, "body");
    EXPECT_FLOAT_EQ(body->speed, 2.5f);
    EXPECT_EQ(body->target.Get(), &head->Owner());
    EXPECT_EQ(body->buddy.Get(), head);
    EXPECT_EQ(a->Get<Anchor>()->anchor.Get(), &body->GetTransform());
    auto* early = body->Owner().Get<EarlyProbe>();
    ASSERT_NE(early, nullptr);
    EXPECT_FALSE(early->Enabled());
    SceneObject& footer = a->GetTransform().FindChildPath("Body/Footer")->Owner();
    EXPECT_FALSE(footer.ActiveSelf());
    EXPECT_FALSE(footer.Get<Probe>()->Created());

    // A second copy is wholly its own: its references point into itself, and changing or
    // destroying the first leaves it as the template made it.
    SceneObject* b = Instantiate(t);
    Probe* body2 = ProbeOn(*b, "Body");
    EXPECT_EQ(body2->buddy.Get(), ProbeOn(*b, "Header"));
    body->label = "changed";
    rt.DestroyNow(a);
    EXPECT_EQ(body2->label, "body");
    EXPECT_EQ(ProbeOn(*b, "Header")->count, 7);
}

TEST_F(InstantiateTest, HooksRunAsOneBatchAfterEverySetting) {
    Instantiate(Panel());
    // Execution order first (the early probe is disabled, so it is created but not enabled), then
    // pre-order; every create already sees the other objects' settings; the inactive footer waits.
    std::vector<std::string> expected = {
        "create Body early target=none buddy=none",
        "create Header head target=none buddy=none",
        "enable Header",
        "create Body body target=Header buddy=head",
        "enable Body",
    };
    EXPECT_EQ(Journal(), expected);
}

TEST_F(InstantiateTest, AHookThatDestroysPartOfTheBatchSkipsIt) {
    json doc = json::parse(R"({"format": 1, "root": {"name": "R", "components": [
        {"type": "Test.Killer", "fields": {"victim": {"$ref": 2}}}],
        "children": [{"name": "Doomed", "id": 2, "components": [{"type": "Test.Probe", "fields": {"label": "x"}}]},
                     {"name": "Spared", "components": [{"type": "Test.Probe", "fields": {"label": "y"}}]}]}})");
    SceneObject* o = Instantiate(*Template::FromJson("Killing", doc));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetTransform().ChildCount(), 1);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"create Spared y target=none buddy=none", "enable Spared"}));
}

TEST_F(InstantiateTest, PlacementPlainUnderParentAndAtPose) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    Template t = Panel();
    Quaternion turn = Quaternion::Euler(0, 0, 45);

    SceneObject* underParent = Instantiate(t, &parent->GetTransform());
    EXPECT_EQ(underParent->ParentObject(), parent);
    EXPECT_EQ(underParent->GetTransform().LocalPosition(), Vector3(1, 2, 3));

    SceneObject* atPose = Instantiate(t, Vector3(5, 5, 5), turn);
    EXPECT_EQ(atPose->ParentObject(), nullptr);
    EXPECT_EQ(atPose->GetTransform().Position(), Vector3(5, 5, 5));
    EXPECT_EQ(atPose->GetTransform().Rotation(), turn);
    EXPECT_EQ(atPose->GetTransform().LocalScale(), Vector3(2, 2, 2));

    SceneObject* atPoseUnder = Instantiate(t, Vector3(5, 5, 5), turn, &parent->GetTransform());
    EXPECT_EQ(atPoseUnder->ParentObject(), parent);
    EXPECT_EQ(atPoseUnder->GetTransform().Position(), Vector3(5, 5, 5));
    EXPECT_EQ(atPoseUnder->GetTransform().LocalPosition(), Vector3(-5, 5, 5));

    // Under an inactive parent nothing is created until the parent is activated.
    parent->SetActive(false);
    Journal().clear();
    SceneObject* hidden = Instantiate(t, &parent->GetTransform());
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(hidden->ActiveSelf());
    parent->SetActive(true);
    EXPECT_TRUE(ProbeOn(*hidden, "Header")->Created());
}

TEST_F(InstantiateTest, UnknownTypesAndBadSettingsAreLoggedAndSkipped) {
    json doc = json::parse(R"({"format": 1, "root": {"name": "R", "tag": "NoSuchTag", "components": [
        {"type": "Nope.Missing"},
        {"type": "Test.Probe", "fields": {"count": "seven", "label": "kept", "ghost": 1,
                                          "target": {"$ref": 99}, "buddy": {"$ref": 1}}}]}})");
    LogCapture logs;
    auto t = Template::FromJson("Odd", doc);
    ASSERT_TRUE(t);
    SceneObject* o = Instantiate(*t);
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->Components().size(), 2u);  // the transform and the probe
    Probe* p = o->Get<Probe>();
    EXPECT_EQ(p->count, 0);
    EXPECT_EQ(p->label, "kept");
    EXPECT_FALSE(p->target);
    EXPECT_EQ(o->Tag(), "Untagged");
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "unknown component type 'Nope.Missing'"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Test.Probe.count"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "ghost on Odd(Clone) is not a field"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "refers to id 99, which is not in it"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "NoSuchTag"));
}

TEST_F(InstantiateTest, MalformedTemplatesAreRefusedWithAReason) {
    struct Case {
        const char* doc;
        const char* reason;
    } cases[] = {
        {R"({"root": {"name": "R"}})", "no \"format\" version"},
        {R"({"format": 2, "root": {"name": "R"}})", "format version 2 is not supported"},
        {R"({"format": 1})", "\"root\" is missing"},
        {R"({"format": 1, "root": {"id": 1}})", "\"name\" is missing"},
        {R"({"format": 1, "root": {"name": "R", "layer": 40}})", "\"layer\" must be 0 to 31"},
        {R"({"format": 1, "root": {"name": "R", "position": [1, 2]}})", "\"position\" must be three numbers"},
        {R"({"format": 1, "root": {"name": "R", "id": 3, "children": [{"name": "C", "id": 3}]}})",
         "id 3 is used twice"},
        {R"({"format": 1, "root": {"name": "R", "components": [{"fields": {}}]}})", "\"type\""},
        {R"({"format": 1, "root": {"name": "R", "children": {}}})", "\"children\" must be an array"},
        {R"([1, 2])", "not a JSON object"},
    };
    for (const Case& c : cases) {
        LogCapture logs;
        EXPECT_FALSE(Template::FromJson("Bad", json::parse(c.doc))) << c.doc;
        EXPECT_TRUE(logs.Contains(LogLevel::Error, c.reason)) << c.doc;
    }
    size_t before = rt.ObjectCount();
    LogCapture logs;
    JsonAsset wrongKind(AssetKind::Config, "ClientConfig", PanelDoc());
    EXPECT_EQ(Instantiate(wrongKind), nullptr);
    EXPECT_TRUE(logs.Contains("is not a template asset"));
    EXPECT_EQ(rt.ObjectCount(), before);
}

// A misspelt key would drop what it holds (every field of a component, every child) without a
// word; the whole document is refused instead, in one line naming the object and the component.
TEST_F(InstantiateTest, KeysAnObjectOrAComponentLacksAreRefusedNamingWhere) {
    const char* objectKeys =
        "(its keys: name, id, tag, layer, active, position, rotation, scale, components, children)";
    const char* componentKeys = "(its keys: type, id, enabled, fields)";
    struct Case {
        bool scene;
        const char* doc;
        std::string error;
    } cases[] = {
        {false,
         R"({"format": 1, "root": {"name": "Pad", "children": [{"name": "Stick", "components": [
             {"type": "Test.Probe", "feilds": {"label": "lost"}}]}]}})",
         std::string("/Pad/Stick component 0: \"feilds\" is not a key of a component ") + componentKeys},
        {false,
         R"({"format": 1, "root": {"name": "Pad", "components": [{"type": "Test.Probe"}, {"type": "Test.Probe", "enable": false}]}})",
         std::string("/Pad component 1: \"enable\" is not a key of a component ") + componentKeys},
        {false, R"({"format": 1, "root": {"name": "Pad", "childs": [{"name": "Stick"}]}})",
         std::string("/Pad: \"childs\" is not a key of an object ") + objectKeys},
        {false, R"({"format": 1, "root": {"name": "Pad", "children": [{"name": "Stick", "compnents": []}]}})",
         std::string("/Pad/Stick: \"compnents\" is not a key of an object ") + objectKeys},
        {true, R"({"format": 1, "roots": [{"name": "Sun"}, {"name": "Town", "Children": []}]})",
         std::string("/Town: \"Children\" is not a key of an object ") + objectKeys},
        {true,
         R"({"format": 1, "roots": [{"name": "Town", "children": [{"name": "Well", "components": [
             {"type": "Test.Probe", "field": {}}]}]}]})",
         std::string("/Town/Well component 0: \"field\" is not a key of a component ") + componentKeys},
    };
    for (const Case& c : cases) {
        std::string error;
        TemplateNode root;
        std::vector<TemplateNode> roots;
        const json doc = json::parse(c.doc);
        EXPECT_FALSE(c.scene ? ParseSceneRoots(doc, roots, &error) : ParseTemplateRoot(doc, root, &error))
            << c.doc;
        EXPECT_EQ(error, c.error);
        error.clear();
        EXPECT_FALSE(ValidateTemplateDocument(doc, c.scene, &error, false)) << c.doc;
        EXPECT_EQ(error, c.error) << "the packer's check reads through the same reader";
    }
    // Every key of the lists is one the reader takes.
    std::string error;
    TemplateNode root;
    EXPECT_TRUE(ParseTemplateRoot(json::parse(R"({"format": 1, "root": {
        "name": "All", "id": 1, "tag": "Untagged", "layer": 2, "active": false, "position": [1, 2, 3],
        "rotation": [0, 0, 0, 1], "scale": [1, 1, 1], "children": [],
        "components": [{"type": "Test.Probe", "id": 2, "enabled": false, "fields": {"label": "kept"}}]}})"),
                                  root, &error))
        << error;
    ASSERT_EQ(root.components.size(), 1u);
    EXPECT_EQ(root.components[0].fields.value("label", ""), "kept");
    EXPECT_FALSE(root.components[0].enabled);
}
TEST_F(InstantiateTest, TemplateAssetInstantiates) {
    JsonAsset asset(AssetKind::Template, "Panel", PanelDoc());
    SceneObject* o = Instantiate(asset, Vector3(0, 0, 9), Quaternion::identity);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetName(), "Panel(Clone)");
    EXPECT_EQ(o->GetTransform().Position(), Vector3(0, 0, 9));
}

TEST_F(InstantiateTest, LiveCopyIsAFullIndependentCopy) {
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* original = Instantiate(Panel());
    original->SetName("Original");
    original->GetTransform().SetPosition({4, 0, 0});
    Probe* head = ProbeOn(*original, "Header");
    head->runtimeHits = 3;
    head->target.Reset(outside);  // a reference out of the tree keeps its target
    original->GetTransform().FindChildPath("Header")->Owner().Add<Unregistered>();

    LogCapture logs;
    SceneObject* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Original(Clone)");
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(4, 0, 0));
    EXPECT_EQ(copy->GetTransform().Rotation(), original->GetTransform().Rotation());
    Probe* copyHead = ProbeOn(*copy, "Header");
    Probe* copyBody = ProbeOn(*copy, "Body");
    EXPECT_EQ(copyHead->count, 7);
    EXPECT_EQ(copyHead->runtimeHits, 0);
    EXPECT_EQ(copyHead->target.Get(), outside);
    EXPECT_EQ(copyBody->buddy.Get(), copyHead);
    EXPECT_EQ(copyBody->target.Get(), &copyHead->Owner());
    EXPECT_EQ(copy->Get<Anchor>()->anchor.Get(), &copyBody->GetTransform());
    EXPECT_FALSE(copyBody->Owner().Get<EarlyProbe>()->Enabled());
    EXPECT_FALSE(copy->GetTransform().FindChildPath("Body/Footer")->Owner().ActiveSelf());
    EXPECT_EQ(copyHead->Owner().Get<Unregistered>(), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "is not registered; not copied"));

    // Under a parent the copy keeps the original's local placement.
    SceneObject* under = Instantiate(*original, &outside->GetTransform());
    EXPECT_EQ(under->GetTransform().LocalPosition(), original->GetTransform().LocalPosition());

    rt.DestroyNow(original);
    EXPECT_EQ(copyBody->buddy.Get(), copyHead);
    EXPECT_EQ(copyHead->count, 7);
}

TEST_F(InstantiateTest, NumbersAnIntegerFieldCannotHoldAreRefusedNamingTheField) {
    ComponentRegistry::Get()
        .Register<Widths>("Test.Widths")
        .Field("wide", &Widths::wide)
        .Field("small", &Widths::small);
    // The file the fuzzer found: an int field given 1e10.
    auto fixture = files::ReadText(std::string(CLIENT_SOURCE_DIR) +
                                   "/tests/engine/assets/data/template-int-out-of-range.json");
    ASSERT_TRUE(fixture);
    auto t = Template::FromJson("Probe", json::parse(*fixture));
    ASSERT_TRUE(t);
    {
        LogCapture log;
        SceneObject* o = Instantiate(*t);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->Get<Probe>()->count, 0);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Probe: Test.Probe.count on Probe(Clone)"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot hold 10000000000.0; skipped"));
    }
    struct Case {
        const char* type;
        const char* field;
        json value;
        bool refused;
        int64_t expected;  // the field afterwards (its old value when refused)
    } cases[] = {
        {"Test.Probe", "count", -1e10, true, 0},
        {"Test.Probe", "count", 2147483648LL, true, 0},
        {"Test.Probe", "count", 2147483647, false, 2147483647},
        // A fraction is refused, not cut to a whole number; a whole number with a point is one.
        {"Test.Probe", "count", -2.75, true, 0},
        {"Test.Probe", "count", 4.5, true, 0},
        {"Test.Probe", "count", 4.0, false, 4},
        {"Test.Probe", "count", 1e3, false, 1000},
        {"Test.Widths", "wide", 0.5, true, 0},
        {"Test.Probe", "count", "7", false, 0},  // not a number: the field's reader refuses it
        {"Test.Widths", "wide", 1e30, true, 0},
        {"Test.Widths", "wide", 9.3e18, true, 0},
        {"Test.Widths", "wide", -9.2e18, false, -9200000000000000000LL},
        {"Test.Widths", "wide", 1e300 * 1e300 - 1e300 * 1e300, true, 0},  // NaN, written as null: no number
        {"Test.Widths", "small", 255, false, 255},
        {"Test.Widths", "small", 256, true, 0},
        {"Test.Widths", "small", -1, true, 0},
    };
    for (const Case& c : cases) {
        json doc = {
            {"format", 1},
            {"root",
             {{"name", "n"}, {"components", {{{"type", c.type}, {"fields", {{c.field, c.value}}}}}}}}};
        LogCapture log;
        SceneObject* o = Instantiate(*Template::FromJson("T", doc));
        ASSERT_TRUE(o) << c.type << "." << c.field << " " << c.value.dump();
        int64_t got = std::string(c.field) == "count"  ? o->Get<Probe>()->count
                      : std::string(c.field) == "wide" ? o->Get<Widths>()->wide
                                                       : o->Get<Widths>()->small;
        EXPECT_EQ(got, c.expected) << c.field << " " << c.value.dump();
        EXPECT_EQ(
            log.Contains(LogLevel::Warning, std::string(c.type) + "." + c.field + " on T(Clone) cannot hold"),
            c.refused)
            << c.field << " " << c.value.dump();
    }
}

}  // namespace
