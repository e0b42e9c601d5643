#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/world/Routine.h"
#include "net/NetConnection.h"

// Up to five connect attempts for one connection, with pauses of 0, 1, 2, 4 and 8 seconds before
// them and 2000 ms for each connect; resumes once per frame on the main thread.
class ConnectRoutine {
  public:
    static constexpr uint64_t ConnectTimeoutMs = 2000;
    static constexpr int32_t MaxAttempts = 5;
    static constexpr std::array<uint64_t, 5> PauseSeconds = {0, 1, 2, 4, 8};

    explicit ConnectRoutine(std::shared_ptr<NetConnection> connection) : connection_(std::move(connection)) {}

    // The object must outlive the routine.
    engine::Routine Run();
    bool Succeeded() const { return succeeded_; }
    int32_t Attempts() const { return attempts_; }

  private:
    struct Wait {
        uint64_t kWaitTimeout = 0;  // the current pause, ms
        std::shared_ptr<PendingConnect> result;
    };

    std::shared_ptr<NetConnection> connection_;
    uint64_t waitStart_ = 0;
    int32_t attempts_ = 0;
    bool succeeded_ = false;
    Wait wait_;
};
