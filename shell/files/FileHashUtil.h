#pragma once
#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// MD5 digests (RFC 1321) as 32 lower-case hexadecimal digits, the form of the resource file lists.
class FileHashUtil {
  public:
    // The digest of the file's content, streamed through the shared stream buffer in blocks of
    // 2 MiB (the whole file is never held in memory; files over one block are read ahead by a
    // thread of the call, four blocks at most); "" when no file is at the path; the digest of
    // empty input for an empty file. A read that fails, or whose length differs from the file's,
    // throws engine::Error: a partial digest is never given. Main thread only.
    static std::string GetFileMD5(const std::string& path);
    // The same, reading the file into a buffer of its own; any thread.
    static std::string GetFileBytesMD5(const std::string& path);
    static std::string GetBytesMD5(std::span<const uint8_t> bytes);
    static std::string GetBytesMD5(std::string_view bytes);
    // The bytes from the stream's position to its end, read in blocks of 4096 bytes.
    static std::string GetStreamMD5(std::istream& stream);
    // The text's UTF-8 bytes.
    static std::string GetStringMD5(const std::string& text);
    // Two lower-case hexadecimal digits per byte, in order, left-padded with "0" to 32 digits.
    static std::string ToMD5Text(std::span<const uint8_t> digest);
};

// Digests a batch of files: Execute(i) fills outputHashes[i] with GetFileBytesMD5 of inputPaths[i]
// ("" for a missing file), so the indices may run on worker threads.
struct FileHashJob {
    std::vector<std::string> inputPaths;
    std::vector<std::string> outputHashes;
    void Execute(size_t index);
};
