#include "net/NetComponents.h"

#include "engine/world/ComponentRegistry.h"
#include "net/Net.h"
#include "net/sdk/SDKEventController.h"

void RegisterNetComponents(engine::ComponentRegistry& registry) {
    registry.Register<Net>("Net");
    registry.Register<SDKEventController>("SDKEventController")
        .Method("NotifyInitFinish", &SDKEventController::NotifyInitFinish)
        .Method("NotifyLogin", &SDKEventController::NotifyLogin)
        .Method("NotifyRelogin", &SDKEventController::NotifyRelogin)
        .Method("NotifyLogout", &SDKEventController::NotifyLogout)
        .Method("NotifyPayResult", &SDKEventController::NotifyPayResult)
        .Method("NotifyVipInfo", &SDKEventController::NotifyVipInfo)
        .Method("NotifyExitGame", &SDKEventController::NotifyExitGame)
        .Method("NotifyCheckReview", &SDKEventController::NotifyCheckReview);
}
