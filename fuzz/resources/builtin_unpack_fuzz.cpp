// fuzz-libs: resources
// fuzz-fixtures: name-nul.zip zip-claims-1gib.zip bomb-2g.zip
// Built-in unpacking ("zipinfo.txt" parts) of an outside archive, a few entries a step as the
// update does: whatever the archive names, nothing is written outside the target folder, and every
// entry is counted once.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzInput.h"
#include "engine/io/Files.h"
#include "engine/io/ZipReader.h"
#include "resources/update/BuiltInUnpack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string& scratch = fuzz::Scratch::Fresh();
    const std::string archive = scratch + "/part.zip", target = scratch + "/out";
    if (!engine::files::WriteAtomic(archive, fuzz::Text(data, size))) return 0;
    const auto zip = engine::ZipReader::OpenFile(archive);
    ZipEntriesStep step(archive, target);
    if (step.Opened() != (zip != nullptr)) __builtin_trap();
    // A step unpacks at most a block's worth of bytes; an archive that needs more steps than these
    // (a bomb) is given up half-way, as a closed client would.
    int32_t counted = 0;
    bool done = false;
    for (int steps = 0; steps < 64 && !done; ++steps)
        done = step.Step(4, &counted);
    if (done && zip && static_cast<size_t>(counted) != zip->EntryCount()) __builtin_trap();
    for (const auto& entry : std::filesystem::directory_iterator(scratch)) {
        const std::string name = entry.path().filename().string();
        if (name != "part.zip" && name != "out") __builtin_trap();
    }
    return 0;
}
