#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace shell {

// The device tool as the game manager uses it.
class DeviceToolPort {
  public:
    virtual ~DeviceToolPort() = default;
    // Applies the stored screen resolution again (after a resume).
    virtual void ReapplyStoredResolution() {}
    // Sets the rendering resolution level (1 to 4).
    virtual void ResolutionLevel(int32_t /*level*/) {}
};

// The extended stored preferences (PlayerPrefsX) the notices use. The default keeps them in the
// engine's stored preferences in the same forms: texts as they are, the moment as the decimal count
// of 100-nanosecond ticks of local time since 1 January of year 1.
class PlayerPrefsXPort {
  public:
    virtual ~PlayerPrefsXPort() = default;
    // The stored text (compact JSON for Set's values); none when the key is absent.
    virtual std::optional<std::string> Get(const std::string& key);
    virtual void Set(const std::string& key, const std::string& json);
    virtual void DeleteKey(const std::string& key);
    // Records the present local moment under the key.
    virtual void SaveNowTickByKey(const std::string& key);
    // True when no moment is stored, or the midnight after the stored moment has passed; a stored
    // value that does not read as a moment counts as the same day.
    virtual bool ChecIsNewDayByKey(const std::string& key);
};

}  // namespace shell
