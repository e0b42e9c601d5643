#pragma once
#include "shell/framework/Message.h"

// The start-up command: attaches the progress view when a "GlobalGenerator" object exists, then
// registers the eleven managers in their fixed order under their registration names. The
// managers of libraries above the shell come from ManagerFactories; a name without one is logged
// and passed over.
class StartUpCommand : public MessageCommand {
  public:
    void Execute(IMessage& message) override;
};
