/*
 * Checks the facade's static reads of built-in resources against a package file that the fixture
 * writes itself, covering lookups by name, by index and by type, where a miss has to come back as
 * a null pointer.
 */
#include "engine/assets/Sprite.h"
#include "resources/facade/ResourceManager.h"
#include "support/BundleTestSupport.h"
#include "support/ConfigFixture.h"

using ClientFramework::ResourceManager;

namespace {

// The facade's reads of the package's built-in resources: a sheet of two sprites and a template.
class BuiltInResourcesTest : public ConfigFixture {
  protected:
    // The base set-up runs first and the file is written before the reset, so the tests read the
    // sheet and the template made here.
    void SetUp() override {
        ConfigFixture::SetUp();
        engine::BundleWriter w(engine::BuiltInResources::kFileName);
        size_t page = w.AddTexture("UI/Icons", bundle_test::TestPng(8, 8));
        engine::SpriteShape shape;
        shape.rect = engine::Rect{0, 0, 4, 4};
        w.AddAtlas("UI/Icons", page, {{"coin", shape}, {"gem", shape}});
        w.AddJson(engine::AssetKind::Template, "UIPrefab/Login",
                  {{"format", 1}, {"root", {{"name", "login"}}}});
        builtin.Write(engine::BuiltInResources::kFileName, *w.Build());
        engine::BuiltInResources::Reset();
    }
};

TEST_F(BuiltInResourcesTest, SpritesAndTemplatesComeFromThePackage) {
    engine::Sprite* gem = ResourceManager::LoadSpriteFromResources("UI/Icons", "gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->GetName(), "gem");
    EXPECT_EQ(ResourceManager::LoadSpriteFromResources("UI/Icons", "Gem"), nullptr);
    EXPECT_EQ(ResourceManager::LoadSpriteFromResources("UI/None", "gem"), nullptr);
    // The index counts the sheet's sprites from 0, so the two of them answer to 0 and 1; 2 is one
    // past the end and -1 lies before the start.
    struct Case {
        int32_t index;
        bool found;
    } cases[] = {{0, true}, {1, true}, {2, false}, {-1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ResourceManager::LoadAllFromLocalRes<engine::Sprite>("UI/Icons", c.index) != nullptr,
                  c.found)
            << c.index;
    engine::Object* login = ResourceManager::LoadPrefabFromResource("UIPrefab/Login");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(ResourceManager::LoadPrefabFromResource("UIPrefab/None"), nullptr);
    // The path exists but holds a template, so asking for a sprite there finds nothing.
    EXPECT_EQ(ResourceManager::LoadFromLocalRes<engine::Sprite>("UIPrefab/Login"), nullptr);
}

}  // namespace
