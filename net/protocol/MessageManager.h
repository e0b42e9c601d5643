#pragma once
#include <memory>
#include <vector>

#include "shell/game/GameModule.h"

class MsgHandlerBase;

// The game module that brings the login and game-data message handlers into being: starting it
// creates one handler per message number, each registering itself with the dispatcher. The module
// keeps the handlers alive for the run (the dispatcher only looks them up); a second start makes a
// second set, which replaces the first in the dispatcher.
class MessageManager : public GameModule {
  public:
    MessageManager();
    ~MessageManager() override;
    static std::shared_ptr<MessageManager> GetInstance();
    void OnStart() override;

    // Drops the single module and its handlers (tests).
    static void ResetForTesting();

  private:
    static inline std::shared_ptr<MessageManager> _instance;
    std::vector<std::unique_ptr<MsgHandlerBase>> handlers_;
};
