#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/ConfigSource.h"
#include "engine/assets/Sprite.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "support/UiFixture.h"
#include "ui/atlas/UIRuntimeAtlas.h"
#include "ui/holders/UISpriteCollection.h"
#include "ui/root/UIManager.h"
#include "ui/tools/UITools.h"

using namespace engine;

namespace {

// Loads of configured sprites: each key has its sprite, handed over when the test says.
struct FakeBundles {
    void LoadSprite(int32_t type, int32_t id, std::function<void(std::shared_ptr<Sprite>)> done, bool) {
        ++count;
        pending.push_back(
            [this, type, id, done = std::move(done)] { done(sprites[UIRuntimeAtlas::KeyOf(type, id)]); });
    }
    void CompleteAll() {
        auto now = std::move(pending);
        pending.clear();
        for (auto& f : now)
            f();
    }
    std::unordered_map<int32_t, std::shared_ptr<Sprite>> sprites;
    std::vector<std::function<void()>> pending;
    int count = 0;
};

std::shared_ptr<Sprite> MakeSprite(const std::string& name, int w = 8, int h = 8) {
    SpriteShape shape;
    shape.rect = Rect(0, 0, float(w), float(h));
    auto t = std::make_shared<Texture>(name, w, h);
    return std::make_shared<Sprite>(name, t, shape);
}

class UIRuntimeAtlasTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        UITools::SetSpriteLoaderForTesting(
            [this](int32_t type, int32_t id, UITools::SpriteCallback done, bool unload) {
                bundles->LoadSprite(type, id, std::move(done), unload);
            });
        SetConfigSource(tables);
        manager = UIManager::GetInst();
        ASSERT_TRUE(manager);
        canvas = &MakeCanvas("Canvas");
        SceneObject* o = SceneObject::Create("Atlas");
        service = o->Add<UIRuntimeAtlas>();
        service->Size = {128, 128};
        service->Init();
    }
    void TearDown() override {
        UITools::SetSpriteLoaderForTesting(nullptr);
        SetConfigSource(nullptr);
        UIManager::ResetClassState();
        UIRuntimeAtlas::spriteNamesByKey.clear();
        UITools::pendingImageSprites.clear();
        UITools::HookAtlas = {};
        UiFixture::TearDown();
    }
    // A configuration row for the key and the sprite its load gives.
    void Configure(int type, int id, std::shared_ptr<Sprite> sprite) {
        tables->rows[size_t(type)].push_back(nlohmann::json::array({id, "ab", sprite->GetName()}));
        ASSERT_TRUE(manager->LoadUIConfig());
        bundles->sprites[UIRuntimeAtlas::KeyOf(type, id)] = std::move(sprite);
    }
    Image& MakeImage(const std::string& name, std::shared_ptr<Sprite> sprite = nullptr,
                     Transform* parent = nullptr) {
        Image& image = *MakeRect(name, parent ? parent : canvas->GetRectTransform()).Owner().Add<Image>();
        image.SetSprite(std::move(sprite));
        return image;
    }
    bool OnPage(const Image& image) const {
        return image.GetSprite() && image.GetSprite()->GetTexture() == service->GetAtlas()->MainTexture();
    }

    // The five UI asset tables, as rows of id, bundle and asset name.
    struct Tables : IConfigSource {
        std::array<nlohmann::json, 5> rows;
        std::optional<std::string> LoadConfigBytes(const std::string& name) override {
            const UIAssetConfig config;
            for (size_t kind = 0; kind < rows.size(); ++kind)
                if (config.configFileNames[kind] == name) {
                    nlohmann::json table =
                        nlohmann::json::array({nlohmann::json::array({"id", "ab_name", "asset_name"})});
                    for (const auto& row : rows[kind])
                        table.push_back(row);
                    return table.dump();
                }
            return std::nullopt;
        }
    };
    std::shared_ptr<Tables> tables = std::make_shared<Tables>();
    std::shared_ptr<FakeBundles> bundles = std::make_shared<FakeBundles>();
    UIManager* manager = nullptr;
    Canvas* canvas = nullptr;
    UIRuntimeAtlas* service = nullptr;
};

}  // namespace

// A configured sprite not on the page is loaded, packed and shown from the page; the next request
// for it is answered from the page at once. An unknown key leaves the image alone.
TEST_F(UIRuntimeAtlasTest, SetSpriteLoadsOncePacksAndShowsThePageCopy) {
    Configure(2, 15, MakeSprite("Skill15"));
    Image& a = MakeImage("A");
    service->SetSprite(&a, 2, 15);
    EXPECT_EQ(bundles->count, 1);
    bundles->CompleteAll();
    ASSERT_TRUE(OnPage(a));
    EXPECT_EQ(a.GetSprite()->GetName(), std::to_string(2 * 10000000 + 15));
    Image& b = MakeImage("B");
    service->SetSprite(&b, 2, 15);
    EXPECT_EQ(bundles->count, 1);
    EXPECT_EQ(b.GetSprite(), a.GetSprite());

    auto own = MakeSprite("Own");
    Image& c = MakeImage("C", own);
    service->SetSprite(&c, 2, 99);
    EXPECT_EQ(bundles->count, 1);
    EXPECT_EQ(c.GetSprite(), own);
}

