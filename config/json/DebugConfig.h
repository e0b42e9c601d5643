#pragma once
#include <memory>
#include <optional>
#include <string>

#include "config/json/JsonConfigBase.h"

// The debug switches of the channel group ("debug.json"): the in-game log viewer, GM mode of the
// scripts and the fixed test amount of purchases. A load replaces the shared instance as a whole.
class DebugConfig : public JsonConfigBase {
  public:
    bool log_view_flag = false;
    bool gm_view_flag = false;
    bool pay_debug_flag = false;
    std::string pay_debug_flag_value = "1";

    // A file-name slot for scripts; native code neither sets nor reads it.
    static inline std::optional<std::string> jsonFile;

    // The shared instance; made with the initial values (logging "[DebugConfig]initialize step1")
    // when there is none.
    static std::shared_ptr<DebugConfig> Instance();
    // Drops the shared instance, so the next Instance() makes a fresh one.
    static void ClearInstance() { _instance.reset(); }

    // The text of the last document loaded, or none.
    const std::optional<std::string>& ConfigStr() const { return config_str; }

  protected:
    // Kind Object: the document read into a new object becomes the shared instance; a none
    // document, or one of another kind, clears it.
    void _Parse(Kind kind, const ConfigJson* document) override;
    // Keeps the document's text (a byte-order mark stays as U+FEFF) in the shared instance.
    void _Save2String(std::string_view bytes) override;

  private:
    std::optional<std::string> config_str;
    static inline std::shared_ptr<DebugConfig> _instance;
};
