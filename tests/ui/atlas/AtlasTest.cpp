#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/Sprite.h"
#include "engine/render/RenderSystem.h"
#include "support/TestRuntime.h"
#include "ui/atlas/Atlas.h"

using namespace engine;
using RuntimeAtlas::Atlas;

namespace {

// A sprite over the whole of a texture of one colour.
std::shared_ptr<Sprite> Solid(const std::string& name, int w, int h, Color32 c, SpriteShape shape = {}) {
    auto t = std::make_shared<Texture>(name + "Tex", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel(x, y, c);
    shape.rect = Rect(0, 0, float(w), float(h));
    return std::make_shared<Sprite>(name, t, shape);
}

class AtlasTest : public ::testing::Test {
  protected:
    void TearDown() override { Application::Get().Reset(); }
    size_t Commands() const { return RenderSystem::Current().Commands().size(); }
    testing_support::TestRuntime rt;
};

const Color32 kClear{0, 0, 0, 0};
const Color32 kRed{255, 0, 0, 255};
const Color32 kBlue{0, 0, 255, 255};

}  // namespace

TEST_F(AtlasTest, DefaultPageAndItsTextures) {
    Atlas page;
    EXPECT_EQ(page.Packer().BinWidth(), 1024);
    EXPECT_EQ(page.Packer().BinHeight(), 1024);
    EXPECT_EQ(page.Packer().Padding(), 0);
    EXPECT_EQ(page.PixelsPerUnit, 100.0f);
    EXPECT_EQ(page.RT()->GetName(), "RuntimeAtlasRT");
    EXPECT_EQ(page.RT()->DepthBits(), 0);
    EXPECT_EQ(page.MainTexture()->GetName(), "RuntimeAtlas");
    EXPECT_EQ(page.MainTexture()->Format(), TextureFormat::RGBA32);
    EXPECT_EQ(page.MainTexture()->Width(), 1024);
    EXPECT_TRUE(page.MainTexture()->SharesStorageWith(*page.RT()));
    EXPECT_EQ(page.RT()->GetPixel(500, 500), kClear);
    page.Destroy();
}

// The first sprite goes to the page's top left: its pixels there in RT and, through the shared
// storage, in MainTexture; the made sprite keeps the source's pivot, pixels per unit and border.
TEST_F(AtlasTest, BuildDrawsAtTheTopLeftAndMakesASpriteThatKeepsTheShape) {
    Atlas page;
    SpriteShape shape;
    shape.pivot = {0.25f, 0.75f};
    shape.pixelsPerUnit = 32;
    shape.border = {1, 2, 3, 4};
    auto source = Solid("Flag", 100, 50, kRed, shape);
    EXPECT_TRUE(page.AddSprite(source));
    page.Build();
    auto made = page.GetSprite("Flag");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetRect(), Rect(0, 1024 - 50, 100, 50));
    EXPECT_EQ(made->GetTexture(), page.MainTexture());
    EXPECT_EQ(made->Pivot(), Vector2(0.25f, 0.75f));
    EXPECT_EQ(made->PixelsPerUnit(), 32.0f);
    EXPECT_EQ(made->Border(), Vector4(1, 2, 3, 4));
    EXPECT_EQ(page.RT()->GetPixel(0, 0), kRed);
    EXPECT_EQ(page.RT()->GetPixel(99, 49), kRed);
    EXPECT_EQ(page.RT()->GetPixel(100, 0), kClear);
    EXPECT_EQ(page.RT()->GetPixel(0, 50), kClear);
    EXPECT_EQ(page.MainTexture()->GetPixel(99, 49), kRed);
    page.Destroy();
}

