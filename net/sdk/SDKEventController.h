#pragma once
#include <string>

#include "engine/world/Component.h"

// The receiver of the platform's events on the object "sdk_receiver": one operation per kind,
// each handing the unchanged JSON text to the bridge. Its update delivers the events the platform
// queued, so they always arrive on the main thread.
class SDKEventController : public engine::Component {
  public:
    void NotifyInitFinish(const std::string& evtStr);
    void NotifyLogin(const std::string& evtStr);
    void NotifyRelogin(const std::string& evtStr);
    void NotifyLogout(const std::string& evtStr);
    void NotifyPayResult(const std::string& evtStr);
    void NotifyVipInfo(const std::string& evtStr);
    void NotifyExitGame(const std::string& evtStr);
    void NotifyCheckReview(const std::string& evtStr);

    void OnUpdate() override;
};
