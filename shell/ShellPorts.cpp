/*
 * Supplies port defaults that act without a higher library: clocks read the device, preferences
 * use the engine's store, and a message box is only logged.
 */
#include <charconv>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/prefs/Prefs.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "shell/ShellPorts.h"

namespace shell {

bool MessageBoxPort::ShowMessageBox(const MessageBoxRequest& request) {
    // Neither onOk nor onCancel runs, so the caller must act on the false result.
    engine::Log::Warning("[MessageBox]no message box service; not shown: " + request.content);
    return false;
}

uint64_t ServerClockPort::ServerUtcMs() {
    return static_cast<uint64_t>(engine::NowUtcMs());
}

uint64_t ServerClockPort::ServerLocalMs() {
    int64_t utc = engine::NowUtcMs();
    // Uses the offset in force at that moment; 120 minutes add 7,200,000 ms.
    return static_cast<uint64_t>(utc + int64_t{engine::LocalOffsetMinutesAt(utc)} * 60'000);
}

std::optional<std::string> PlayerPrefsXPort::Get(const std::string& key) {
    auto& prefs = engine::Prefs::Get();
    // Separates an absent key from a stored empty text.
    if (!prefs.HasKey(key)) return std::nullopt;
    return prefs.GetString(key);
}

void PlayerPrefsXPort::Set(const std::string& key, const std::string& json) {
    engine::Prefs::Get().SetString(key, json);
}

void PlayerPrefsXPort::DeleteKey(const std::string& key) {
    engine::Prefs::Get().DeleteKey(key);
}

void PlayerPrefsXPort::SaveNowTickByKey(const std::string& key) {
    engine::Prefs::Get().SetString(key, std::to_string(engine::NowLocal().Ticks()));
}

bool PlayerPrefsXPort::ChecIsNewDayByKey(const std::string& key) {
    auto& prefs = engine::Prefs::Get();
    if (!prefs.HasKey(key)) return true;
    std::string text = prefs.GetString(key);
    int64_t stored = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), stored);
    // The whole text must be a number: "12x" stops early and gives false.
    if (ec != std::errc() || end != text.data() + text.size() || stored < 0) return false;
    const int64_t day = engine::DateTime::kTicksPerDay;
    // Compares whole days, so 23:59 and 00:01 differ although two minutes passed. A clock set back
    // gives false.
    return engine::NowLocal().Ticks() / day > stored / day;
}

}  // namespace shell

void shell::PanelManagerPort::ClosePanelUI(engine::SceneObject* panel, bool) {
    if (panel) engine::Runtime::Current().Destroy(panel);
}
