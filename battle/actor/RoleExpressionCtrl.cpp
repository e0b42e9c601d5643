/*
 * Indexes the configured expressions by type at start and serves each face change from that index.
 * SetExpression finds nothing until OnStart has run, and it does not see later edits to the list,
 * because the map holds copies.
 */
#include "battle/actor/RoleExpressionCtrl.h"

#include <string>

#include "engine/assets/Material.h"
#include "engine/base/Error.h"
#include "engine/math/Rect.h"
#include "engine/render/GuiPass.h"
#include "engine/render/Renderer.h"
#include "engine/world/SceneObject.h"

void RoleExpressionCtrl::OnStart() {
    // Emptied first, so that a repeated start does not collide with its own earlier entries.
    m_kExpressionMap.clear();
    for (const ExpressionData& data : expressions)
        if (!m_kExpressionMap.emplace(data.expType, data).second)
            throw engine::Error("RoleExpressionCtrl: two expressions of type " +
                                std::to_string(static_cast<int32_t>(data.expType)));
}

void RoleExpressionCtrl::SetExpression(ExpressionType type) {
    engine::SceneObject* face = faceRoot.Get();
    engine::Renderer* renderer = face ? face->Get<engine::Renderer>() : nullptr;
    if (!renderer) throw engine::Error("RoleExpressionCtrl: the face has no renderer");
    auto it = m_kExpressionMap.find(type);
    if (it == m_kExpressionMap.end())
        throw engine::Error("RoleExpressionCtrl: no expression of type " +
                            std::to_string(static_cast<int32_t>(type)));
    // The lookups and checks all come before the first SetTexture, so a call that throws leaves
    // the old pair of textures on the face.
    std::shared_ptr<engine::Material> material = renderer->GetMaterial();
    if (!material) throw engine::Error("RoleExpressionCtrl: the face has no material");
    material->SetTexture("_MainTex", it->second.mainTex);
    material->SetTexture("_BumpMap", it->second.normalTex);
}

void RoleExpressionCtrl::OnGuiPass() {
    // Type 0 sits at y 10 and type 1 at y 50. Pressing a button whose type has no entry throws
    // from SetExpression.
    for (int32_t type : {0, 1})
        if (engine::GuiPass::Button(engine::Rect(10, 10 + 40.0f * type, 120, 30),
                                    "Type" + std::to_string(type)))
            SetExpression(static_cast<ExpressionType>(type));
}
