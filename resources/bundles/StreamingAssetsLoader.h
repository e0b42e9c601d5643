#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class AssetBundle;
class BundleOpenRequest;
}  // namespace engine

// Blocking reads of the files built into the application package: whole files as bytes, as text
// (optionally deciphered) and as bundles opened from memory after an XOR pass.
class StreamingAssetsLoader {
  public:
    // The built-in folder, without a trailing "/".
    static std::string GetBuiltInFolder();
    // The whole file; none (logged) when it cannot be read.
    static std::optional<std::string> ReadBuffer(const std::string& address);
    // The file as text; with decipher, the deciphered text of an enciphered file. None when the
    // file cannot be read or does not decipher.
    static std::optional<std::string> ReadText(const std::string& address, bool decipher);
    // Reads the file, XORs it in place and opens a bundle from those bytes; none when unreadable.
    static std::shared_ptr<engine::BundleOpenRequest> LoadBundleFromMemoryAsync(const std::string& address,
                                                                                int32_t key);
    static engine::AssetBundle* LoadBundleFromMemory(const std::string& address, int32_t key);
};

// A read-only file whose bytes are XORed with the low 8 bits of a key as they are read. The XOR is
// its own inverse: the same pass obscures and restores.
class XorFileStream {
  public:
    XorFileStream(const std::string& path, int32_t key);
    ~XorFileStream();
    XorFileStream(const XorFileStream&) = delete;
    XorFileStream& operator=(const XorFileStream&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    bool CanRead() const { return IsOpen(); }
    bool CanWrite() const { return false; }
    // Reads up to count bytes into buffer + offset and XORs the bytes delivered; their number
    // (0 at the end or on an error).
    size_t Read(char* buffer, size_t offset, size_t count);

    static void XorBytes(std::string& bytes, int32_t key);
    static void XorBytes(char* bytes, size_t size, int32_t key);

  private:
    std::FILE* file_ = nullptr;
    int32_t m_iKey;
};
