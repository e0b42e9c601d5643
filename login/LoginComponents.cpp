#include "login/LoginComponents.h"

#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "login/LoginManager.h"
#include "login/panels/FloatDelayCtrl.h"
#include "login/startup/LogoManager.h"

void RegisterLoginComponents(engine::ComponentRegistry& registry) {
    registry.Register<LoginManager>("LoginManager").Base("Manager");
    registry.Register<LogoManager>("LogoManager").Ref("m_ResourceUpdate", &LogoManager::m_ResourceUpdate);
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
}
