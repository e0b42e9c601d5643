/*
 * Passes typed values through to the engine's single preference store and builds two separate day
 * tests on it. PlayerPrefsX keeps a moment as a tick count and asks whether its day is over, while
 * DailyFlag keeps a date text and asks whether it names today. Both read the local clock at the
 * moment of the call. The begin time is held in memory alone and is not written to the store.
 */
#include "device/prefs/PlayerPrefsX.h"

#include <charconv>

#include "config/tables/ConfigTableLoader.h"
#include "engine/base/DateTime.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/base/WallClock.h"
#include "engine/prefs/Prefs.h"

namespace {

engine::Prefs& Store() {
    return engine::Prefs::Get();
}

constexpr int64_t kBeginTime = engine::DateTime::kUnixEpochTicks;
int64_t s_beginTime = kBeginTime;

}  // namespace

bool PlayerPrefsX::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void PlayerPrefsX::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void PlayerPrefsX::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
std::string PlayerPrefsX::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().HasKey(key) ? Store().GetString(key, defaultValue) : defaultValue;
}
void PlayerPrefsX::SetInt(const std::string& key, int32_t value) {
    Store().SetInt(key, value);
}
int32_t PlayerPrefsX::GetInt(const std::string& key, int32_t defaultValue) {
    return Store().HasKey(key) ? Store().GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefsX::Set(const std::string& key, const ConfigJson& value) {
    Store().SetString(key, ConfigTableLoader::Serialize(value));
}

std::optional<std::string> PlayerPrefsX::GetText(const std::string& key) {
    if (!Store().HasKey(key)) return std::nullopt;
    return Store().GetString(key);
}

std::optional<ConfigJson> PlayerPrefsX::Get(const std::string& key) {
    std::optional<std::string> text = GetText(key);
    if (!text) return std::nullopt;
    std::optional<ConfigJson> document;
    std::string error;
    if (!ConfigTableLoader::TryDeserialize(*text, document, &error)) throw engine::Error(error);
    return document;
}

void PlayerPrefsX::SaveNowTickByKey(const std::string& key) {
    Store().SetString(key, std::to_string(engine::NowLocal().Ticks()));
}

bool PlayerPrefsX::ChecIsNewDayByKey(const std::string& key) {
    const std::string text = GetString(key, "");
    if (text.empty()) return true;
    int64_t stored = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), stored);
    // The whole text has to be a number: "12ab" parses as 12 but stops short of the end, so it
    // counts as the same day.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    // Damaged data (a negative count, or past the last representable day) counts as the same day.
    if (stored < 0 || stored > engine::DateTime::kMaxTicks - engine::DateTime::kTicksPerDay) return false;
    // The range check above keeps this sum within what a DateTime can hold. A moment stored on 5
    // March at 22:00 gives 6 March 00:00, and the comparison is strict, so the new day starts one
    // tick after midnight.
    const int64_t nextMidnight = engine::DateTime(stored).Date().Ticks() + engine::DateTime::kTicksPerDay;
    return engine::NowLocal().Ticks() > nextMidnight;
}

bool DailyFlag::HasFlag(const std::string& key) {
    if (!Store().HasKey(key)) return false;
    engine::DateTime stored;
    if (!engine::DateTime::TryParse(Store().GetString(key), stored)) return false;
    const engine::DateTime today = engine::NowLocal();
    // Equality, not order, decides: a clock turned back to an earlier day also reads as not set,
    // whereas ChecIsNewDayByKey would still answer false there.
    return stored.Year() == today.Year() && stored.Month() == today.Month() && stored.Day() == today.Day();
}

void DailyFlag::SetFlag(const std::string& key) {
    Store().SetString(key, engine::NowLocal().ToString("yyyy-MM-dd"));
}

uint64_t DailyFlag::ZeroClickRemained() {
    const engine::DateTime now = engine::NowLocal();
    // The result runs from 0 to 86400: exactly at midnight a full day is left, and at 23:59:30.5
    // the 29.5 seconds are cut to 29.
    const int64_t left = now.Date().Ticks() + engine::DateTime::kTicksPerDay - now.Ticks();
    return static_cast<uint64_t>(left / engine::DateTime::kTicksPerSecond);
}

int64_t DailyFlag::BeginTimeTicks() {
    return s_beginTime;
}
void DailyFlag::SetBeginTimeTicks(int64_t ticks) {
    s_beginTime = ticks;
}
void DailyFlag::ResetClassState() {
    s_beginTime = kBeginTime;
}

namespace {
const bool kDailyFlagRegistered =
    engine::StaticState::Register("DailyFlag", [] { DailyFlag::ResetClassState(); });
}  // namespace
