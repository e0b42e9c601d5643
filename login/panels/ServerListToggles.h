#pragma once
#include <cstdint>

#include "engine/world/Component.h"

// On each option toggle (a group of servers) of the server choice, whose object is named with the
// option's number: switching it on plays the click sound and records that number for the class.
class UILoginServerOption : public engine::Component {
  public:
    // The option picked last.
    static inline int32_t serverOptionId = 0;

    // The toggle's value-changed handler. A name that is not a number keeps the recorded option.
    void OnServerOptionToggleClick();
};

// On each server toggle, whose object is named with the server's number: every change, on or off,
// records that number for the class, silently.
class UIServerItem : public engine::Component {
  public:
    // The server picked last.
    static inline int32_t serverItemId = 0;

    // The toggle's value-changed handler. A name that is not a number is a fault of the panel:
    // engine::Error, and the recorded server stays.
    void OnToggleServerItemClick();
};
