#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A zip archive in memory holding the entries in the given order, deflated, each with the same
// fixed time (1980-01-01) so that the same entries always give the same bytes. Names ending in
// "/" are folder entries. None (with the reason in *error) when libzip refuses an entry.
std::optional<std::string> BuildZip(const std::vector<std::pair<std::string, std::string>>& entries,
                                    std::string* error = nullptr);

}  // namespace engine
