#pragma once
#include <string_view>

// True when the URL's scheme is http or https (in any letter case). Addresses that come from
// downloaded configuration are fetched or opened only then, so a configured "file:" or bare path
// never reaches the local file readers or the system's opener.
bool IsHttpOrHttpsUrl(std::string_view url);