// Two keys whose rows lead to one source sprite share one entry on the page, under the first
// key's name.
TEST_F(UIRuntimeAtlasTest, TwoKeysOfOneSourceSpriteShareOneEntry) {
    auto shared = MakeSprite("Shared");
    Configure(1, 1, shared);
    Configure(1, 2, shared);
    Image& a = MakeImage("A");
    Image& b = MakeImage("B");
    service->SetSprite(&a, 1, 1);
    bundles->CompleteAll();
    service->SetSprite(&b, 1, 2);
    bundles->CompleteAll();
    EXPECT_EQ(service->GetAtlas()->Packer().PlacedCount(), 1);
    EXPECT_EQ(UIRuntimeAtlas::spriteNamesByKey[UIRuntimeAtlas::KeyOf(1, 2)], std::to_string(10000001));
    EXPECT_EQ(a.GetSprite(), b.GetSprite());
    EXPECT_TRUE(OnPage(b));
}

// Every image under the root moves to the page, except those without a sprite and those named in
// ExceptNames; a second run changes nothing. A sprite too wide for the padded page stays its own.
TEST_F(UIRuntimeAtlasTest, ReplaceAllImageIsIdempotentAndSkipsWhatItShould) {
    auto red = MakeSprite("Red");
    Image& one = MakeImage("One", red);
    Image& two = MakeImage("Two", red);
    Image& kept = MakeImage("Kept", MakeSprite("Logo"));
    Image& empty = MakeImage("Empty");
    Image& wide = MakeImage("Wide", MakeSprite("Wide", 128, 4));
    service->ExceptNames = {"Logo"};
    service->ReplaceAllImage(&canvas->Owner());
    EXPECT_TRUE(OnPage(one));
    EXPECT_EQ(one.GetSprite(), two.GetSprite());
    EXPECT_EQ(kept.GetSprite()->GetName(), "Logo");
    EXPECT_FALSE(empty.GetSprite());
    EXPECT_FALSE(OnPage(wide));
    EXPECT_EQ(wide.GetSprite()->GetName(), "Wide");

    const auto before = one.GetSprite();
    const int placed = service->GetAtlas()->Packer().PlacedCount();
    service->ReplaceAllImage(&canvas->Owner());
    EXPECT_EQ(one.GetSprite(), before);
    EXPECT_EQ(two.GetSprite(), before);
    EXPECT_EQ(service->GetAtlas()->Packer().PlacedCount(), placed);
}

// Without IncludeInactive, images of inactive objects stay; a collection's list is the one kept,
// so an entry cleared for an excepted image stays cleared until the collection gathers again.
TEST_F(UIRuntimeAtlasTest, InactiveImagesAndCollections) {
    Image& hidden = MakeImage("Hidden", MakeSprite("H"));
    hidden.Owner().SetActive(false);
    service->IncludeInactive = false;
    service->ReplaceAllImage(&canvas->Owner());
    EXPECT_FALSE(OnPage(hidden));

    RectTransform& group = MakeRect("Group", canvas->GetRectTransform());
    auto* collection = group.Owner().Add<UISpriteCollection>();
    Image& skip = MakeImage("Skip", MakeSprite("Skip"), &group);
    Image& take = MakeImage("Take", MakeSprite("Take"), &group);
    service->Collections = {Handle<UISpriteCollection>(collection)};
    service->ExceptNames = {"Skip"};
    service->ReplaceAllImage(&canvas->Owner());
    EXPECT_TRUE(OnPage(take));
    EXPECT_FALSE(OnPage(skip));
    const auto& list = *collection->Images();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0]);
    EXPECT_TRUE(list[1]);
    service->ExceptNames.clear();
    service->ReplaceAllImage(&canvas->Owner());
    EXPECT_FALSE(OnPage(skip));
    collection->Clear();
    service->ReplaceAllImage(&canvas->Owner());
    EXPECT_TRUE(OnPage(skip));
}

// The hook follows enabling when asked; destroying the hooked component unhooks it whatever
// HookOnEnable says, and gives the page's texture back.
TEST_F(UIRuntimeAtlasTest, HookAndDestruction) {
    SceneObject* o = SceneObject::Create("Hooked");
    auto* hooked = o->Add<UIRuntimeAtlas>();
    EXPECT_FALSE(UITools::HookAtlas);
    hooked->HookOnEnable = true;
    hooked->SetEnabled(false);
    hooked->SetEnabled(true);
    EXPECT_EQ(UITools::HookAtlas.Get(), hooked);
    hooked->SetEnabled(false);
    EXPECT_FALSE(UITools::HookAtlas);

    UITools::HookAtlas = Handle<UIRuntimeAtlas>(service);
    const int64_t leaks = RenderSystem::Current().LeakCount();
    rt.DestroyNow(&service->Owner());
    EXPECT_FALSE(UITools::HookAtlas);
    EXPECT_EQ(RenderSystem::Current().LeakCount(), leaks - 1);
}
