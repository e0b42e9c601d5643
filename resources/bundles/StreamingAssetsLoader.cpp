/*
 * Reads built-in files whole and blocking, then hands them on as bytes, deciphered text or a
 * bundle opened from memory. The text and bundle methods start from ReadBuffer, which logs a
 * failure, so they just pass on none or null. XorFileStream applies the same XOR to a file on
 * disk, one read at a time.
 */
#include "resources/bundles/StreamingAssetsLoader.h"

#include "config/json/Client.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/base/Log.h"
#include "engine/io/ByteXor.h"
#include "shell/files/StreamingAssets.h"

std::string StreamingAssetsLoader::GetBuiltInFolder() {
    return engine::Application::Get().streamingAssetsPath;
}

std::optional<std::string> StreamingAssetsLoader::ReadBuffer(const std::string& address) {
    std::string bytes, error;
    if (StreamingAssets::Read(address, bytes, error)) return bytes;
    engine::Log::Error("[StreamingAssetsLoader] WebRequest加载文件失败：" + error + "\n" + address);
    return std::nullopt;
}

std::optional<std::string> StreamingAssetsLoader::ReadText(const std::string& address, bool decipher) {
    auto bytes = ReadBuffer(address);
    if (!bytes || !decipher) return bytes;
    return Client::DecryptorByBytes(*bytes);
}

std::shared_ptr<engine::BundleOpenRequest> StreamingAssetsLoader::LoadBundleFromMemoryAsync(
    const std::string& address, int32_t key) {
    // Reading and XOR run on the calling thread before this returns; just the open of the finished
    // bytes is asynchronous.
    auto bytes = ReadBuffer(address);
    if (!bytes) return nullptr;
    XorFileStream::XorBytes(*bytes, key);
    return engine::AssetBundle::OpenBytesAsync(std::move(*bytes), address);
}

engine::AssetBundle* StreamingAssetsLoader::LoadBundleFromMemory(const std::string& address, int32_t key) {
    auto bytes = ReadBuffer(address);
    if (!bytes) return nullptr;
    XorFileStream::XorBytes(*bytes, key);
    return engine::AssetBundle::OpenBytes(std::move(*bytes), address);
}

XorFileStream::XorFileStream(const std::string& path, int32_t key) : m_iKey(key) {
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) engine::Log::Error("[XorFileStream] cannot open " + path);
}

XorFileStream::~XorFileStream() {
    if (file_) std::fclose(file_);
}

size_t XorFileStream::Read(char* buffer, size_t offset, size_t count) {
    if (!file_ || !buffer) return 0;
    // offset is a place in the buffer, not in the file, and the buffer needs room for offset +
    // count bytes. After a short read, just the bytes that arrived are XORed.
    size_t got = std::fread(buffer + offset, 1, count, file_);
    XorBytes(buffer + offset, got, m_iKey);
    return got;
}

void XorFileStream::XorBytes(char* bytes, size_t size, int32_t key) {
    engine::XorBytes(bytes, size, key);
}

void XorFileStream::XorBytes(std::string& bytes, int32_t key) {
    XorBytes(bytes.data(), bytes.size(), key);
}
