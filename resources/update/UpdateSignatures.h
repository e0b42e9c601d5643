#pragma once
#include <optional>
#include <string>
#include <string_view>

// The package's key over what the update downloads. The packer signs the file list and every
// launcher file with one key and ships its public half in the package's platform folder; each
// signed file has a signature file beside it on the server (its name and ".sig") that names it by
// its path below the server folder ("Android/FileList.json", "launcher/g1/server_list.json") and,
// for the file list, names the client version it belongs to (engine/io/SignedFile.h). A package
// without the key takes what it downloads unsigned, with a warning.
struct UpdateSignatures {
    static constexpr std::string_view kSuffix = ".sig";
    // Launcher files are named by their path below the configuration server's folder, "launcher/".
    static constexpr std::string_view kLauncherFolder = "launcher/";

    // The package's public key in its platform folder (builtInPlatformFolder ends without "/");
    // none when the package has none.
    static std::optional<std::string> PackageKey(const std::string& builtInPlatformFolder);

    // Why a downloaded file may not be used; "" when its signature file verifies with the key over
    // it and names it as `name`. signedVersion receives the version the signature names (none when
    // it names none).
    static std::string Refusal(std::string_view name, std::string_view file, std::string_view signatureFile,
                               std::string_view key, std::optional<std::string>* signedVersion = nullptr);

    // The version a stored signature file names, unchecked (it was checked when it was stored);
    // none when the file is missing or names none.
    static std::optional<std::string> StoredVersion(const std::string& signaturePath);
};
