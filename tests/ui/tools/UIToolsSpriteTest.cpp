#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "support/BuiltInMaterials.h"
#include "support/SpriteLoads.h"
#include "support/TempFolder.h"
#include "support/UiFixture.h"
#include "ui/atlas/UIRuntimeAtlas.h"
#include "ui/tools/UITools.h"
#include "ui/widgets/UiHolders.h"

using namespace engine;

namespace {

using FakeBundles = testing_support::RecordedSpriteLoads;

std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
    return testing_support::MakeSmallSprite(name);
}

class UIToolsSpriteTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        bundles->Install();
        canvas = &MakeCanvas("Canvas");
    }
    void TearDown() override {
        UITools::SetSpriteLoaderForTesting(nullptr);
        UITools::pendingImageSprites.clear();
        UITools::pendingButtonSprites.clear();
        UITools::grayMaterial.reset();
        UITools::customGrayMaterial.reset();
        UITools::HookAtlas = {};
        BuiltInResources::Reset();
        UiFixture::TearDown();
    }
    Image& MakeImage(const std::string& name, Transform* parent = nullptr) {
        return *MakeRect(name, parent ? parent : canvas->GetRectTransform()).Owner().Add<Image>();
    }
    // The built-in resources hold these materials.
    void BuiltInMaterials(const std::vector<std::string>& paths) {
        testing_support::WriteBuiltInMaterials(builtin, paths);
    }

    std::shared_ptr<FakeBundles> bundles = std::make_shared<FakeBundles>();
    Canvas* canvas = nullptr;
    TempFolder builtin;
};

}  // namespace

// Of two requests for one image, only the latest shows its sprite and calls its callback, in
// whichever order the loads complete; a load for a destroyed image changes nothing.
TEST_F(UIToolsSpriteTest, TheLatestRequestOfAnImageWins) {
    Image& image = MakeImage("Icon");
    int first = 0, second = 0;
    UITools::SetImageSpriteWithCallback(&image, 1, 10, [&] { ++first; });
    UITools::SetImageSpriteWithCallback(&image, 1, 20, [&] { ++second; });
    ASSERT_EQ(bundles->loads.size(), 2u);
    EXPECT_EQ(bundles->loads[1].id, 20);
    auto s20 = MakeSprite("S20");
    bundles->loads[1].done(s20);
    bundles->loads[0].done(MakeSprite("S10"));
    EXPECT_EQ(image.GetSprite(), s20);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(UITools::pendingImageSprites.empty());

    // A failed load keeps the entry; a destroyed image is passed over.
    Image& gone = MakeImage("Gone");
    int called = 0;
    UITools::SetImageSpriteWithCallback(&gone, 2, 5, [&] { ++called; });
    bundles->loads.back().done(nullptr);
    EXPECT_EQ(UITools::pendingImageSprites.count(gone.GetInstanceID()), 1u);
    UITools::SetImageSpriteWithCallback(&gone, 2, 5, [&] { ++called; });
    auto pending = bundles->loads.back().done;
    rt.DestroyNow(&gone.Owner());
    pending(MakeSprite("Late"));
    EXPECT_EQ(called, 0);
}

// A missing image is an error with the script stack, and nothing is loaded; a hooked atlas that
// was destroyed counts as none, so requests take the plain load.
TEST_F(UIToolsSpriteTest, MissingImagesAndADestroyedHook) {
    LogCapture logs;
    UITools::SetImageSpriteWithCallback(nullptr, 1, 1, [] { FAIL() << "no callback for a missing image"; });
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "ChangeImageSprite error: image is null"));
    EXPECT_TRUE(bundles->loads.empty());

    SceneObject* holder = SceneObject::Create("Atlas");
    UITools::HookAtlas = Handle<UIRuntimeAtlas>(holder->Add<UIRuntimeAtlas>());
    rt.DestroyNow(holder);
    Image& image = MakeImage("Icon");
    UITools::SetImageSprite(&image, 3, 7);
    ASSERT_EQ(bundles->loads.size(), 1u);
    EXPECT_EQ(bundles->loads[0].type, 3);
    EXPECT_EQ(bundles->loads[0].id, 7);

    // By child path; a path that names nothing is an error to the caller.
    Image& child = MakeImage("Child", image.GetRectTransform());
    UITools::SetImageSpriteGo(&image.Owner(), 3, 8, 0, "Child");
    ASSERT_EQ(bundles->loads.size(), 2u);
    bundles->loads[1].done(MakeSprite("Eight"));
    ASSERT_TRUE(child.GetSprite());
    EXPECT_EQ(child.GetSprite()->GetName(), "Eight");
    EXPECT_THROW(UITools::SetImageSpriteGo(&image.Owner(), 3, 8, 0, "Nobody"), Error);
}

