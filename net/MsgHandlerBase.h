#pragma once
#include <cstdint>
#include <span>

// Base of the handlers of received messages: one handler per message number, registered with
// MsgDispatcher by this constructor, so it answers its number as soon as it exists. A later
// handler for the same number replaces the earlier one. The dispatcher does not own handlers; a
// handler that is destroyed while registered takes itself out of the table, so nothing dangles.
class MsgHandlerBase {
  public:
    explicit MsgHandlerBase(uint16_t id);
    virtual ~MsgHandlerBase();
    MsgHandlerBase(const MsgHandlerBase&) = delete;
    MsgHandlerBase& operator=(const MsgHandlerBase&) = delete;

    uint16_t Id() const { return id_; }
    // One received body; called only by the dispatcher, on the main thread.
    virtual void Handle(std::span<const uint8_t> body) = 0;

  private:
    uint16_t id_;
};
