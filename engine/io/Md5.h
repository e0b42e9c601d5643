#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// MD5 digests as 32 lower-case hexadecimal digits (file lists and content fingerprints).
std::string Md5Hex(std::string_view bytes);
// Streams the file in fixed chunks; none (logged) when it cannot be read.
std::optional<std::string> FileMd5Hex(const std::string& path);

}  // namespace engine
