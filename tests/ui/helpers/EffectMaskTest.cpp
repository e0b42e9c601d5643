#include "ui/helpers/EffectMask.h"

#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "support/BuiltInMaterials.h"
#include "support/TempFolder.h"
#include "support/UiFixture.h"

namespace {

// An effect 200 wide under two nested rect masks on a canvas: the outer one 200 x 100 around the
// canvas origin, the inner one 100 x 100 at (80, 20); the effect holds an image and a particle
// system on a child object.
class EffectMaskTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        testing_support::WriteBuiltInMaterials(package, {EffectMask::kMaskMaterialPath});
        canvas = &MakeCanvas("Canvas");
        outer = &MakeRect("Outer", &canvas->GetTransform());
        outer->SetSizeDelta({200, 100});
        outer->Owner().Add<engine::RectMask>();
        inner = &MakeRect("Inner", outer);
        inner->SetSizeDelta({100, 100});
        inner->SetAnchoredPosition({80, 20});
        inner->Owner().Add<engine::RectMask>();
        effectRect = &MakeRect("Effect", inner);
        effectRect->SetSizeDelta({200, 50});
        image = MakeRect("Glow", effectRect).Owner().Add<engine::Image>();
        engine::SceneObject& sparks = MakeRect("Sparks", effectRect).Owner();
        sparks.Add<engine::ParticleSystem>();
        renderer = sparks.Add<engine::ParticleSystemRenderer>();
        shared = std::make_shared<engine::Material>("Sparks", "UI/Default");
        renderer->SetSharedMaterial(shared);
        sparksTransform = &sparks.GetTransform();
    }
    EffectMask* AddMask(EffectMask::MaskMode mode = EffectMask::MaskMode::ScaleByWidth) {
        effectRect->Owner().SetActive(false);
        auto* mask = effectRect->Owner().Add<EffectMask>();
        mask->maskMode = mode;
        effectRect->Owner().SetActive(true);
        return mask;
    }
    float Stencil(const char* name) { return renderer->GetMaterial()->GetFloat(name); }

    TempFolder package;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform *outer = nullptr, *inner = nullptr, *effectRect = nullptr;
    engine::Image* image = nullptr;
    engine::ParticleSystemRenderer* renderer = nullptr;
    std::shared_ptr<engine::Material> shared;
    engine::Transform* sparksTransform = nullptr;
};

}  // namespace

// The graphics are clipped to the intersection of both masks; the outer mask's object takes the
// stencil image, whose mask material and the particles share the canvas's layer value + 2.
TEST_F(EffectMaskTest, NestedMasksIntersectAndTheOuterOneWritesTheStencil) {
    canvas->sortingLayerID = engine::SortingLayers::Define("EffectMaskTestLayer");
    const float stencil = static_cast<float>(engine::SortingLayers::ValueOf(canvas->sortingLayerID) + 2);
    EffectMask* mask = AddMask();
    mask->OnUpdate();
    ASSERT_TRUE(mask->Finished());
    EXPECT_TRUE(image->Clipped());
    const engine::Rect clip = image->ClipRect();
    EXPECT_FLOAT_EQ(clip.x, 30);
    EXPECT_FLOAT_EQ(clip.y, -30);
    EXPECT_FLOAT_EQ(clip.width, 70);
    EXPECT_FLOAT_EQ(clip.height, 80);
    EXPECT_EQ(mask->MaskObject(), &outer->Owner());

    EXPECT_EQ(Stencil("_StencilComp"), 3);
    EXPECT_EQ(Stencil("_Stencil"), stencil);
    EXPECT_EQ(shared->GetFloat("_Stencil"), 0) << "the shared material is left alone";
    auto* written = outer->Owner().Get<engine::Image>();
    ASSERT_NE(written, nullptr);
    EXPECT_FALSE(written->raycastTarget);
    ASSERT_TRUE(written->HasOwnMaterial());
    EXPECT_EQ(written->GetMaterial()->GetFloat("_Stencil"), stencil);
    EXPECT_EQ(inner->Owner().Get<engine::Image>(), nullptr);

    // Width 200: the particle object doubles at set-up and is halved again when disabled.
    EXPECT_FLOAT_EQ(sparksTransform->LocalScale().x, 2);
    mask->SetEnabled(false);
    EXPECT_FLOAT_EQ(sparksTransform->LocalScale().x, 1);
    // Enabled again: set up anew, with a fresh copy of the mask material.
    auto first = written->GetMaterial();
    mask->SetEnabled(true);
    mask->OnUpdate();
    EXPECT_FLOAT_EQ(sparksTransform->LocalScale().x, 2);
    EXPECT_NE(written->GetMaterial(), first);
}

// Without a mask the comparison always passes and no image is added; without a canvas the
// reference is 0.
TEST_F(EffectMaskTest, StencilValuesWithoutAMaskOrACanvas) {
    effectRect->SetParent(&canvas->GetTransform(), false);
    EffectMask* mask = AddMask(EffectMask::MaskMode::KeepScale);
    mask->OnUpdate();
    EXPECT_FALSE(image->Clipped());
    EXPECT_EQ(Stencil("_StencilComp"), 8);
    EXPECT_EQ(Stencil("_Stencil"), 2);  // the default layer's value is 0
    EXPECT_EQ(canvas->Owner().Get<engine::Image>(), nullptr);
    EXPECT_FLOAT_EQ(sparksTransform->LocalScale().x, 1);

    engine::RectTransform& holder = MakeRect("NoCanvas");
    effectRect->SetParent(&holder, false);
    mask->SetEnabled(false);
    mask->SetEnabled(true);
    mask->OnUpdate();
    EXPECT_EQ(Stencil("_Stencil"), 0);
    EXPECT_EQ(Stencil("_StencilComp"), 8);
}

TEST(EffectMaskRects, IntersectionKeepsTheInnerRectWhenTheyDoNotOverlap) {
    const engine::Rect a(0, 0, 10, 10), touching(10, 0, 5, 5), inside(2, 2, 20, 3);
    EXPECT_FALSE(EffectMask::RectsOverlap(a, touching));
    EXPECT_EQ(EffectMask::IntersectRect(a, touching), a);
    EXPECT_EQ(EffectMask::IntersectRect(a, inside), engine::Rect(2, 2, 8, 3));
}
