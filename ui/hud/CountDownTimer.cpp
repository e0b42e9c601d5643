/*
 * Counts down to a moment fixed at the start, writes the time left on the object's text and tells
 * scripts of the progress and the end. StartTimer stores the end time, and OnUpdate derives the
 * remainder from it each frame, so late or long frames add no error. Show writes what FormatTime
 * builds from separators, closing words and padded numbers in one reused buffer. The simpler clock
 * at the end instead subtracts the frame time from its own field and runs only if its scene flag
 * was set at the start.
 */
#include "ui/hud/CountDownTimer.h"

#include <algorithm>
#include <cmath>

#include "config/localisation/LanguageService.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "shell/LuaHelper.h"
#include "ui/widgets/WidgetCalls.h"

namespace {

// DayWord is 4, one past the end of the four-entry id table, so it gets the day's id 19 directly.
// An id without a text gives an empty word.
std::string UnitWord(TimeUnit unit) {
    const int u = static_cast<int>(unit);
    const int32_t id = unit == TimeUnit::DayWord ? 19 : CountDownTimer::kUnitWordIds[u];
    return LanguageService::Instance()->GetFromFile(TextType::Interface, id).value_or("");
}

// Sep and End ask this before UnitWord indexes its table; a number outside 0 to 4 gets no text at
// all.
bool IsUnit(TimeUnit unit) {
    return static_cast<int>(unit) >= 0 && static_cast<int>(unit) <= 4;
}

}  // namespace

// The text between two numbers: the day word is spelled out in either mode, the other units become
// a colon unless isChinese is set.
std::string CountDownTimer::Sep(TimeUnit unit) const {
    if (!IsUnit(unit)) return {};
    if (unit == TimeUnit::DayWord || isChinese) return UnitWord(unit);
    return ":";
}

// The text after the last number. Unlike Sep it adds no colon, so a layout ends on its digits when
// isChinese is off.
std::string CountDownTimer::End(TimeUnit unit) const {
    if (!IsUnit(unit)) return {};
    if (unit == TimeUnit::DayWord || isChinese) return UnitWord(unit);
    return {};
}

// Pads to two digits and leaves longer numbers whole: 7 gives 07 and 12 stays 12.
void CountDownTimer::AppendPadded(int64_t value) {
    field_.clear();
    if (value <= 9) field_ += '0';
    field_ += std::to_string(value);
    builder_ += field_;
}

// The result refers to builder_, so the next call overwrites it. The leading number takes in all
// larger units: 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds, which without isChinese
// read 26:03:04 as HourMinuteSecond, 1563:04 as MinuteSecond and 1:02:03:04 as
// DayHourMinuteSecond. A layout number outside the list leaves the text empty.
const std::string& CountDownTimer::FormatTime(int32_t n) {
    builder_.clear();
    const int64_t v = n;
    const int64_t d = v / 86400, h = (v % 86400) / 3600, m = (v % 3600) / 60, s = v % 60;
    const int64_t H = v / 3600, M = v / 60;
    auto num = [&](int64_t x) { builder_ += std::to_string(x); };
    using U = TimeUnit;
    switch (timeFormat) {
        case TimeFormat::Second:
            num(v), builder_ += End(U::Second);
            break;
        case TimeFormat::MinuteSecond:
            num(M), builder_ += Sep(U::Minute), AppendPadded(s), builder_ += End(U::Second);
            break;
        case TimeFormat::HourMinuteSecond:
            num(H), builder_ += Sep(U::Hour), AppendPadded(m), builder_ += Sep(U::Minute), AppendPadded(s);
            builder_ += End(U::Second);
            break;
        case TimeFormat::DayHourMinuteSecond:
            num(d), builder_ += Sep(U::Day), AppendPadded(h), builder_ += Sep(U::Hour), AppendPadded(m);
            builder_ += Sep(U::Minute), AppendPadded(s), builder_ += End(U::Second);
            break;
        case TimeFormat::Minute:
            num(M), builder_ += End(U::Minute);
            break;
        case TimeFormat::HourMinute:
            num(H), builder_ += Sep(U::Hour), AppendPadded(m), builder_ += End(U::Minute);
            break;
        case TimeFormat::DayHourMinute:
            num(d), builder_ += Sep(U::Day), AppendPadded(h), builder_ += Sep(U::Hour), AppendPadded(m);
            builder_ += End(U::Minute);
            break;
        case TimeFormat::Hour:
            num(H), builder_ += End(U::Hour);
            break;
        case TimeFormat::DayHour:
            num(d), builder_ += Sep(U::Day), AppendPadded(h), builder_ += End(U::Hour);
            break;
        case TimeFormat::Day:
            num(d), builder_ += End(U::Day);
            break;
        case TimeFormat::OptionalDayHourMinuteSecond:
            // Below 86400 seconds the day part is dropped but the hours stay padded: 7384 gives
            // 02:03:04 without isChinese.
            if (d > 0) num(d), builder_ += Sep(U::DayWord);
            AppendPadded(h), builder_ += Sep(U::Hour), AppendPadded(m), builder_ += Sep(U::Minute),
                AppendPadded(s);
            builder_ += End(U::Second);
            break;
        // From one day on this shows days and padded hours. Without isChinese, 7384 gives 2:03
        // (hours and minutes) and 184 gives 3:04 (minutes and seconds).
        case TimeFormat::TwoLargestUnits:
            if (v >= 86400)
                num(d), builder_ += Sep(U::DayWord), AppendPadded(h), builder_ += End(U::Hour);
            else if (v % 86400 < 3600)
                num(m), builder_ += Sep(U::Minute), AppendPadded(s), builder_ += End(U::Second);
            else
                num(h), builder_ += Sep(U::Hour), AppendPadded(m), builder_ += End(U::Minute);
            break;
    }
    return builder_;
}

