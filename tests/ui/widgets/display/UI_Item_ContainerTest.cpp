#include "ui/widgets/display/UI_Item_Container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayerComponents.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "support/MathExpect.h"
#include "support/SpriteLoads.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// A slot at (100, 50) that already holds a child, with a background and a mark that the layout
// keeps elsewhere, set up before the slot starts.
class ItemContainerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterUiComponents(ComponentRegistry::Get());  // the contents are copies of templates
        slot = Image("Slot", nullptr);
        slot->GetTransform().SetPosition({100, 50, 0});
        slot->SetActive(false);
        container = slot->Add<UI_Item_Container>();
        Image("Other", slot);
        bottom = Image("Background", nullptr, "frame");
        bottom->GetTransform().SetPosition({90, 40, 0});
        bottom->GetTransform().SetLocalScale({3, 3, 3});
        mark = Image("Tick", nullptr, "tick");
        container->BottomImage.Reset(bottom);
        container->TopMarkImage.Reset(mark);
    }
    static SceneObject* Image(const std::string& name, SceneObject* parent, const std::string& sprite = "") {
        SceneObject* o = SceneObject::Create(name);
        o->Add<RectTransform>();
        if (parent) o->GetTransform().SetParent(&parent->GetTransform(), false);
        auto* image = o->Add<engine::Image>();
        if (!sprite.empty()) image->SetSprite(testing_support::MakeSmallSprite(sprite));
        return o;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Transform* c : slot->GetTransform().Children())
            out.push_back(c->Owner().GetName());
        return out;
    }
    static std::string SpriteOf(const Transform* t) {
        const auto& s = t->Owner().Get<engine::Image>()->GetSprite();
        return s ? s->GetName() : "";
    }

    testing_support::TestRuntime rt;
    SceneObject* slot = nullptr;
    UI_Item_Container* container = nullptr;
    SceneObject* bottom = nullptr;
    SceneObject* mark = nullptr;
};

}  // namespace

// The background goes first and the hidden mark last, each renamed, where they were on the screen
// and at scale 1; contents are copies of their templates placed between them, the newest first.
TEST_F(ItemContainerTest, TheLayersStackBackgroundContentAndMark) {
    slot->SetActive(true);
    rt.Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Panel", "Other", "mark"}));
    ExpectNear(bottom->GetTransform().Position(), {90, 40, 0}, 1e-4f);
    ExpectNear(bottom->GetTransform().LocalScale(), Vector3::one, 0);
    EXPECT_FALSE(mark->ActiveSelf());

    SceneObject* gem = Image("Gem", nullptr, "gem");
    gem->GetTransform().SetLocalScale({2, 2, 2});
    container->setContent(gem);
    container->setContent(gem);
    EXPECT_EQ(container->contentObject.Get(), gem);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Panel", "content", "content", "Other", "mark"}));
    const Transform* copy = slot->GetTransform().Child(1);
    EXPECT_NE(&copy->Owner(), gem);
    ExpectNear(copy->LocalScale(), Vector3::one, 0);
    ASSERT_TRUE(copy->Owner().Get<engine::Image>());

    // The content layer takes the picture of another object; nothing else changes.
    SceneObject* ruby = Image("Ruby", nullptr, "ruby");
    container->changeContent(ruby);
    EXPECT_EQ(SpriteOf(slot->GetTransform().Child(1)), "ruby");
    EXPECT_EQ(SpriteOf(slot->GetTransform().Child(2)), "gem") << "the older copy keeps its picture";
    EXPECT_EQ(SpriteOf(slot->GetTransform().Child(0)), "frame");
    EXPECT_EQ(SpriteOf(&gem->GetTransform()), "gem");
    SceneObject* plain = SceneObject::Create("Plain");
    container->changeContent(plain);  // no image: nothing
    container->changeContent(nullptr);
    EXPECT_EQ(SpriteOf(slot->GetTransform().Child(1)), "ruby");

    container->onChoosed();
    EXPECT_TRUE(mark->ActiveSelf());
    container->unChoosed();
    EXPECT_FALSE(mark->ActiveSelf());
    container->deleteContent();
    EXPECT_EQ(Names().size(), 5u) << "removing a content is not wanted";
}

// Without layers from the layout the slot is left as it is: no mark to show, no content layer to
// change while it has fewer than two children.
TEST_F(ItemContainerTest, ASlotWithoutLayersChangesNothing) {
    container->BottomImage.Reset(nullptr);
    container->TopMarkImage.Reset(nullptr);
    slot->SetActive(true);
    rt.Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Other"}));
    container->onChoosed();
    container->unChoosed();
    EXPECT_TRUE(slot->GetTransform().Child(0)->Owner().ActiveSelf());
    container->changeContent(Image("Ruby", nullptr, "ruby"));
    EXPECT_EQ(SpriteOf(slot->GetTransform().Child(0)), "") << "one child: no content layer";
    EXPECT_TRUE(bottom->ActiveSelf());
    EXPECT_TRUE(mark->ActiveSelf());
    EXPECT_EQ(bottom->GetName(), "Background");
}