// Sprites of the built-in resources, by path and by index among those at the path.
TEST_F(UIToolsSpriteTest, SpritesFromTheBuiltInResources) {
    BundleWriter writer(BuiltInResources::kFileName);
    const size_t texture = writer.AddTexture("UI/IconTex", Texture("Icon", 2, 2).EncodePng());
    SpriteShape shape;
    shape.rect = Rect(0, 0, 2, 2);
    writer.AddSprite("UI/Icon", texture, shape);
    builtin.Write(BuiltInResources::kFileName, *writer.Build());
    Application::Get().dataPath = builtin.Path();
    BuiltInResources::Reset();

    Image& image = MakeImage("Icon");
    UITools::SetImageSpriteFromResources(&image, "UI/Icon");
    ASSERT_TRUE(image.GetSprite());
    UITools::SetImageSpriteFromResources(&image, "UI/Nothing");
    EXPECT_FALSE(image.GetSprite());
    UITools::SetImageSpriteFromResources(&image, "UI/Icon", 0);
    EXPECT_TRUE(image.GetSprite());
    UITools::SetImageSpriteFromResources(&image, "UI/Icon", 1);
    EXPECT_FALSE(image.GetSprite());
    UITools::SetImageSpriteFromResources(nullptr, "UI/Icon");
}

// The gray material is loaded once and shared with the graphic gray; the custom one keeps the
// first path that loaded; without the material nothing changes.
TEST_F(UIToolsSpriteTest, GrayMaterials) {
    Image& image = MakeImage("Icon");
    EXPECT_FALSE(UITools::SetGrayImageType(&image, true));  // no built-in resources
    EXPECT_FALSE(image.HasOwnMaterial());

    BuiltInMaterials({"Material/DefaultGray", "Material/GrayA", "Material/GrayB"});
    EXPECT_TRUE(UITools::SetGrayImageType(&image, true));
    auto gray = image.GetMaterial();
    ASSERT_TRUE(gray);
    EXPECT_FALSE(UITools::SetGrayImageType(&image, false));
    EXPECT_FALSE(image.HasOwnMaterial());
    auto* label = MakeRect("Label", canvas->GetRectTransform()).Owner().Add<Text>();
    EXPECT_TRUE(UITools::SetGrayGraphic(&label->Owner(), true, ""));
    EXPECT_EQ(label->GetMaterial(), gray);
    EXPECT_FALSE(UITools::SetGrayImageType(nullptr, true));

    Image& other = MakeImage("Other");
    EXPECT_TRUE(UITools::SetGrayImageType(&image, true, "Material/GrayA"));
    EXPECT_TRUE(UITools::SetGrayImageType(&other, true, "Material/GrayB"));
    EXPECT_EQ(other.GetMaterial(), image.GetMaterial());
    EXPECT_NE(other.GetMaterial(), gray);

    LogCapture logs;
    UITools::SetGrayImageGo(nullptr, true, "");
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Go为空"));
    EXPECT_FALSE(UITools::SetGrayGraphic(nullptr, true, ""));
    SceneObject* bare = SceneObject::Create("Bare");
    EXPECT_THROW(UITools::SetGrayGraphic(bare, true, ""), Error);
    EXPECT_FALSE(UITools::SetGrayGraphic(bare, false, ""));
}

namespace {
// An image with a button on it, its disabled sprite set for the sprite swap.
Button& MakeButton(Image& image, std::shared_ptr<Sprite> disabled, Selectable::Transition transition) {
    auto* button = image.Owner().Add<Button>();
    button->transition = transition;
    button->spriteState.disabledSprite = std::move(disabled);
    return *button;
}
}  // namespace

