// fuzz-libs: net
// fuzz-options: -max_len=16384
// Hands arbitrary texts to the SDK bridge as each kind of platform event. Whatever the text, the
// event either changes the manager's state or is dropped, the log line never carries an account id
// or session that the text held, and a bag that reads a text back writes JSON that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "../FuzzQuiet.h"
#include "engine/base/Log.h"
#include "engine/io/JsonText.h"
#include "engine/world/Runtime.h"
#include "net/sdk/SDKAndroidBridge.h"
#include "net/sdk/SDKManager.h"
#include "net/sdk/SDKParams.h"
#include "net/sdk/SDKPlatform.h"

namespace {

class SilentPlatform : public SDKPlatform {
  public:
    void Call(const std::string&, const std::optional<std::string>&) override {}
    std::string CallForString(const std::string&) override { return "x"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuiet();
    static engine::Runtime runtime;
    static bool once = [] {
        SDKAndroidBridge::GetInstance().SetPlatform(std::make_shared<SilentPlatform>());
        SDKManager::GetInstance();
        return true;
    }();
    (void)once;
    if (size == 0) return 0;
    const auto kind = static_cast<SDKEventType>(data[0] % 8);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    SDKParams bag;
    if (bag.FromJson(text)) {
        SDKParams again;
        if (!again.FromJson(bag.ToJson())) std::abort();
    }

    const auto parsed = engine::ParseJsonText<nlohmann::ordered_json>(text);
    std::string secret;
    if (!parsed.is_discarded() && parsed.is_object()) {
        auto rest = parsed;
        rest.erase("user_id");
        rest.erase("session_id");
        const std::string others =
            rest.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        for (const char* key : {"user_id", "session_id"})
            if (auto it = parsed.find(key); it != parsed.end() && it->is_string() &&
                                            it->get<std::string>().size() >= 8 &&
                                            others.find(it->get<std::string>()) == std::string::npos)
                secret = it->get<std::string>();
    }
    engine::LogCapture logs;
    SDKAndroidBridge::GetInstance().OnSDKEvent(kind, text);
    if (!secret.empty())
        for (const auto& e : logs.Entries())
            if (e.text.rfind("OnVeskSDKEvent", 0) == 0 && e.text.find(secret) != std::string::npos)
                std::abort();
    return 0;
}
