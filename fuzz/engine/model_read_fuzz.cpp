// fuzz-libs: engine
// fuzz-options: -max_len=65536 -dict=fuzz/dicts/json.dict
// A model's bytes from outside (a glTF binary as a bundle's "model" record holds it): the reader,
// then, for what it lets through, what the client does with a model: its objects made, each clip
// played to beyond its end on them, and each skinned renderer's joints worked out as a draw does.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Model.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const bool ready = [] {
        auto& registry = engine::ComponentRegistry::Get();
        engine::RegisterRenderComponents(registry);
        engine::RegisterAnimationComponents(registry);
        engine::RegisterAnimationAssetKinds();
        return true;
    }();
    (void)ready;
    std::string why;
    std::shared_ptr<engine::Model> model = engine::ReadModel("fuzz", fuzz::Text(data, size), why);
    if (!model) {
        if (why.empty()) std::abort();  // a refusal says why
        return 0;
    }
    engine::Runtime runtime;
    engine::SceneObject* root = engine::InstantiateModel(*model);
    if (!root) return 0;
    auto* animation = root->Get<engine::Animation>();
    for (const auto& clip : model->clips) {
        animation->Play(clip->GetName());
        for (int i = 0; i < 3; ++i)
            runtime.RunFrame(clip->Length() * 0.5f + 0.01f);
        for (auto* skin : root->FindAllInChildren<engine::SkinnedMeshRenderer>(true))
            (void)skin->JointMatrices();
    }
    for (const auto& part : model->meshes)
        (void)model->FindMesh(part.name);
    runtime.DestroyNow(root);
    return 0;
}
