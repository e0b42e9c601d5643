#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/io/JsonText.h"
#include "support/BadInput.h"
#include "support/BundleTestSupport.h"
#include "support/TemplateTestTypes.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// A template whose root has `depth` - 1 descendants, each the only child of the one before; with
// a probe on the deepest object whose label is `label`.
std::string ChainTemplate(size_t depth, const std::string& label = "\"deepest\"") {
    std::string text = R"({"format":1,"root":)";
    for (size_t i = 1; i < depth; ++i)
        text += R"({"name":"n","children":[)";
    text += R"({"name":"leaf","components":[{"type":"Test.Probe","fields":{"label":)" + label + "}}]}";
    for (size_t i = 1; i < depth; ++i)
        text += "]}";
    return text + "}";
}

// A bundle holding one template asset "t" whose payload is `text`.
AssetBundle* OpenTemplateBundle(const std::string& text) {
    return AssetBundle::OpenBytes(bundle_test::Zip(
        {{"index.json",
          R"({"format":"gcbundle","version":1,"name":"deep.vbdl","assets":[{"name":"t","kind":"template","entry":"a/0"}]})"},
         {"a/0", text}}));
}

class DeepDocumentTest : public ::testing::Test {
  protected:
    void SetUp() override { template_test::RegisterTypes(); }
    testing_support::TestRuntime rt;
    LogCapture log;
    bundle_test::Cleanup cleanup;
};

// Nesting beyond the limit (children 30,000 deep, a component field as deep) overflowed the stack
// in the walks after parsing; such a document is refused at its load, and one at the limit is
// read and built whole.
TEST_F(DeepDocumentTest, TemplatesNestedBeyondTheLimitAreRefusedAtLoad) {
    // The chain's leaf probe lies at 2 levels per object, its component, fields and label below.
    const size_t atLimit = (kJsonMaxDepth - 4) / 2;
    struct Case {
        const char* label;
        std::string text;
        bool loads;
    } cases[] = {
        {"children 30000 deep", BadInput("deep-template-30000.json"), false},
        {"a component field beyond the limit", ChainTemplate(1, NestedArrays(kJsonMaxDepth)), false},
        {"children beyond the limit", ChainTemplate(atLimit + 1), false},
        {"children to the limit", ChainTemplate(atLimit), true},
    };
    for (const Case& c : cases) {
        log.Clear();
        AssetBundle* bundle = OpenTemplateBundle(c.text);
        ASSERT_TRUE(bundle) << c.label;
        auto asset = bundle->LoadAsset("t", AssetKind::Template);
        EXPECT_EQ(asset != nullptr, c.loads) << c.label;
        if (!c.loads) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot load asset \"t\"")) << c.label;
            EXPECT_TRUE(log.Contains(LogLevel::Error, "the JSON nests deeper than 512 levels")) << c.label;
        } else if (asset) {
            SceneObject* root = Instantiate(*asset);
            ASSERT_TRUE(root) << c.label;
            size_t depth = 1;
            for (Transform* t = &root->GetTransform(); t->ChildCount() > 0; t = t->Child(0))
                ++depth;
            EXPECT_EQ(depth, atLimit);
            EXPECT_TRUE(Template::FromAsset(*asset)) << c.label;
        }
        bundle->Unload(true);
    }
}

// A failure deep in a tree names the object's whole path.
TEST_F(DeepDocumentTest, AFaultDeepInATreeNamesItsPath) {
    const std::string text = ChainTemplate(4, "[1]");
    std::string error;
    TemplateNode root;
    ASSERT_TRUE(ParseTemplateRoot(ParseJsonText(text), root, &error)) << error;
    EXPECT_FALSE(ValidateTemplateDocument(ParseJsonText(text), false, &error));
    EXPECT_EQ(error.rfind("n/n/n/leaf: Test.Probe: \"label\" has a value of the wrong form", 0), 0u) << error;

    std::string broken = ChainTemplate(3);
    broken.replace(broken.find("\"leaf\""), 6, "\"leaf\",\"layer\":99");
    EXPECT_FALSE(ParseTemplateRoot(ParseJsonText(broken), root, &error));
    EXPECT_EQ(error, "/n/n/leaf: \"layer\" must be 0 to 31");
    broken = ChainTemplate(3);
    broken.replace(broken.find("\"type\""), 6, "\"id\":1,\"type\"");
    broken.replace(broken.find("\"name\":\"n\""), 10, "\"name\":\"n\",\"id\":1");
    EXPECT_FALSE(ParseTemplateRoot(ParseJsonText(broken), root, &error));
    EXPECT_EQ(error, "/n/n/leaf component 0: id 1 is used twice");
}

// A bundle index nested beyond the limit is refused with the reason (simdjson's own limit was
// twice as deep).
TEST_F(DeepDocumentTest, BundleIndexNestedBeyondTheLimitIsRefused) {
    const std::string index =
        R"({"format":"gcbundle","version":1,"name":"x","assets":[{"name":"a","kind":"text","entry":"a/0","extra":)" +
        NestedArrays(kJsonMaxDepth) + "}]}";
    EXPECT_EQ(AssetBundle::OpenBytes(bundle_test::Zip({{"index.json", index}, {"a/0", "x"}}), "deep"),
              nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Cannot open bundle deep: its index nests deeper than 512 levels"));
}

}  // namespace
