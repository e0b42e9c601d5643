/*
 * Decides whether a downloaded file may be used, by its signature file, and reads the version out
 * of a signature already on disk. Refusal takes the key as text, such as PackageKey returns, while
 * StoredVersion needs no key. Nothing is kept between calls.
 */
#include "resources/update/UpdateSignatures.h"

#include "engine/io/Files.h"
#include "engine/io/SignedFile.h"
#include "resources/update/UpdateFiles.h"

// An absent key file gives nullopt, while an unreadable one gives an empty string, so the caller
// can tell "no key" from "unusable key".
std::optional<std::string> UpdateSignatures::PackageKey(const std::string& builtInPlatformFolder) {
    const std::string path = builtInPlatformFolder + "/" + std::string(UpdateFiles::FileListKey);
    if (!engine::files::Exists(path)) return std::nullopt;
    // A key file that does not read is a key that verifies nothing: everything is refused.
    return engine::files::ReadText(path).value_or("");
}

std::string UpdateSignatures::Refusal(std::string_view name, std::string_view file,
                                      std::string_view signatureFile, std::string_view key,
                                      std::optional<std::string>* signedVersion) {
    std::string why;
    const std::optional<engine::signed_file::Statement> statement =
        engine::signed_file::Verify(signatureFile, file, key, why);
    if (!statement) return "its signature does not verify with the package's key (" + why + ")";
    // A signature can verify and still belong to another file: one naming
    // "launcher/g1/server_list.json" is refused when the name asked for is
    // "Android/FileList.json".
    if (statement->name != name)
        return "its signature is the one of " + statement->name + ", not of " + std::string(name);
    // Set only on success; after a refusal the caller's value is unchanged.
    if (signedVersion) *signedVersion = statement->version;
    return {};
}

std::optional<std::string> UpdateSignatures::StoredVersion(const std::string& signaturePath) {
    // A data folder that has not stored a signed list yet has none.
    if (!engine::files::Exists(signaturePath)) return std::nullopt;
    const std::optional<std::string> text = engine::files::ReadBytes(signaturePath);
    if (!text) return std::nullopt;
    std::string why;
    const std::optional<engine::signed_file::Statement> statement = engine::signed_file::Read(*text, why);
    // An unparsable signature and one without a version both end as nullopt.
    return statement ? statement->version : std::nullopt;
}
