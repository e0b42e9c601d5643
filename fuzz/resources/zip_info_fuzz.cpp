// fuzz-libs: resources
// "zipinfo.txt" (the count of built-in zip parts and their names) and the client version of a
// "client.json" text from outside bytes, the version then compared as the update compares it.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "config/json/VersionCompare.h"
#include "resources/update/FileListFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const auto text = fuzz::Text(data, size);
    const FileListFormat::ZipInfo info = FileListFormat::ReadZipInfo(text);
    if (info.total == 0 && !info.parts.empty()) __builtin_trap();
    if (const auto version = FileListFormat::ClientVersionOf(text)) {
        for (const char* other : {"1.0.0", "0.0.0", "9.9.9.9", "", "1..2"}) {
            for (int fields : {2, FileListFormat::VersionParts}) {
                const auto ab = VersionCompare::Compare(*version, other, fields);
                const auto ba = VersionCompare::Compare(other, *version, fields);
                if (ab && ba && *ab != -*ba) __builtin_trap();
            }
        }
    }
    return 0;
}