// The first gray call records the shown sprite as the normal one; later calls only switch between
// the two recorded sprites. Missing sprites are logged with the object's name.
TEST_F(UIToolsSpriteTest, ButtonGraySwitchesBetweenTheRecordedSprites) {
    Image& image = MakeImage("Ok");
    auto normal = MakeSprite("Normal"), disabled = MakeSprite("Disabled");
    image.SetSprite(normal);
    MakeButton(image, disabled, Selectable::Transition::SpriteSwap);
    UITools::SetButtonGray(&image.Owner(), true);
    EXPECT_EQ(image.GetSprite(), disabled);
    UITools::SetButtonGray(&image.Owner(), false);
    EXPECT_EQ(image.GetSprite(), normal);
    image.SetSprite(MakeSprite("Later"));
    UITools::SetButtonGray(&image.Owner(), false);
    EXPECT_EQ(image.GetSprite(), normal) << "a sprite set after the first call is lost";

    LogCapture logs;
    Image& noSource = MakeImage("NoSource");
    MakeButton(noSource, disabled, Selectable::Transition::SpriteSwap);
    UITools::SetButtonGray(&noSource.Owner(), true);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Please Set Source Image for NoSource"));
    EXPECT_FALSE(noSource.GetSprite());
    ASSERT_NE(noSource.Owner().Get<UIButtonHelper>(), nullptr) << "the helper stays attached";

    Image& noDisabled = MakeImage("NoDisabled");
    noDisabled.SetSprite(normal);
    MakeButton(noDisabled, nullptr, Selectable::Transition::SpriteSwap);
    UITools::SetButtonGray(&noDisabled.Owner(), true);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Please Set Disabled Sprite for NoDisabled"));
    EXPECT_EQ(noDisabled.GetSprite(), normal);

    // No button, no image or no object: nothing.
    Image& plain = MakeImage("Plain");
    plain.SetSprite(normal);
    UITools::SetButtonGray(&plain.Owner(), true);
    EXPECT_EQ(plain.GetSprite(), normal);
    EXPECT_EQ(plain.Owner().Get<UIButtonHelper>(), nullptr);
    UITools::SetButtonGray(nullptr, true);
}

// Each state of a button has its own latest request; a colour-tint button or a missing object is
// an error and loads nothing.
TEST_F(UIToolsSpriteTest, ButtonSpriteStatesLoadByStateWithTheLatestWinning) {
    Image& image = MakeImage("Tab");
    Button& button = MakeButton(image, nullptr, Selectable::Transition::SpriteSwap);
    UITools::SetButtonSpriteState(&image.Owner(), 1, 10, 1);
    UITools::SetButtonSpriteState(&image.Owner(), 1, 20, 2);
    UITools::SetButtonSpriteState(&image.Owner(), 1, 30, 2);  // overtakes the 20
    ASSERT_EQ(bundles->loads.size(), 3u);
    auto pressed = MakeSprite("Pressed"), late = MakeSprite("Late"), disabled = MakeSprite("Off");
    bundles->loads[2].done(disabled);
    bundles->loads[1].done(late);
    bundles->loads[0].done(pressed);
    EXPECT_EQ(button.spriteState.pressedSprite, pressed);
    EXPECT_EQ(button.spriteState.disabledSprite, disabled);
    EXPECT_FALSE(button.spriteState.highlightedSprite);
    EXPECT_TRUE(UITools::pendingButtonSprites.empty());

    // A failed load keeps its entry; an unknown state number changes no sprite.
    UITools::SetButtonSpriteState(&image.Owner(), 1, 40, 0);
    bundles->loads.back().done(nullptr);
    EXPECT_EQ(UITools::pendingButtonSprites.count(button.GetInstanceID()), 1u);
    UITools::SetButtonSpriteState(&image.Owner(), 1, 50, 7);
    bundles->loads.back().done(MakeSprite("Seven"));
    EXPECT_FALSE(button.spriteState.highlightedSprite);
    EXPECT_EQ(button.spriteState.pressedSprite, pressed);
    EXPECT_EQ(UITools::pendingButtonSprites.count(button.GetInstanceID() + 7), 0u);

    LogCapture logs;
    const size_t before = bundles->loads.size();
    Image& tinted = MakeImage("Tinted");
    MakeButton(tinted, nullptr, Selectable::Transition::ColorTint);
    UITools::SetButtonSpriteState(&tinted.Owner(), 1, 10, 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error,
                              "SetButtonSpriteState error: button component is null or transition error"));
    UITools::SetButtonSpriteState(&MakeImage("NoButton").Owner(), 1, 10, 1);
    UITools::SetButtonSpriteState(nullptr, 1, 10, 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "SetButtonSpriteState error: button gameobject is null"));
    EXPECT_EQ(bundles->loads.size(), before);
}
