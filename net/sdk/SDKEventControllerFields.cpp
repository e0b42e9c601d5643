/*
 * Registers the SDKEventController component and its eight notification methods by name, through
 * an offer object built at static initialisation.
 */
#include "engine/world/ComponentRegistry.h"
#include "net/sdk/SDKEventController.h"
#include "shell/ClassOffer.h"

namespace sdk_event_controller_fields {

void RegisterSDKEventControllerComponents(engine::ComponentRegistry& registry) {
    // The method names are the same strings as the operations in the bridge's kKinds table, so a
    // renamed operation has to change in both places.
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

const shell::ClassOffer kSDKEventControllerOffer{"net", nullptr, RegisterSDKEventControllerComponents};

}  // namespace sdk_event_controller_fields
