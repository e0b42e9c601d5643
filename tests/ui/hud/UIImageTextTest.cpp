#include "ui/hud/UIImageText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayerComponents.h"
#include "engine/world/ComponentRegistry.h"
#include "support/SpriteLoads.h"
#include "support/UiFixture.h"
#include "ui/tools/UITools.h"

using namespace engine;

namespace {

// A sprite id's picture, 10 + id pixels wide, named after the id.
std::shared_ptr<Sprite> Digit(int32_t id) {
    SpriteShape shape;
    shape.rect = Rect(0, 0, static_cast<float>(10 + id), 20);
    const std::string name = std::to_string(id);
    return std::make_shared<Sprite>(name, std::make_shared<Texture>(name, 64, 32), shape);
}

// A number text whose template image "Num" lies under it; '0' is sprite 10 and neighbours are 2
// apart. The sprite loader answers every request at once unless a test records them.
class UIImageTextTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        Log::SetConsoleEnabled(false);
        RegisterUiComponents(ComponentRegistry::Get());  // the further images are copies
        UITools::SetSpriteLoaderForTesting(
            [this](int32_t type, int32_t id, UITools::SpriteCallback done, bool) {
                tables.push_back(type);
                done(Digit(id));
            });
        host = &MakeRect("Damage");
        host->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {0.5f, 0.5f});
        host->Owner().SetActive(false);
        text = host->Owner().Add<UIImageText>();
        RectTransform& num = MakeRect("Num", host);
        num.SetPivot({0, 0.5f});
        text->RawImg.Reset(num.Owner().Add<Image>());
        text->_zeroSpriteId = 10;
        text->_spacing = 2;
    }
    void TearDown() override {
        StaticState::ResetAll();
        UiFixture::TearDown();
    }
    // The sprite names of the enabled images, in order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& h : text->Images())
            if (h->Enabled()) out.push_back(h->GetSprite() ? h->GetSprite()->GetName() : "none");
        return out;
    }
    // The left edge of image i from the text's left edge.
    float Left(size_t i) const {
        const auto* r = dynamic_cast<const RectTransform*>(&text->Images()[i]->GetTransform());
        return r->AnchoredPosition().x - r->SizeDelta().x * r->Pivot().x;
    }
    float Width() const { return host->SizeDelta().x; }

    RectTransform* host = nullptr;
    UIImageText* text = nullptr;
    std::vector<int32_t> tables;
};

}  // namespace

// Each character shows sprite '0' + its distance from '0'; the images stand side by side from the
// left edge with the gap between them, and the text is as wide as the row.
TEST_F(UIImageTextTest, EachCharacterShowsItsSpriteSideBySide) {
    text->SetValue("12345");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"11", "12", "13", "14", "15"}));
    EXPECT_EQ(text->Images()[0].Get(), text->RawImg.Get()) << "the template is the first image";
    EXPECT_FLOAT_EQ(Left(1), 23);
    EXPECT_FLOAT_EQ(Left(4), 21 + 22 + 23 + 24 + 4 * 2);
    const size_t made = host->ChildCount();

    // A shorter text disables the images beyond it and reuses the rest.
    text->SetValue("123");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"11", "12", "13"}));
    EXPECT_EQ(text->Images().size(), 5u);
    EXPECT_TRUE(text->Images()[4]->Owner().ActiveSelf()) << "only the image is switched off";
    EXPECT_FLOAT_EQ(Width(), 21 + 22 + 23 + 2 * 2);
    text->SetValue(-45);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"7", "14", "15"}));
    text->SetValue(":%");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"20", "-1"}));
    EXPECT_EQ(host->ChildCount(), made) << "no object is made for a text no longer than before";
    text->SetValue("");
    EXPECT_TRUE(Shown().empty());
    EXPECT_FLOAT_EQ(Width(), -2);
    for (int32_t t : tables)
        EXPECT_EQ(t, 3) << "the UI sprite table by default";
}

// SetSprite puts one sprite on the template at its native size and leaves the other images alone.
TEST_F(UIImageTextTest, SetSpriteChangesOnlyTheTemplate) {
    text->SetValue(123);
    text->SetSprite(50);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"50", "12", "13"}));
    EXPECT_FLOAT_EQ(text->RawImg->GetRectTransform()->SizeDelta().x, 60);
}

// A text that needs more images than there are, without a template to copy, fails; the images laid
// out before keep what they show.
TEST_F(UIImageTextTest, WithoutATemplateALongerTextFails) {
    text->SetValue("12");
    text->RawImg.Reset(nullptr);
    EXPECT_THROW(text->SetValue("987"), Error);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"19", "18"}));
    text->SetValue("5");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"15"}));
}

// Sprites that arrive after the layout lay the row out again, so the digits never stand on one
// another at width 0.
TEST_F(UIImageTextTest, SpritesThatArriveLaterLayTheRowOutAgain) {
    testing_support::RecordedSpriteLoads loads;
    loads.Install();
    text->SetValue("12");
    EXPECT_FLOAT_EQ(Left(1), 2) << "no width before the sprite";
    ASSERT_EQ(loads.loads.size(), 2u);
    loads.loads[0].done(Digit(loads.loads[0].id));
    EXPECT_FLOAT_EQ(Left(1), 23);
    loads.loads[1].done(Digit(loads.loads[1].id));
    EXPECT_FLOAT_EQ(Width(), 21 + 22 + 2);
}
