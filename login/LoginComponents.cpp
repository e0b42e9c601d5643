#include "login/LoginComponents.h"

#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "login/LoginManager.h"
#include "login/UI_Logo_Panel.h"
#include "login/panels/FloatDelayCtrl.h"
#include "login/panels/UI_MessageBox_Update.h"

void RegisterLoginComponents(engine::ComponentRegistry& registry) {
    registry.Register<LoginManager>("LoginManager").Base("Manager");
    engine::ComponentField effectPos;
    effectPos.name = "effectPos";
    effectPos.read = [](engine::Component& c, const nlohmann::json& j) {
        auto& ctrl = static_cast<FloatDelayCtrl&>(c);
        ctrl.effectPos = engine::Vector3(j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>());
    };
    effectPos.write = [](const engine::Component& c) {
        const auto& p = static_cast<const FloatDelayCtrl&>(c).effectPos;
        return nlohmann::json::array({p.x, p.y, p.z});
    };
    registry.Register<FloatDelayCtrl>("FloatDelayCtrl")
        .Ref("effectTemplate", &FloatDelayCtrl::effectTemplate)
        .Field(std::move(effectPos));
    using Box = UI_MessageBox_Update;
    registry.Register<Box>("UI_MessageBox_Update")
        .Ref("node_dialog", &Box::node_dialog)
        .Ref("btn_bg", &Box::btn_bg)
        .Ref("btn_close", &Box::btn_close)
        .Ref("btn_ok", &Box::btn_ok)
        .Ref("text_btn_ok", &Box::text_btn_ok)
        .Ref("image_btn_icon_obj", &Box::image_btn_icon_obj)
        .Ref("image_btn_icon", &Box::image_btn_icon)
        .Ref("btn_cancel", &Box::btn_cancel)
        .Ref("text_btn_cancel", &Box::text_btn_cancel)
        .Ref("text_title_obj", &Box::text_title_obj)
        .Ref("text_title", &Box::text_title)
        .Ref("text_content", &Box::text_content);
    registry.Register<UI_Logo_Panel>("UI_Logo_Panel")
        .Ref("m_imgBg", &UI_Logo_Panel::m_imgBg)
        .Ref("m_NodeType1", &UI_Logo_Panel::m_NodeType1)
        .Ref("m_NodeType2", &UI_Logo_Panel::m_NodeType2)
        .Ref("m_TextInfoB", &UI_Logo_Panel::m_TextInfoB)
        .Ref("wait_Text", &UI_Logo_Panel::wait_Text);
}
