// fuzz-libs: net
// Decodes arbitrary bytes as each message body of the protocol. A body that decodes must hold
// only declared enumeration values, and encoding it again must give bytes that decode to the
// same message and encode to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "FuzzQuiet.h"
#include "net/ProtoCodec.h"
#include "net/proto/LoginMessages.pb.h"
#include "net/proto/RoleMessages.pb.h"

namespace {

using Factory = std::function<std::unique_ptr<google::protobuf::Message>()>;

// Hides the concrete message class behind one callable type, so that a single list can create any
// of them, each call giving a new empty message.
template <class T>
Factory Make() {
    return [] { return std::make_unique<T>(); };
}

// The position in this list is what an input's first byte selects, modulo the size: with 29
// entries, byte 30 gives index 1, MsgHeartbeat. Adding or moving an entry makes saved inputs
// decode as other types.
const std::vector<Factory>& Types() {
    static const std::vector<Factory> types = {
        Make<AccountTicket>(),       Make<MsgHeartbeat>(),      Make<MsgLoginVerifyReq>(),
        Make<MsgLoginVerifyRep>(),   Make<MsgGameVerifyReq>(),  Make<MsgGameVerifyRep>(),
        Make<MsgLogoutReq>(),        Make<MsgLogoutNotify>(),   Make<MsgServerTimeNotify>(),
        Make<MsgReadyToEnterGame>(), Make<MsgQueueStatusReq>(), Make<MsgQueueNotify>(),
        Make<MsgLoginRolesReq>(),    Make<MsgLoginRolesRep>(),  Make<MsgListRoleReq>(),
        Make<MsgListRoleRep>(),      Make<MsgCreateRoleReq>(),  Make<MsgCreateRoleRep>(),
        Make<MsgRemoveRoleReq>(),    Make<MsgRemoveRoleRep>(),  Make<MsgEnterGameReq>(),
        Make<MsgEnterGameRep>(),     Make<MsgScriptRpc>(),      Make<MsgPlayerInfoSync>(),
        Make<MsgPlayerValueSync>(),  Make<MsgPlayerVarSync>(),  Make<MsgGuildInfoSync>(),
        Make<MsgGuildValueSync>(),   Make<MsgGuildVarSync>(),
    };
    return types;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuiet();
    if (size < 1) return 0;
    const auto& types = Types();
    auto message = types[data[0] % types.size()]();
    const std::span<const uint8_t> body(data + 1, size - 1);
    // Refused bytes are an ordinary outcome and end the run; from here on a failure aborts.
    if (!ProtoCodec::DeserializeInto(body, *message)) return 0;
    if (!ProtoCodec::FindUndeclaredEnumValue(*message).empty()) std::abort();
    auto bytes = ProtoCodec::Serialize(*message);
    if (!bytes) std::abort();
    // The same index gives the same type, in a fresh object that holds nothing from the first
    // decode.
    auto again = types[data[0] % types.size()]();
    if (!ProtoCodec::DeserializeInto(*bytes, *again)) std::abort();
    auto bytesAgain = ProtoCodec::Serialize(*again);
    // The comparison is between the two encodings, not with the input, because protobuf accepts
    // several byte forms of one message, such as fields in another order.
    if (!bytesAgain || *bytesAgain != *bytes) std::abort();
    return 0;
}
