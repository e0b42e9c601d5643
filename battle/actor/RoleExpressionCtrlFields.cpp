/*
 * Describes RoleExpressionCtrl to the component registry, giving it the face reference and the
 * list of expressions.
 */
#include "battle/actor/RoleExpressionCtrl.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Texture.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"

namespace role_expression_ctrl_fields {

void RegisterRoleExpressionCtrlComponents(engine::ComponentRegistry& registry) {
    using Expression = RoleExpressionCtrl::ExpressionData;
    // The layout of one list element. It gets its three fields first and is then passed to Member,
    // which needs it to handle the elements of "expressions". A new member of ExpressionData needs
    // a line here too.
    engine::fields::Record<Expression> expression;
    expression.Field("expType", &Expression::expType);
    engine::fields::AssetField(expression, "mainTex", &Expression::mainTex);
    engine::fields::AssetField(expression, "normalTex", &Expression::normalTex);
    registry.Register<RoleExpressionCtrl>("RoleExpressionCtrl")
        .Ref("faceRoot", &RoleExpressionCtrl::faceRoot)
        .Field(engine::fields::Member("expressions", &RoleExpressionCtrl::expressions, expression));
}

const shell::ClassOffer kRoleExpressionCtrlOffer{"battle", nullptr, RegisterRoleExpressionCtrlComponents};

}  // namespace role_expression_ctrl_fields
