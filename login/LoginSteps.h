#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/world/Routine.h"

class LoginManager;
class Net;

// How a login step ended: an accepted reply, no usable answer (no connection, a lost one, or no
// reply in time), or a refusal.
enum class StepResult : int32_t { Success = 0, TimedOut = 1, Failed = 2 };
enum class ReplyState : int32_t { Waiting = 0, Accepted = 1, Rejected = 2 };

// One network exchange of the login: opens or re-opens the connection, sends one request through
// the login manager and waits, frame by frame, for the reply, a lost connection or its time-out.
// A step subscribes its two callbacks only while it waits and always takes them out again (also
// when its routine is dropped).
class LoginStep {
  public:
    struct Lines {
        const char* connecting;
        const char* connectFailed;
        const char* connected;
        const char* verifying;
        const char* success;
        const char* failure;
        const char* timeout;
        const char* disconnected;
    };
    // Which reply field of the login manager the step listens to.
    enum class ReplyField { LoginVerified, LoginRolesSync, GameVerified };

    virtual ~LoginStep();
    LoginStep(const LoginStep&) = delete;
    LoginStep& operator=(const LoginStep&) = delete;

    virtual engine::Routine Run() = 0;
    StepResult Result = StepResult::Success;

    void OnDisconnected() { _disconnected = true; }
    void OnReply(bool ok) { _replyState = ok ? ReplyState::Accepted : ReplyState::Rejected; }

    uint64_t TimeoutMs() const { return timeoutMs_; }
    uint64_t StartTime() const { return _startTime; }

  protected:
    LoginStep(uint64_t timeoutMs, Lines lines, ReplyField field)
        : timeoutMs_(timeoutMs), lines_(lines), field_(field) {}

    void Subscribe();
    void Unsubscribe();
    // Sends the request through the login manager.
    virtual void SendRequest(LoginManager& manager) = 0;
    // Subscribes, logs, sends and waits (the part every step shares after it is connected).
    engine::Routine VerifyAndWait(bool disconnectOnTimeout, bool subscribe = true);
    engine::Routine Wait(bool disconnectOnTimeout);
    void ResetAttempt();
    static void Info(const std::string& line);

    uint64_t _startTime = 0;
    bool _disconnected = false;
    ReplyState _replyState = ReplyState::Waiting;
    const Lines& lines() const { return lines_; }

  private:
    uint64_t timeoutMs_;
    Lines lines_;
    ReplyField field_;
    bool subscribed_ = false;
    engine::Handle<Net> net_;
    engine::Handle<LoginManager> manager_;
};

class LoginServerVerifyStep : public LoginStep {
  public:
    static constexpr uint64_t kTimeoutMs = 20000;
    LoginServerVerifyStep();
    engine::Routine Run() override;

  protected:
    LoginServerVerifyStep(uint64_t timeoutMs, Lines lines, ReplyField field)
        : LoginStep(timeoutMs, lines, field) {}
    void SendRequest(LoginManager& manager) override;
};

class RoleSyncStep : public LoginServerVerifyStep {
  public:
    static constexpr uint64_t kTimeoutMs = 20000;
    RoleSyncStep();

  protected:
    void SendRequest(LoginManager& manager) override;
};

class GameServerVerifyStep : public LoginStep {
  public:
    static constexpr uint64_t kTimeoutMs = 10000;
    GameServerVerifyStep();
    engine::Routine Run() override;
    engine::Routine Attempt(std::string host, int32_t port);
    // How many addresses were tried.
    int Attempts() const { return attempts_; }

  protected:
    void SendRequest(LoginManager& manager) override;

  private:
    std::vector<std::string> urls;
    int attempts_ = 0;
};

class GameServerReverifyStep : public LoginStep {
  public:
    static constexpr uint64_t kTimeoutMs = 5000;
    GameServerReverifyStep();
    engine::Routine Run() override;

  protected:
    void SendRequest(LoginManager& manager) override;
};
