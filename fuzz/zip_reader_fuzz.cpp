// fuzz-libs: engine
// fuzz-fixtures: zip-claims-1gib.zip name-nul.zip
// The zip reader on arbitrary bytes: opening, then every look-up and read of each entry.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/ZipReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    auto zip = engine::ZipReader::OpenBytes(std::string(reinterpret_cast<const char*>(data), size));
    if (!zip) return 0;
    const size_t entries = zip->EntryCount();
    for (size_t i = 0; i < entries && i < 64; ++i) {
        const std::string name = zip->EntryName(i);
        (void)zip->IsFolder(i);
        (void)zip->EntrySize(i);
        (void)zip->IndexOf(name);
        auto whole = zip->Read(i, 64);
        size_t handed = 0;
        bool ok = zip->ReadBlocks(i, [&](const char*, size_t n) {
            handed += n;
            return true;
        });
        // Both reads see the same data: one succeeds exactly when the other does, with the same size.
        if (ok != whole.has_value() || (ok && handed != whole->size())) __builtin_trap();
    }
    return 0;
}
