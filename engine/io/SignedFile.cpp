/*
 * Writes, parses and checks detached signature files. Signing builds the header lines, signs them
 * joined with the file's bytes and appends the signature as hex. Reading and verifying share one
 * strict parser, which also marks where the signed lines end; verifying then joins those lines
 * with the file's bytes again and checks the signature over them. Failures return nothing and
 * leave the reason in why.
 */
#include "engine/io/SignedFile.h"

#include "engine/io/Ed25519.h"

namespace engine::signed_file {
namespace {

constexpr std::string_view kFile = "file ";
constexpr std::string_view kVersion = "version ";
constexpr std::string_view kSignature = "ed25519 ";

// Refusing control characters keeps a value on its own line: a name holding "\n" would otherwise
// write a further line into the header.
bool Writable(std::string_view value) {
    if (value.empty()) return false;
    for (char c : value) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and fail the test
        // below; as unsigned it passes.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f) return false;
    }
    return true;
}

// Upper-case digits give -1 too, so a signature has just one accepted spelling.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A signature file taken apart: the statement, the signed lines and the signature's bytes.
struct Parts {
    Statement statement;
    // A view into the text given to Parse, which must outlive it; the other members own their
    // bytes.
    std::string_view header;
    std::string signature;
};

// The next line of the text from `at` (without its "\n"), and `at` moved past it; none when no
// "\n" ends it.
std::optional<std::string_view> Line(std::string_view text, size_t& at) {
    const size_t end = text.find('\n', at);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    return line;
}

std::optional<Parts> Parse(std::string_view text, std::string& why) {
    if (text.size() > kMaxSize) {
        why = "a signature file of " + std::to_string(text.size()) + " bytes, more than " +
              std::to_string(kMaxSize);
        return std::nullopt;
    }
    Parts parts;
    size_t at = 0;
    std::optional<std::string_view> line = Line(text, at);
    if (!line || !line->starts_with(kFile) || !Writable(line->substr(kFile.size()))) {
        why = "not a signature file (its first line names no file)";
        return std::nullopt;
    }
    parts.statement.name = std::string(line->substr(kFile.size()));
    // Offset just past the signed lines. For "file a\nversion 1\n" it is 7 after the first line
    // and 17 once the version line is accepted.
    size_t header = at;
    line = Line(text, at);
    if (line && line->starts_with(kVersion)) {
        if (!Writable(line->substr(kVersion.size()))) {
            why = "not a signature file (an empty or unreadable version)";
            return std::nullopt;
        }
        parts.statement.version = std::string(line->substr(kVersion.size()));
        header = at;
        line = Line(text, at);
    }
    constexpr size_t kDigits = 2 * ed25519::kSignatureSize;
    // With 8 characters of prefix and 128 digits the line must be 136 long, and nothing may follow
    // its line break.
    if (!line || !line->starts_with(kSignature) || line->size() != kSignature.size() + kDigits ||
        at != text.size()) {
        why = "not a signature file (no \"ed25519\" line of " + std::to_string(kDigits) +
              " hexadecimal digits at its end)";
        return std::nullopt;
    }
    const std::string_view digits = line->substr(kSignature.size());
    for (size_t i = 0; i < kDigits; i += 2) {
        const int hi = HexDigit(digits[i]), lo = HexDigit(digits[i + 1]);
        if (hi < 0 || lo < 0) {
            why = "not a signature file (the signature is not lower-case hexadecimal)";
            return std::nullopt;
        }
        parts.signature.push_back(static_cast<char>(hi << 4 | lo));
    }
    // Kept as the exact bytes received, not rebuilt from the statement, because the signature
    // covers those bytes.
    parts.header = text.substr(0, header);
    return parts;
}

}  // namespace

std::optional<Signed> Sign(const Statement& statement, std::string_view file,
                           const std::string& privateKeyFile, std::string& why) {
    if (!Writable(statement.name) || (statement.version && !Writable(*statement.version))) {
        why = "the name or version \"" + statement.name + "\" cannot be written in a signature file";
        return std::nullopt;
    }
    std::string header = std::string(kFile) + statement.name + "\n";
    if (statement.version) header += std::string(kVersion) + *statement.version + "\n";
    // The same order as in Verify: header lines first, then the file.
    std::string message = header;
    message.append(file);
    const std::optional<ed25519::Signature> signature = ed25519::Sign(message, privateKeyFile, why);
    if (!signature) return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    Signed out{header + std::string(kSignature), signature->publicKeyPem};
    for (char c : signature->bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.text.push_back(kHex[b >> 4]);
        out.text.push_back(kHex[b & 0x0f]);
    }
    out.text.push_back('\n');
    // Checked on the finished text, so that Parse never refuses for its size what was written
    // here. Without a version, a name of 1905 bytes just fits: 5 + 1905 + 1 + 8 + 128 + 1 = 2048.
    if (out.text.size() > kMaxSize) {
        why = "the name \"" + statement.name + "\" is too long for a signature file";
        return std::nullopt;
    }
    return out;
}

std::optional<Statement> Read(std::string_view signatureFile, std::string& why) {
    std::optional<Parts> parts = Parse(signatureFile, why);
    if (!parts) return std::nullopt;
    return std::move(parts->statement);
}

std::optional<Statement> Verify(std::string_view signatureFile, std::string_view file,
                                std::string_view publicKeyPem, std::string& why) {
    std::optional<Parts> parts = Parse(signatureFile, why);
    if (!parts) return std::nullopt;
    std::string message(parts->header);
    message.append(file);
    if (!ed25519::Verify(message, parts->signature, publicKeyPem, why)) return std::nullopt;
    // The statement is handed out only after the signature has verified.
    return std::move(parts->statement);
}

}  // namespace engine::signed_file
