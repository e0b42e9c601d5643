#pragma once
// What the targets share: silent logs, inputs cut into parts, and a scratch folder for the readers
// that read files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace fuzz {

// The readers log every bad input they refuse; the targets run silent unless FUZZ_LOG is set
// (to see how far a seed gets).
inline void Quiet() {
    static const bool once = (engine::Log::SetConsoleEnabled(std::getenv("FUZZ_LOG") != nullptr), true);
    (void)once;
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at each record separator (0x1E) into exactly `count` parts: missing ones are
// empty, the last takes the rest.
inline std::vector<std::string> Parts(std::string_view input, size_t count) {
    std::vector<std::string> parts;
    while (parts.size() + 1 < count) {
        const size_t cut = input.find('\x1e');
        if (cut == std::string_view::npos) break;
        parts.emplace_back(input.substr(0, cut));
        input.remove_prefix(cut + 1);
    }
    parts.emplace_back(input);
    parts.resize(count);
    return parts;
}

// A folder of the process's own, emptied for each input and removed at exit: in memory
// (/dev/shm) where there is such a folder, since the readers flush what they write, else below the
// temporary folder.
class Scratch {
  public:
    static const std::string& Fresh() {
        static Scratch scratch;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path_, ec))
            std::filesystem::remove_all(entry.path(), ec);
        return scratch.path_;
    }

  private:
    Scratch() {
        std::error_code ec;
        const std::filesystem::path memory = "/dev/shm";
        const bool inMemory =
            std::filesystem::is_directory(memory, ec) && ::access(memory.c_str(), W_OK) == 0;
        std::string pattern =
            ((inMemory ? memory : std::filesystem::temp_directory_path()) / "clientfuzz.XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string path_;
};

}  // namespace fuzz
