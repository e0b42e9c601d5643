// fuzz-libs: engine
// fuzz-options: -max_len=16384
// The stored preferences and the credential store read from outside bytes (the input is the
// preferences file, then after a 0x1E byte the credentials file). A file that loads saves to a
// text that loads and saves to itself again; a damaged one is set aside and the store starts empty.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzInput.h"
#include "engine/io/Files.h"
#include "engine/prefs/CredentialStore.h"
#include "engine/prefs/Prefs.h"

namespace {

// The file's text after a load, a change and a save; none when the store cannot write.
std::optional<std::string> Saved(const std::string& path) {
    engine::Prefs prefs;
    prefs.Open(path);
    prefs.SetString("fuzz.mark", "a \"mark\"");
    if (!prefs.Save()) return std::nullopt;
    return engine::files::ReadBytes(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string& scratch = fuzz::Scratch::Fresh();
    const auto parts = fuzz::Parts(fuzz::Text(data, size), 2);
    const std::string prefsPath = scratch + "/prefs.json", secretsPath = scratch + "/credentials.json";
    if (!engine::files::WriteAtomic(prefsPath, parts[0]) ||
        !engine::files::WriteAtomic(secretsPath, parts[1]))
        return 0;
    const auto once = Saved(prefsPath);
    if (once && Saved(prefsPath) != once) __builtin_trap();

    engine::CredentialStore store;
    store.Open(secretsPath);
    if (!store.SetSecret("fuzz.mark", "secret")) return 0;
    engine::CredentialStore again;
    again.Open(secretsPath);
    if (again.GetSecret("fuzz.mark") != store.GetSecret("fuzz.mark")) __builtin_trap();
    return 0;
}
