/*
 * Checks a holder that makes a copy of its template object on the first request and hands out that
 * same copy until it is destroyed. The fixture places the holder on a panel inside a canvas and
 * keeps the template outside it, inactive. Stretching the copy over its parent works only once a
 * copy exists, so GetNorrel() has to come before FillRectParent().
 */
#include "ui/widgets/display/AssetHolder.h"

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "boot/ClientBoot.h"
#include "engine/assets/Asset.h"
#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "support/MathExpect.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// A holder on a 300 x 200 panel with a template (a UI piece placed at (5, 6) locally).
class AssetHolderTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // LogCapture still records errors with the console off, which the fill test depends on.
        Log::SetConsoleEnabled(false);
        boot::RegisterComponentTypes();  // what a copy takes over
        Canvas& canvas = MakeCanvas("Canvas");
        panel = &MakeRect("Panel", &canvas.GetTransform());
        panel->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {300, 200}, {0.5f, 0.5f});
        holder = panel->Owner().Add<AssetHolder>();
        RectTransform& piece = MakeRect("Piece");
        piece.SetLocalPosition({5, 6, 0});
        piece.SetSizeDelta({40, 30});
        piece.Owner().SetActive(false);
        holder->Asset.Reset(&piece.Owner());
    }
    RectTransform* panel = nullptr;
    AssetHolder* holder = nullptr;
};

}  // namespace

TEST_F(AssetHolderTest, OneCopyUnderTheFirstParentPlacedByItsLocalValues) {
    RectTransform& other = MakeRect("Other", &panel->GetTransform());
    SceneObject* copy = holder->GetNorrel();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetTransform().Parent(), &panel->GetTransform());
    // The panel is itself offset by (100, 50), so an unchanged (5, 6) shows that the local
    // position is kept, not the world one.
    ExpectNear(copy->GetTransform().LocalPosition(), Vector3(5, 6, 0), 1e-5f);
    EXPECT_EQ(holder->GetNorrel(&other), copy) << "the same copy, the new parent unused";
    EXPECT_EQ(copy->GetTransform().Parent(), &panel->GetTransform());

    // Destroyed elsewhere: the next call makes a new one.
    Runtime::Current().DestroyNow(copy);
    // The parent argument counts only when a copy is made, so this time it takes effect.
    SceneObject* second = holder->GetNorrel(&other);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetTransform().Parent(), &other);
}

TEST_F(AssetHolderTest, OtherAssetKindsYieldNothing) {
    // The holder is given just the raw pointer; this local shared pointer keeps the asset alive
    // during the call.
    auto texture = std::make_shared<JsonAsset>(AssetKind::Texture, "Tex", nlohmann::json::object());
    holder->Asset.Reset(texture.get());
    // A null result alone would not reveal a stray child left under the panel.
    const size_t children = panel->Children().size();
    EXPECT_EQ(holder->GetNorrel(), nullptr);
    EXPECT_EQ(panel->Children().size(), children);
    holder->Asset.Reset(nullptr);
    EXPECT_EQ(holder->GetNorrel(), nullptr);
}

TEST_F(AssetHolderTest, FillRectParentCoversTheParentAndKeepsCoveringIt) {
    LogCapture logs;
    holder->FillRectParent();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "[AssetHolder]"));
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u);

    SceneObject* copy = holder->GetNorrel();
    ASSERT_TRUE(copy);
    holder->FillRectParent();
    auto* rect = dynamic_cast<RectTransform*>(&copy->GetTransform());
    ASSERT_TRUE(rect);
    CanvasPass();
    ExpectNear(rect->Size(), Vector2(300, 200), 1e-4f);
    // A zero size delta at full size means the anchors span the parent, so the resize to 120 x 80
    // below is followed without another FillRectParent() call.
    ExpectNear(rect->SizeDelta(), Vector2(0, 0), 1e-4f);
    panel->SetSizeDelta({120, 80});
    CanvasPass();
    ExpectNear(rect->Size(), Vector2(120, 80), 1e-4f);
    // Still the one error from the call made before the copy existed.
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
}