void CountDownTimer::Show(int32_t n) {
    // Looked up on first use and again for as long as the handle is empty, so no creation step is
    // needed.
    if (!text_) text_.Reset(Owner().Get<engine::Text>());
    const std::string& formatted = FormatTime(n);
    if (engine::Text* t = text_.Get(); t && t->GetText() != formatted) t->SetText(formatted);
}

void CountDownTimer::Notify(const std::shared_ptr<shell::ScriptFunction>& fn, shell::ScriptValue value) {
    if (!widgets::IsSet(fn)) return;
    // A self table the scripts have let go is left out, as when none was set.
    const bool withSelf = shell::IsPresent(self_);
    widgets::Call(
        fn, withSelf ? shell::ScriptValues{self_, std::move(value)} : shell::ScriptValues{std::move(value)});
}

void CountDownTimer::StartTimer(int32_t time, int32_t finishArg) {
    remainingSeconds_ = time;
    finishArg_ = finishArg;
    totalSeconds_ = time;
    Show(time);
    // Marks the current second as shown, so the first update within it does not format the same
    // text again.
    lastShownSecond_ = ClientFramework::LuaHelper::GetCurTime();
    lastReportTick_ = ClientFramework::LuaHelper::GetTickCount();
    // Widened with its sign before the unsigned sum, so a negative time gives an end in the past
    // and the next update finishes the count.
    endTime_ = lastShownSecond_ + static_cast<uint64_t>(static_cast<int64_t>(time));
    running_ = true;
}

// Shows a fixed time and stops the count; only StartTimer sets it running again.
void CountDownTimer::SetTime(int32_t time) {
    remainingSeconds_ = time;
    Show(time);
    running_ = false;
}

void CountDownTimer::OnUpdate() {
    if (!running_) return;
    const uint64_t now = ClientFramework::LuaHelper::GetCurTime();
    // Past the end the unsigned difference wraps, and the cast turns it into a small negative
    // number: end 100 and now 103 give -3.
    remainingSeconds_ = static_cast<int32_t>(endTime_ - now);
    const uint64_t tick = ClientFramework::LuaHelper::GetTickCount();
    if (static_cast<float>(tick - lastReportTick_) / 1000.0f > 0.1f) {
        lastReportTick_ = tick;
        // Needs a tick count in milliseconds that starts from the same moment as the current time
        // in seconds.
        remainingMs_ = static_cast<int64_t>(endTime_ * 1000) - static_cast<int64_t>(tick);
        // A count-down of no length has no fraction to report before its end.
        if (totalSeconds_ != 0) {
            // One minus the share still left: with 15000 ms left of 60 seconds this is 1 - 15 / 60
            // = 0.75.
            progress_ =
                1.0f + (static_cast<float>(remainingMs_) / -1000.0f) / static_cast<float>(totalSeconds_);
            Notify(OnTimerProgressUpdated, static_cast<double>(progress_));
        }
    }
    if (now != lastShownSecond_) {
        lastShownSecond_ = now;
        Show(remainingSeconds_);
    }
    if (remainingSeconds_ > 0) return;
    // A late frame may have left a negative remainder, so number and text are both set to zero
    // before scripts hear of the end.
    remainingSeconds_ = 0;
    Show(0);
    // Cleared before the call, so a finish handler that starts the timer again leaves it running.
    running_ = false;
    Notify(OnTimerFinished, static_cast<double>(finishArg_));
    // The closing report follows the finish call and is sent for a count-down of no length too.
    progress_ = 1.0f;
    Notify(OnTimerProgressUpdated, 1.0);
}

// Rounds down, so 125.7 gives 02 : 05 and the last part of a second already reads 00 : 00.
std::string UITimer::Text(float leftTime) {
    const auto minutes = static_cast<int64_t>(std::floor(leftTime / 60.0f));
    const auto seconds = static_cast<int64_t>(std::floor(std::fmod(leftTime, 60.0f)));
    auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(minutes) + " : " + two(seconds);
}

void UITimer::OnCreate() {
    text_.Reset(Owner().Get<engine::Text>());
}

void UITimer::OnUpdate() {
    // running_ stays set at zero, so giving LeftTime a new positive value continues the count.
    if (!running_ || LeftTime <= 0) return;
    LeftTime = std::max(0.0f, LeftTime - engine::Clock::Delta());
    if (engine::Text* t = text_.Get()) t->SetText(Text(LeftTime));
}
