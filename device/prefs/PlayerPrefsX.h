#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "config/tables/ConfigJson.h"

// Typed values in the engine's stored preferences under the caller's keys (no prefix): plain texts
// and integers, whole values as compact JSON text, and a moment with a test for whether a new local
// calendar day has begun since. The notices, the login records and the start-up settings use it;
// scripts reach it as the class PlayerPrefsX.
class PlayerPrefsX {
  public:
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key, int32_t defaultValue);
    // The value's compact JSON text.
    static void Set(const std::string& key, const ConfigJson& value);
    // The stored JSON text as it stands (what Set wrote); none when the key is absent.
    static std::optional<std::string> GetText(const std::string& key);
    // The stored text parsed as JSON; none when the key is absent, and for JSON null (logged).
    // Text that is not JSON throws engine::Error with the parser's message.
    static std::optional<ConfigJson> Get(const std::string& key);
    // The present local moment, as the decimal count of 100-ns ticks since 0001-01-01.
    static void SaveNowTickByKey(const std::string& key);
    // True when nothing is stored, or once the midnight that ends the stored moment's day has
    // passed; a stored value that is no moment counts as the same day.
    static bool ChecIsNewDayByKey(const std::string& key);
};

// Once-a-day flags: today's local date ("yyyy-MM-dd") under a key.
class DailyFlag {
  public:
    // Whether the flag under the key was set today: the whole date is compared, so a flag set on
    // the same day of another year is not set.
    static bool HasFlag(const std::string& key);
    static void SetFlag(const std::string& key);
    // Whole seconds from now to the next local midnight.
    static uint64_t ZeroClickRemained();
    // A date-time scripts may read and replace (1970-01-01 00:00:00 at start).
    static int64_t BeginTimeTicks();
    static void SetBeginTimeTicks(int64_t ticks);
    static void ResetClassState();
};
