#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/world/Component.h"
#include "shell/ScriptValue.h"

namespace engine {
class Text;
}

// The layouts of a count-down text (stored by number in scene data).
enum class TimeFormat : int32_t {
    Second = 0,
    MinuteSecond = 1,
    HourMinuteSecond = 2,
    DayHourMinuteSecond = 3,
    Minute = 4,
    HourMinute = 5,
    DayHourMinute = 6,
    Hour = 7,
    DayHour = 8,
    Day = 9,
    OptionalDayHourMinuteSecond = 10,
    TwoLargestUnits = 11,
};

// The word after a field.
enum class TimeUnit : int32_t { Second = 0, Minute = 1, Hour = 2, Day = 3, DayWord = 4 };

// A count-down on the text of its own object, measured against the server clock so it never
// drifts: the text shows the remaining time in one of twelve layouts, refreshed once per server
// second; the elapsed fraction goes to a script at most every 100 ms, and a script hears once when
// zero is reached.
class CountDownTimer : public engine::Component {
  public:
    static constexpr int32_t kUnitWordIds[] = {16, 17, 18, 19};  // second, minute, hour, day

    bool isChinese = false;
    std::shared_ptr<shell::ScriptFunction> OnTimerFinished;         // ([self,] finish argument)
    std::shared_ptr<shell::ScriptFunction> OnTimerProgressUpdated;  // ([self,] elapsed fraction)
    TimeFormat timeFormat = TimeFormat::HourMinuteSecond;

    void StartTimer(int32_t time, int32_t finishArg = 0);
    void SetTime(int32_t time);
    int32_t GetSavedTime() const { return remainingSeconds_; }
    void PauseTimer() { running_ = false; }
    void SetSelf(shell::ScriptValue self) { self_ = std::move(self); }

    // The text of n seconds in the current layout.
    const std::string& FormatTime(int32_t n);
    bool Running() const { return running_; }
    float Progress() const { return progress_; }

    void OnUpdate() override;

  private:
    void Show(int32_t n);
    void Notify(const std::shared_ptr<shell::ScriptFunction>& fn, shell::ScriptValue value);
    std::string Sep(TimeUnit unit) const;
    std::string End(TimeUnit unit) const;
    void AppendPadded(int64_t value);

    int32_t finishArg_ = 0;
    int32_t totalSeconds_ = 3600;
    uint64_t endTime_ = 0;
    int32_t remainingSeconds_ = 0;
    int64_t remainingMs_ = 0;
    bool running_ = false;
    engine::Handle<engine::Text> text_;
    shell::ScriptValue self_;
    float progress_ = 0;
    uint64_t lastShownSecond_ = 0;
    uint64_t lastReportTick_ = 0;
    std::string builder_;
    std::string field_;
};

// A stand-alone mm : ss clock set up in the scene, counting down with the scaled frame time.
class UITimer : public engine::Component {
  public:
    float LeftTime = 0;
    bool AutoStart = false;

    static std::string Text(float leftTime);

    void OnCreate() override;
    void OnStart() override { running_ = AutoStart; }
    void OnUpdate() override;

  private:
    engine::Handle<engine::Text> text_;
    bool running_ = false;
};
