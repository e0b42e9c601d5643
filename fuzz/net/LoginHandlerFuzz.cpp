// fuzz-libs: net
// Hands arbitrary bodies to the handlers of the login and game-data messages, as the dispatcher
// does, with the receivers' default ports. Whatever a body holds, a handler must neither crash nor
// read outside its tables.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzQuiet.h"
#include "engine/world/Runtime.h"
#include "net/MsgDispatcher.h"
#include "net/protocol/MessageManager.h"

namespace {

const uint16_t kNumbers[] = {1, 4, 6, 8, 10, 12, 14, 16, 19, 20, 22, 24, 101, 102, 103, 104, 105, 106, 107};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuiet();
    static engine::Runtime runtime;
    static const bool started = [] {
        MessageManager::GetInstance()->OnStart();
        return true;
    }();
    (void)started;
    if (size < 1) return 0;
    MsgDispatcher::Dispatch(kNumbers[data[0] % std::size(kNumbers)],
                            std::span<const uint8_t>(data + 1, size - 1));
    return 0;
}
