#include <gtest/gtest.h>

#include <string>

#include "boot/ClientBoot.h"
#include "engine/base/Error.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/UiFixture.h"
#include "ui/tools/UITools.h"

using namespace engine;

namespace {

class UIToolsLookupTest : public testing_support::UiFixture {
  protected:
    // A root object with an image and the chain A/B/C below it, each with an image.
    void SetUp() override {
        UiFixture::SetUp();
        boot::RegisterComponentTypes();  // lookups by class name
        root = &MakeRect("Root");
        a = &MakeRect("A", root);
        b = &MakeRect("B", a);
        c = &MakeRect("C", b);
        for (RectTransform* t : {root, a, b, c})
            t->Owner().Add<Image>();
    }
    RectTransform* root = nullptr;
    RectTransform* a = nullptr;
    RectTransform* b = nullptr;
    RectTransform* c = nullptr;
};

}  // namespace

// Paths run from the topmost ancestor down; a root is its name alone, a missing object empty.
TEST_F(UIToolsLookupTest, TransformPaths) {
    EXPECT_EQ(UITools::GetTransPath(c), "Root/A/B/C");
    EXPECT_EQ(UITools::GetTransPath(&b->Owner()), "Root/A/B");
    EXPECT_EQ(UITools::GetTransPath(root), "Root");
    EXPECT_EQ(UITools::GetTransPath(static_cast<Transform*>(nullptr)), "");
    EXPECT_EQ(UITools::GetTransPath(static_cast<SceneObject*>(nullptr)), "");
    SceneObject* gone = &c->Owner();
    rt.DestroyNow(gone);
    EXPECT_EQ(UITools::GetTransPath(b), "Root/A/B");
}

// Below a transform inactive objects are found; without one the scene-wide search finds active
// objects only. The three-argument form switches what it found.
TEST_F(UIToolsLookupTest, FindByPathWithInactiveObjects) {
    b->Owner().SetActive(false);
    EXPECT_EQ(UITools::GetObjByFindChild(root, "A/B/C"), &c->Owner()) << "inactive below a transform";
    EXPECT_EQ(UITools::GetObjByFindChild(root, "A/Nobody"), nullptr);
    EXPECT_EQ(UITools::GetObjByFindChild(nullptr, "Root"), &root->Owner());
    EXPECT_EQ(UITools::GetObjByFindChild(nullptr, "Root/A/B"), nullptr) << "scene-wide: active only";

    b->Owner().SetActive(true);
    EXPECT_EQ(UITools::GetObjByFindChild(root, "A/B", false), &b->Owner());
    EXPECT_FALSE(b->Owner().ActiveSelf());
    EXPECT_EQ(UITools::GetObjByFindChild(root, "A/B", true), &b->Owner());
    EXPECT_TRUE(b->Owner().ActiveSelf());
    EXPECT_EQ(UITools::GetObjByFindChild(root, "Z", true), nullptr);

    EXPECT_EQ(UITools::GetComponentByFindChild(root, "A/B", "Image"), b->Owner().Get<Image>());
    EXPECT_EQ(UITools::GetComponentByFindChild(root, "A/B", "Text"), nullptr);
    EXPECT_EQ(UITools::GetComponentByFindChild(root, "Nothing/Here", "Image"), nullptr);
}

// Components in children: self first, then active descendants in pre-order; inactive ones only
// when asked.
TEST_F(UIToolsLookupTest, ComponentsInChildren) {
    auto* label = MakeRect("Label", c).Owner().Add<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(UITools::GetComponentInChildren(&root->Owner(), "Image"), root->Owner().Get<Image>());
    EXPECT_EQ(UITools::GetComponentInChildren(&root->Owner(), "Text"), label);
    b->Owner().SetActive(false);
    EXPECT_EQ(UITools::GetComponentInChildren(&root->Owner(), "Text"), nullptr);
    EXPECT_EQ(UITools::GetComponentInChildren(&root->Owner(), "Text", true), label);
    EXPECT_EQ(UITools::GetComponentInChildren(nullptr, "Image"), nullptr);
    EXPECT_EQ(UITools::GetComponentInChildren(&root->Owner(), "NoSuchType"), nullptr);
}

// The size changes keep the anchors, for a stretched rect as for a centred one; a plain transform
// is an error.
TEST_F(UIToolsLookupTest, RectSizesKeepTheAnchors) {
    root->SetSizeDelta({400, 300});
    a->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f});
    UITools::SetRectSize(&a->Owner(), 200, 100);
    EXPECT_EQ(a->AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(a->AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(a->Size(), Vector2(200, 100));
    EXPECT_EQ(a->SizeDelta(), Vector2(-200, -200));
    UITools::SetRectSize(&c->Owner(), 30, 40);
    EXPECT_EQ(c->Size(), Vector2(30, 40));

    UITools::SetRectSize(nullptr, 1, 1);
    SceneObject* plain = SceneObject::Create("Plain");
    EXPECT_THROW(UITools::SetRectSize(plain, 1, 1), Error);
}

// Only images on active objects are tinted, the object's own included; texts are left alone.
TEST_F(UIToolsLookupTest, ImageColoursInActiveChildren) {
    auto* label = MakeRect("Label", a).Owner().Add<Text>();
    ASSERT_NE(label, nullptr);
    b->Owner().SetActive(false);
    UITools::SetImagesColorInChildren(&root->Owner(), 1, 0, 0, 0.5f);
    const Color red(1, 0, 0, 0.5f);
    EXPECT_EQ(root->Owner().Get<Image>()->GetColor(), red);
    EXPECT_EQ(a->Owner().Get<Image>()->GetColor(), red);
    EXPECT_EQ(b->Owner().Get<Image>()->GetColor(), Color::white);
    EXPECT_EQ(c->Owner().Get<Image>()->GetColor(), Color::white);
    EXPECT_EQ(label->GetColor(), Color::white);
    UITools::SetImagesColorInChildren(nullptr, 1, 1, 1, 1);
}
