// fuzz-libs: resources
// fuzz-options: -max_len=16384
// fuzz-fixtures: fl-negative.json fl-hugeneg.json fl-overint.json
// The file list ("FileList.json"), its MD5 file and the verify list ("FileList_verify.json") from
// outside bytes: the input is a list text, then (after a 0x1E byte) an MD5 file text. A list that
// reads must write out (in the verify file's form) to a text that reads back to the same list,
// and the verify list seeded with the text keeps it across a record, a flush and a reload.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "resources/update/FileListFormat.h"
#include "resources/update/VerifyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const auto parts = fuzz::Parts(fuzz::Text(data, size), 2);
    (void)FileListFormat::Md5Line(parts[1]);
    const auto list = FileListFormat::Parse(parts[0]);
    if (!list) return 0;
    const auto again = FileListFormat::Parse(FileListFormat::WriteIndented(*list));
    if (!again || !(*again == *list)) __builtin_trap();

    VerifyList verify(fuzz::Scratch::Fresh() + "/FileList_verify.json");
    if (!verify.Seed(parts[0], true)) return 0;
    verify.Load();
    if (!(verify.Records() == *list)) __builtin_trap();
    verify.Record("fuzz/extra.bndl", 7, "0123456789abcdef0123456789abcdef", "assets");
    if (!verify.Flush()) return 0;
    VerifyList reread(verify.Path());
    reread.Load();
    if (!(reread.Records() == verify.Records())) __builtin_trap();
    return 0;
}
