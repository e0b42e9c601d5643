/*
 * Connects the shell's ports to the device tools, so that the shell can use them without naming
 * their classes. The three adapters hold no state and forward each call to a singleton or a static
 * function. InstallDeviceServices() puts one shared adapter behind each port and adds factories
 * for three game modules.
 */
#include "device/DeviceServices.h"

#include <memory>

#include "device/filter/SensitiveWordFilter.h"
#include "device/prefs/PlayerPrefsX.h"
#include "device/quality/DeviceTool.h"
#include "device/timers/FrameActionModule.h"
#include "device/timers/ScaledTickTimer.h"
#include "device/timers/UnscaledTickTimer.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/game/GameModule.h"

namespace {

// Fetches the filter through GetInst() on every call instead of keeping a reference, so it follows
// the instance when a class-state reset replaces it.
class WordFilter : public shell::WordFilterPort {
  public:
    // The result of Init() is dropped here, so a caller of the port learns of a partial load only
    // from the log.
    void Load() override { SensitiveWordFilter::GetInst().Init(); }
    void Release() override { SensitiveWordFilter::GetInst().Release(); }
    bool Loaded() override { return SensitiveWordFilter::GetInst().Loaded(); }
    bool HasBadWord(const std::u16string& text) override {
        return SensitiveWordFilter::GetInst().HasBadWord(text);
    }
    std::u16string Replace(std::u16string text, char16_t mask) override {
        return SensitiveWordFilter::GetInst().Replace(std::move(text), mask);
    }
    // Views the one unit as a text of length 1. A character outside the 16-bit range is two units,
    // each judged alone.
    bool IsAllowed(char16_t unit) override {
        return !SensitiveWordFilter::GetInst().HasInvalidChar(std::u16string_view(&unit, 1));
    }
};

class Device : public shell::DeviceToolPort {
  public:
    void ReapplyStoredResolution() override { DeviceTool::KeepResolution(); }
    void ResolutionLevel(int32_t level) override { DeviceTool::ResolutionLevel(level); }
};

class Prefs : public shell::PlayerPrefsXPort {
  public:
    std::optional<std::string> Get(const std::string& key) override { return PlayerPrefsX::GetText(key); }
    void Set(const std::string& key, const std::string& json) override { PlayerPrefsX::SetString(key, json); }
    void DeleteKey(const std::string& key) override { PlayerPrefsX::DeleteKey(key); }
    void SaveNowTickByKey(const std::string& key) override { PlayerPrefsX::SaveNowTickByKey(key); }
    bool ChecIsNewDayByKey(const std::string& key) override { return PlayerPrefsX::ChecIsNewDayByKey(key); }
};

}  // namespace

// The module names are look-up keys and need not resemble the class: "TimelineModule" yields a
// FrameActionModule. Modules are built when a factory runs, not here.
void InstallDeviceServices() {
    shell::Port<shell::WordFilterPort>::Set(std::make_shared<WordFilter>());
    shell::Port<shell::DeviceToolPort>::Set(std::make_shared<Device>());
    shell::Port<shell::PlayerPrefsXPort>::Set(std::make_shared<Prefs>());
    GameModuleFactories::Install("TimelineModule", [] { return std::make_shared<FrameActionModule>(); });
    GameModuleFactories::Install("ScalableScriptTimer", [] { return std::make_shared<ScaledTickTimer>(); });
    GameModuleFactories::Install("NormalScriptTimer", [] { return std::make_shared<UnscaledTickTimer>(); });
}
