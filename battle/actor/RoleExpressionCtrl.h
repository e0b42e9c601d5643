#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/world/Component.h"

namespace engine {
class SceneObject;
class Texture;
}  // namespace engine

// Switches a character's face by swapping the colour texture and the normal map of its face
// object's own material for the pair configured for an expression; while active, it draws buttons
// that try the first two expressions.
class RoleExpressionCtrl : public engine::Component {
  public:
    enum class ExpressionType : int32_t { Type0 = 0, Type1 = 1, Type2 = 2 };
    struct ExpressionData {
        ExpressionType expType = ExpressionType::Type0;
        std::shared_ptr<engine::Texture> mainTex;
        std::shared_ptr<engine::Texture> normalTex;
    };

    // Throws engine::Error for a type without an entry, or a face without a renderer.
    void SetExpression(ExpressionType type);

    engine::Handle<engine::SceneObject> faceRoot;
    std::vector<ExpressionData> expressions;

  protected:
    // Builds the map; a second entry of one type throws (engine::Error) and the rest stay out.
    void OnStart() override;
    void OnGuiPass() override;

  private:
    std::map<ExpressionType, ExpressionData> m_kExpressionMap;
};
