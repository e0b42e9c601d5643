#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/world/Routine.h"

class Net;
namespace engine {
class SceneObject;
}

// Watches the game connection after a successful game login or re-login and starts one re-login
// when it drops, unless told to stop first.
class AutoReloginWaitStep {
  public:
    ~AutoReloginWaitStep();
    engine::Routine Run();
    void Cancel() { m_Cancelled = true; }
    void OnNetDisconnected() { m_Disconnected = true; }

    bool m_Cancelled = false;
    bool m_Disconnected = false;

  private:
    void Unsubscribe();
    engine::Handle<Net> net_;
};

// Resends the commands still waiting for their acknowledgement.
class RetransmitStep {
  public:
    engine::Routine Run();
    bool m_Done = false;
};

enum class EnterGameQueueState : int32_t {
    Idle = 0,
    WaitingForGame = 1,
    Queueing = 2,
    Ready = 3,
    Cancelled = 4
};

// Waits for the game server to let the player in, at once or after a queue, and then asks for
// the role list.
class EnterGameQueueStep : public std::enable_shared_from_this<EnterGameQueueStep> {
  public:
    static constexpr uint64_t kRequestIntervalMs = 2000;
    static constexpr uint64_t kTextIntervalMs = 1000;

    engine::Routine Run();
    void BeginWaitForGame();
    void SetQueueNumber(int32_t number);
    void MarkReady();
    void Cancel() { m_State = EnterGameQueueState::Cancelled; }
    void OnQueueButton(engine::SceneObject* clicked);
    void SendQueueRequest();

    uint64_t m_LastRequestTime = 0;
    uint64_t m_LastTextTime = 0;
    int32_t m_QueueNumber = 0;
    EnterGameQueueState m_State = EnterGameQueueState::Idle;

  private:
    engine::Routine WaitForGame();
    engine::Routine WaitInQueue();
    std::string QueueText() const;
};
