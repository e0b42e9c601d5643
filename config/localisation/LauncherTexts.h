#pragma once
#include <optional>
#include <string>

// The built-in messages shown before the downloaded string tables are available: codes 101-110,
// 201-210 and 301-304 in the variants "cn", "tw", "en", "th" and "vi". Some carry placeholders
// ({0}, {0:0.00}) that the caller fills by composite formatting.
class LauncherTexts {
  public:
    // The text of the code in the current language variant (LanguageMgr::Variant), falling back to
    // "en" (logged) when the variant has no table; none for a code outside the table.
    static std::optional<std::string> GetText(int code);
};
