/*
 * Compares two dotted versions field by field as numbers, not as text, so "1.10" is greater than
 * "1.9".
 */
#include "config/json/VersionCompare.h"

#include <vector>

#include "config/tables/ConfigConvert.h"
#include "engine/text/StringUtil.h"

std::optional<int> VersionCompare::Compare(std::string_view a, std::string_view b, int fields,
                                           std::string* error) {
    std::vector<std::string> left = engine::Split(a, '.');
    std::vector<std::string> right = engine::Split(b, '.');
    for (int i = 0; i < fields; ++i) {
        // Reached only when the earlier fields were equal: "1.2" against "1.2.0" runs out at i = 2
        // and gives -1.
        if (static_cast<size_t>(i) >= left.size() || static_cast<size_t>(i) >= right.size()) {
            return left.size() < right.size() ? -1 : left.size() > right.size() ? 1 : 0;
        }
        std::string why;
        std::optional<int32_t> x = ConfigConvert::ParseInt32(left[i], &why);
        // The right field is parsed only if the left one succeeded, so why holds the reason for
        // the version named below.
        std::optional<int32_t> y = x ? ConfigConvert::ParseInt32(right[i], &why) : std::nullopt;
        if (!x || !y) {
            if (error) *error = "version \"" + std::string(x ? b : a) + "\": " + why;
            return std::nullopt;
        }
        // Comparing instead of subtracting avoids overflow with values far apart.
        if (*x != *y) return *x > *y ? 1 : -1;
    }
    return 0;
}
