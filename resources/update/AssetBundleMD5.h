#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Hashing for string-keyed containers that are searched with string views.
struct TransparentStringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// One record of a file list ("FileList.json", "FileList_verify.json"): a bundle's name (its path
// relative to the platform folder), its file length, the fingerprint of its contents and the MD5 of
// the file as 32 lower-case hexadecimal digits.
struct AssetBundleMD5 {
    std::string name;
    int64_t size = 0;
    std::string assetsMD5;
    std::string MD5;

    bool operator==(const AssetBundleMD5&) const = default;

    // The file's length in bytes; 0 when no file exists at the path.
    static int64_t GetFileSize(const std::string& path);
    // total + size for totals of file lengths: a negative length counts as 0, and a total that
    // would pass the largest 64-bit value stays at it (no overflow, and a total that large still
    // asks the player and still exceeds every real download).
    static int64_t AddSize(int64_t total, int64_t size);
    // The MD5 text digest of the number texts from index on, joined with nothing between them
    // (the digest of the empty text for a number of 0 or less). The range is cut to the array.
    static std::string GenerateSrcAssetsMD5(const std::vector<std::string>& MD5Array, int32_t index,
                                            int32_t number);
};

// A file list: the records by bundle name, in the order of the file (a name read twice keeps its
// first place and its last record). Lookups are hashed, so lists of tens of thousands of bundles
// cost linear time to read and check.
class ABFileList {
  public:
    const AssetBundleMD5* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // The record of the name; a new one (with only the name set) at the end when there is none.
    AssetBundleMD5& GetOrAdd(std::string_view name);
    // Replaces the record of key, or appends it.
    void Set(std::string_view key, AssetBundleMD5 record);

    // The keys and records in order (the key is the member name of the file, the record's name
    // its "name" member; they are normally equal).
    const std::vector<std::string>& Keys() const { return keys_; }
    const std::vector<AssetBundleMD5>& Records() const { return records_; }
    size_t Size() const { return records_.size(); }
    bool Empty() const { return records_.empty(); }
    void Clear();

    bool operator==(const ABFileList& other) const {
        return keys_ == other.keys_ && records_ == other.records_;
    }

  private:
    std::vector<std::string> keys_;
    std::vector<AssetBundleMD5> records_;
    std::unordered_map<std::string, size_t, TransparentStringHash, std::equal_to<>> index_;
};
