#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A detached signature file beside a file a server serves: a few lines of text that say which
// file it is (and, for a file list, the client version it belongs to), then the Ed25519 signature
// of those lines together with the file's bytes, so that neither the file nor what is said of it
// can be changed, or the signature moved to another file, without the signature failing:
//
//   file Android/FileList.json
//   version 1.0.3
//   ed25519 <128 lower-case hexadecimal digits>
//
// Each line ends in "\n"; the "version" line is there only when the statement has a version. The
// signed bytes are every line before the "ed25519" line, each with its "\n", followed by the
// file's bytes. Names and versions hold no control characters.
namespace engine::signed_file {

// A signature file is never longer than this.
inline constexpr size_t kMaxSize = 2048;

struct Statement {
    std::string name;                    // the file's path below the server folder
    std::optional<std::string> version;  // the client version a file list belongs to

    bool operator==(const Statement&) const = default;
};

// The signature file's text for the file, signed with the private key in the file (as
// engine::ed25519::Sign reads it), and the key's public half; none, with why, when the key cannot
// sign or the statement cannot be written (an empty name, a control character).
struct Signed {
    std::string text;
    std::string publicKeyPem;
};
std::optional<Signed> Sign(const Statement& statement, std::string_view file,
                           const std::string& privateKeyFile, std::string& why);

// What a signature file says, without checking its signature (one that was checked when it was
// stored); none, with why, when it is not a signature file.
std::optional<Statement> Read(std::string_view signatureFile, std::string& why);

// What a signature file says, when its signature verifies over it and the file with the public
// key; none, with why, otherwise.
std::optional<Statement> Verify(std::string_view signatureFile, std::string_view file,
                                std::string_view publicKeyPem, std::string& why);

}  // namespace engine::signed_file
