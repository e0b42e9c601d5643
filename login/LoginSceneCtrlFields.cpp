/*
 * Lets scene data fill the two object lists of LoginSceneCtrl by name: a static offer hands the
 * shell the function that registers the component with both reference-list fields.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "login/LoginSceneCtrl.h"
#include "shell/ClassOffer.h"

namespace login_scene_ctrl_fields {

void RegisterLoginSceneCtrlComponents(engine::ComponentRegistry& registry) {
    using engine::fields::RefList;
    registry.Register<LoginSceneCtrl>("LoginSceneCtrl")
        .Field(RefList("m_ShowObject", &LoginSceneCtrl::m_ShowObject))
        .Field(RefList("m_ShowObject2", &LoginSceneCtrl::m_ShowObject2));
}

const shell::ClassOffer kLoginSceneCtrlOffer{"login", nullptr, RegisterLoginSceneCtrlComponents};

}  // namespace login_scene_ctrl_fields
