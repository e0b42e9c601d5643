#pragma once
#include <optional>
#include <string>
#include <string_view>

// The dotted-version comparison of the server list (over 3 fields) and the channel groups (over
// 2): both texts are split at ".", the first `fields` positions are compared as 32-bit integers
// and the first difference decides; when one version runs out of fields first, the one with fewer
// fields is the smaller. Gives -1, 0 or 1, or none (with the reason in *error) when a compared
// field is not an integer.
class VersionCompare {
  public:
    static std::optional<int> Compare(std::string_view a, std::string_view b, int fields,
                                      std::string* error = nullptr);
};
