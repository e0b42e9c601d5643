/*
 * Shows at most one player model per instance, as a doll created under a given panel.
 * ShowPlayerModel compares the requested name with the one remembered, releases the old doll if
 * they differ, then creates and places the new one. The doll handle and the name are set and
 * cleared together, and a name whose doll has died counts as nothing shown.
 */
#include "scenes/effects/ShowCharacterModel.h"

#include <memory>

#include "engine/base/StaticState.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "ui/preview/DollControl.h"

namespace {
std::unique_ptr<ShowCharacterModel>& Shared() {
    // A function-local static is created on first use, so it does not depend on the order in which
    // source files are initialized.
    static std::unique_ptr<ShowCharacterModel> instance;
    return instance;
}
// The flag exists to run this registration during static initialization.
const bool kRegistered =
    engine::StaticState::Register("ShowCharacterModel", [] { ShowCharacterModel::ResetShared(); });

// The doll kind of a model shown straight in a panel.
constexpr auto kPanelDoll = DollTypeEnum::UIShow;
}  // namespace

ShowCharacterModel& ShowCharacterModel::GetInst() {
    if (!Shared()) Shared() = std::make_unique<ShowCharacterModel>();
    return *Shared();
}

void ShowCharacterModel::ResetShared() {
    // References obtained from GetInst end here; the next GetInst call makes a new instance.
    Shared().reset();
}

void ShowCharacterModel::ShowPlayerModel(const std::string& modelName, int32_t modelScale,
                                         const std::string& objName, engine::Transform* parent) {
    // A doll destroyed elsewhere (with its panel) leaves nothing shown: the model can come again.
    if (m_ModelName && !m_Doll.Get()) m_ModelName.reset();
    if (m_ModelName) {
        // The name alone decides. Asking for the same model with another scale or parent keeps the
        // doll as it is.
        if (*m_ModelName == modelName) return;
        HidePlayerModel();
    }
    // The vector goes into the creation as the angles; the same vector is the anchored position
    // below.
    const engine::Vector3 placed(0, -230, -200);
    DollControl* doll =
        DollControl::CreateDollAsync(modelName, modelScale, objName, parent, engine::Vector3::zero, placed,
                                     kPanelDoll, false, true, false, nullptr, false, 500, 500);
    engine::Transform& t = doll->GetTransform();
    t.SetLocalRotation(engine::Quaternion::Euler({0, 180, 0}));
    t.SetLocalScale({2.6f, 2.6f, 2.6f});
    engine::SceneObject& object = doll->Owner();
    if (!dynamic_cast<engine::RectTransform*>(&object.GetTransform())) {
        auto* rect = object.Add<engine::RectTransform>();
        const auto* from = parent ? dynamic_cast<const engine::RectTransform*>(parent) : nullptr;
        if (rect && from) {
            rect->SetAnchorMax(from->AnchorMax());
            rect->SetAnchorMin(from->AnchorMin());
            rect->SetOffsetMax(from->OffsetMax());
            rect->SetOffsetMin(from->OffsetMin());
            rect->SetPivot(from->Pivot());
            rect->SetSizeDelta(from->SizeDelta());
            // Comes last because a RectTransform's offsets, size and anchored position describe
            // the same rectangle, so setting the offsets afterwards would move it again.
            rect->SetAnchoredPosition3D(placed);
        }
    }
    m_Doll.Reset(doll);
    m_ModelName = modelName;
}

void ShowCharacterModel::HidePlayerModel() {
    DollControl* doll = m_Doll.Get();
    // A doll already destroyed has nothing left to release, but handle and name are still cleared.
    if (doll) doll->Release();
    m_Doll.Reset();
    m_ModelName.reset();
}
