#include <gtest/gtest.h>

#include <memory>

#include "boot/ClientBoot.h"
#include "device/materials/MaterialTool.h"
#include "engine/assets/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

namespace {

using MaterialList = std::vector<std::shared_ptr<engine::Material>>;

std::shared_ptr<engine::Material> Mat(const char* name) {
    return std::make_shared<engine::Material>(name, "Unlit/Texture");
}

}  // namespace

// The extra material goes on every skinned mesh of the model that has materials, active ones only,
// not on those whose object carries the excluded type; removal takes every occurrence.
TEST(MaterialToolTest, AnExtraMaterialOnTheModelsSkinnedMeshes) {
    testing_support::TestRuntime runtime;
    boot::RegisterComponentTypes();  // the excluded type is named as scripts name it
    auto* model = engine::SceneObject::Create("Model");
    auto make = [&](const char* name, MaterialList materials) {
        auto* o = engine::SceneObject::Create(name);
        o->GetTransform().SetParent(&model->GetTransform(), false);
        auto* r = o->Add<engine::SkinnedMeshRenderer>();
        r->SetSharedMaterials(std::move(materials));
        return r;
    };
    const auto body = Mat("Body"), outline = Mat("Outline");
    auto* skin = make("Skin", {body});
    auto* bare = make("Bare", {});
    auto* hidden = make("Hidden", {body});
    hidden->Owner().SetActive(false);
    auto* kept = make("Kept", {body});
    kept->Owner().Add<MatExcept>();
    auto* plain = engine::SceneObject::Create("Plain")->Add<engine::MeshRenderer>();
    plain->Owner().GetTransform().SetParent(&model->GetTransform(), false);
    plain->SetSharedMaterials({body});

    MaterialTool::AddMaterial(model, outline, "MatExcept");
    EXPECT_EQ(skin->SharedMaterials(), (MaterialList{body, outline}));
    EXPECT_TRUE(bare->SharedMaterials().empty());
    EXPECT_EQ(hidden->SharedMaterials(), (MaterialList{body}));
    EXPECT_EQ(kept->SharedMaterials(), (MaterialList{body}));
    EXPECT_EQ(plain->SharedMaterials(), (MaterialList{body}));
    MaterialTool::AddMaterial(model, outline);
    EXPECT_EQ(kept->SharedMaterials(), (MaterialList{body, outline}));
    MaterialTool::RemoveMaterial(model, outline);
    EXPECT_EQ(skin->SharedMaterials(), (MaterialList{body}));
    EXPECT_EQ(kept->SharedMaterials(), (MaterialList{body}));
    MaterialTool::AddMaterial(nullptr, outline);
    MaterialTool::AddMaterial(model, nullptr);
}

// The holder switches its renderer to one prepared material; a bad index or no renderer does
// nothing. The small scene components do their one thing at start.
TEST(MaterialToolTest, HolderLightmapAndDisableComponents) {
    testing_support::TestRuntime runtime;
    auto* o = engine::SceneObject::Create("Prop");
    auto* renderer = o->Add<engine::MeshRenderer>();
    auto* holder = o->Add<MaterialHolder>();
    const auto a = Mat("A"), b = Mat("B");
    holder->Mats = {a, b};
    holder->SetRenderMat(1);  // no renderer set yet
    EXPECT_TRUE(renderer->SharedMaterials().empty());
    holder->Render = engine::Handle<engine::Renderer>(renderer);
    holder->SetRenderMat(1);
    EXPECT_EQ(renderer->SharedMaterials(), (MaterialList{b}));
    holder->SetRenderMat(2);
    holder->SetRenderMat(-1);
    EXPECT_EQ(renderer->SharedMaterials(), (MaterialList{b}));

    auto* lightmap = o->Add<MeshLightmapSetting>();
    lightmap->lightmapIndex = 3;
    lightmap->lightmapScaleOffset = {0.5f, 0.5f, 0.25f, 0};
    auto* first = engine::SceneObject::Create("First");
    auto* disable = o->Add<DisableGo>();
    disable->objects = {engine::Handle<engine::SceneObject>(first), {}};
    runtime.Frame();
    EXPECT_EQ(renderer->lightmapIndex, 3);
    EXPECT_EQ(renderer->lightmapScaleOffset.z, 0.25f);
    EXPECT_EQ(o->Get<MeshLightmapSetting>(), nullptr) << "removes itself once applied";
    EXPECT_FALSE(first->ActiveSelf());
}
