// fuzz-libs: resources
// fuzz-options: -max_len=16384
// The package's bundle name map ("ABDESNameDict.json"): any bytes give a map of texts or a reason,
// never a crash; every file name it gives is then checked as a path below the read folder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "resources/bundles/LoadedBundleInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (auto map = LoadedBundleInfo::ParseNameMap(text, &why))
        for (const auto& [name, file] : *map)
            (void)engine::files::JoinInsideStrict("/pkg/assets/Android", file);
    return 0;
}
