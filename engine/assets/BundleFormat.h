#pragma once

// File names of the packer's output that the client reads too (docs/bundle-format.md).
namespace engine::bundle_format {

// The zip part of the content's BuiltIn folder in the package's platform folder.
inline constexpr const char* kBuiltInZipPart = "builtin_0.zip";
// The launcher configuration in the package, by file name.
inline constexpr const char* kServerJsonArchive = "serverjson.zip";
// The file list's detached signature beside it on the server (a signature file of
// engine/io/SignedFile.h: its name, its client version and its Ed25519 signature), and the public
// key it verifies with in the package's platform folder (PEM).
inline constexpr const char* kFileListSignature = "FileList.json.sig";
inline constexpr const char* kFileListKey = "FileListKey.pem";

}  // namespace engine::bundle_format
