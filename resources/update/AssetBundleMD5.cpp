/*
 * Implements the file-list container and the size and digest helpers around its records. Names and
 * records sit in parallel vectors that keep file order, while a hash index maps each name to its
 * position in both.
 */
#include "resources/update/AssetBundleMD5.h"

#include <algorithm>
#include <limits>

#include "engine/io/Files.h"
#include "shell/files/FileHashUtil.h"

int64_t AssetBundleMD5::GetFileSize(const std::string& path) {
    return engine::files::Size(path).value_or(0);
}

int64_t AssetBundleMD5::AddSize(int64_t total, int64_t size) {
    int64_t sum = 0;
    // Both inputs are raised to at least 0 first, so the sum can overflow only upwards.
    if (__builtin_add_overflow(std::max<int64_t>(total, 0), std::max<int64_t>(size, 0), &sum))
        return std::numeric_limits<int64_t>::max();
    return sum;
}

std::string AssetBundleMD5::GenerateSrcAssetsMD5(const std::vector<std::string>& MD5Array, int32_t index,
                                                 int32_t number) {
    std::string joined;
    const int64_t size = static_cast<int64_t>(MD5Array.size());
    // The bounds are computed in 64 bits, so index + number cannot overflow. With 5 texts, index 3
    // and number 4 join texts 3 and 4; index -1 and number 3 join texts 0 and 1.
    for (int64_t i = std::max<int64_t>(index, 0); i < int64_t(index) + number && i < size; ++i)
        joined += MD5Array[static_cast<size_t>(i)];
    return FileHashUtil::GetStringMD5(joined);
}

const AssetBundleMD5* ABFileList::Find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &records_[it->second];
}

AssetBundleMD5& ABFileList::GetOrAdd(std::string_view name) {
    auto it = index_.find(name);
    if (it != index_.end()) return records_[it->second];
    AssetBundleMD5 record;
    record.name = std::string(name);
    Set(name, std::move(record));
    // The lookup missed, so Set appended and the new record is last. The reference holds only
    // until the list grows again or is cleared.
    return records_.back();
}

void ABFileList::Set(std::string_view key, AssetBundleMD5 record) {
    auto it = index_.find(key);
    if (it != index_.end()) {
        records_[it->second] = std::move(record);
        return;
    }
    // The index takes the size before the append, which is the position the new record will have.
    index_.emplace(std::string(key), records_.size());
    keys_.emplace_back(key);
    records_.push_back(std::move(record));
}

void ABFileList::Clear() {
    keys_.clear();
    records_.clear();
    index_.clear();
}