// Only the sprite's own rect of a shared texture is copied.
TEST_F(AtlasTest, ASpriteCutFromALargerTextureCopiesOnlyItsRect) {
    auto t = std::make_shared<Texture>("Sheet", 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            t->SetPixel(x, y, x >= 2 && y >= 2 ? kBlue : kRed);  // bottom right quadrant blue
    SpriteShape shape;
    shape.rect = Rect(2, 0, 2, 2);  // from the bottom left of the texture
    auto corner = std::make_shared<Sprite>("Corner", t, shape);
    Atlas page(16, 16);
    page.AddSprite(corner);
    page.Build();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(page.RT()->GetPixel(x, y), kBlue) << x << "," << y;
    EXPECT_EQ(page.RT()->GetPixel(2, 0), kClear);
    page.Destroy();
}

TEST_F(AtlasTest, AddingRefusesWhatThePageHoldsAndNamesDefaultToTheSprite) {
    Atlas page(64, 64);
    auto a = Solid("A", 4, 4, kRed);
    EXPECT_TRUE(page.AddSprite(a));
    EXPECT_FALSE(page.AddSprite(a));
    EXPECT_FALSE(page.AddSprite(a, "Other"));
    EXPECT_FALSE(page.AddSprite(nullptr));
    page.Build();
    auto made = page.GetSprite("A");
    ASSERT_TRUE(made);
    EXPECT_FALSE(page.AddSprite(made));
    EXPECT_FALSE(page.GetSprite("Other"));

    // A second build with nothing new draws nothing and makes nothing.
    const size_t before = Commands();
    page.Build();
    EXPECT_EQ(Commands(), before + 0);
    EXPECT_EQ(page.GetSprite("A"), made);
    page.Destroy();
}

// Two sprites under one name built together both take room and are drawn; the name finds the one
// placed first (the wider). One that does not fit is dropped, keeps its registration, has no sprite.
TEST_F(AtlasTest, SharedNamesAndSpritesWithoutRoom) {
    Atlas page(64, 64, 1);
    auto wide = Solid("Wide", 30, 10, kRed);
    auto narrow = Solid("Narrow", 20, 10, kBlue);
    auto huge = Solid("Huge", 64, 10, kRed);
    EXPECT_TRUE(page.AddSprite(narrow, "X"));
    EXPECT_TRUE(page.AddSprite(wide, "X"));
    EXPECT_TRUE(page.AddSprite(huge));
    page.Build();
    ASSERT_EQ(page.Packer().PlacedCount(), 2);
    auto x = page.GetSprite("X");
    ASSERT_TRUE(x);
    EXPECT_EQ(x->GetRect(), Rect(0, 64 - 10, 30, 10));
    const RectInt second = page.Packer().PlacedRect(1);
    EXPECT_EQ(page.RT()->GetPixel(0, 0), kRed);
    EXPECT_EQ(page.RT()->GetPixel(second.x, second.y), kBlue);
    EXPECT_FALSE(page.GetSprite("Huge"));
    EXPECT_FALSE(page.AddSprite(huge));
    page.Destroy();
}

// Clear(false) keeps the pixels and forgets the rest, so new sprites draw over the old pixels;
// Clear() also clears them. Destroy gives RT back to the pool.
TEST_F(AtlasTest, ClearKeepsOrClearsThePixelsAndDestroyReturnsTheTexture) {
    auto page = std::make_unique<Atlas>(32, 32);
    auto red = Solid("Red", 8, 8, kRed);
    page->AddSprite(red);
    page->Build();
    page->Clear(false);
    EXPECT_FALSE(page->GetSprite("Red"));
    EXPECT_EQ(page->Packer().PlacedCount(), 0);
    EXPECT_EQ(page->RT()->GetPixel(7, 7), kRed);
    auto blue = Solid("Blue", 4, 4, kBlue);
    EXPECT_TRUE(page->AddSprite(blue));
    page->Build();
    EXPECT_EQ(page->RT()->GetPixel(0, 0), kBlue);
    EXPECT_EQ(page->RT()->GetPixel(7, 7), kRed);
    EXPECT_TRUE(page->AddSprite(red));
    page->Clear();
    EXPECT_EQ(page->RT()->GetPixel(0, 0), kClear);

    EXPECT_EQ(RenderSystem::Current().LeakCount(), 1);
    page->Destroy();
    EXPECT_EQ(RenderSystem::Current().LeakCount(), 0);
    EXPECT_FALSE(page->RT());
    EXPECT_FALSE(page->MainTexture());
    EXPECT_FALSE(page->AddSprite(blue));
    page->Build();
}
