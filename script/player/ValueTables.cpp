#include "script/player/ValueTables.h"

#include "net/proto/RoleMessages.pb.h"
#include "net/sdk/SDKManager.h"
#include "script/player/GuildData.h"
#include "script/player/PlayerSession.h"
#include "script/player/ScriptProxies.h"
#include "shell/Util.h"

namespace {

// Sets each entry in list order and reports every change of a value, unless the reason is
// negative. Each entry's old value is read after the entries before it, so a key repeated in one
// message is reported against the earlier entry's result.
template <class Entries, class Notify>
void ApplyValues(KeyedNumbers<uint32_t>& values, const Entries& entries, int32_t reason, Notify&& notify) {
    for (const auto& entry : entries) {
        const int64_t before = values.Get(entry.key());
        values.Set(entry.key(), entry.value());
        const int64_t after = values.Get(entry.key());
        // Two's-complement difference: a change across the whole range wraps instead of overflowing.
        if (reason >= 0 && after != before)
            notify(entry.key(),
                   static_cast<int64_t>(static_cast<uint64_t>(after) - static_cast<uint64_t>(before)),
                   reason);
    }
}

}  // namespace

void PlayerValueTable::ApplySync(const MsgPlayerValueSync& message) {
    ApplyValues(
        values_, message.values(), message.reason(),
        [this](uint32_t key, int64_t delta, int32_t reason) { NotifyValueChange(key, delta, reason); });
}

void PlayerValueTable::NotifyValueChange(uint32_t key, int64_t delta, int32_t reason) {
    Util::CallMethod("Player", "OnValueChange",
                     {ProxyScriptValue(owner_.Proxy()), static_cast<double>(key), static_cast<double>(delta),
                      static_cast<double>(reason)});
    SDKManager::GetInstance().OnPlayerValueChange(key, delta, reason);
}

void GuildValueTable::ApplySync(const MsgGuildValueSync& message) {
    ApplyValues(
        values_, message.values(), message.reason(),
        [this](uint32_t key, int64_t delta, int32_t reason) { NotifyValueChange(key, delta, reason); });
}

void GuildValueTable::NotifyValueChange(uint32_t key, int64_t delta, int32_t reason) {
    Util::CallMethod("Guild", "OnValueChange",
                     {ProxyScriptValue(owner_.Proxy()), static_cast<double>(key),
                      std::shared_ptr<const shell::ScriptHeld>(std::make_shared<shell::ScriptInt64>(delta)),
                      static_cast<double>(reason)});
}
