#pragma once
#include <cstdint>
#include <span>

class MsgHandlerBase;

// The table from message number to handler. Main thread only, so it takes no lock.
class MsgDispatcher {
  public:
    // Puts the handler into the table under its Id, replacing any earlier one.
    static void Register(MsgHandlerBase& handler);
    // Hands the body to the handler of the number (synchronously), or logs
    // "[消息处理]消息未处理，消息ID = {0}" and drops it.
    static void Dispatch(uint16_t id, std::span<const uint8_t> body);
    // The handler registered for the number, if any.
    static MsgHandlerBase* Find(uint16_t id);

  private:
    friend class MsgHandlerBase;
    // Called by a handler's destructor: removes it if it is still the one registered.
    static void Forget(MsgHandlerBase& handler);
};
