// fuzz-libs: engine
// A signature file from outside bytes and the file it signs (the input is the signature file, then
// after a 0x1E byte the file), checked with a fixed public key. Whatever verifies reads as the same
// statement, and whatever does not read never verifies.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "engine/io/SignedFile.h"

namespace {

// The public half of the key that signed the seeds.
constexpr const char* kPublicKey =
    "-----BEGIN PUBLIC KEY-----\n"
    "MCowBQYDK2VwAyEAPB53NBamRfVn98mzzaWx6iIyzAKKoMVk8hUgl/Jk9WE=\n"
    "-----END PUBLIC KEY-----\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::vector<std::string> parts = fuzz::Parts(fuzz::Text(data, size), 2);
    std::string why;
    const auto read = engine::signed_file::Read(parts[0], why);
    const auto verified = engine::signed_file::Verify(parts[0], parts[1], kPublicKey, why);
    if (verified && (!read || *read != *verified)) std::abort();
    if (read && (read->name.empty() || parts[0].size() > engine::signed_file::kMaxSize)) std::abort();
    return 0;
}
