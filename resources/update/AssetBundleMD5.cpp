#include "resources/update/AssetBundleMD5.h"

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
    return records_.back();
}

void ABFileList::Set(std::string_view key, AssetBundleMD5 record) {
    auto it = index_.find(key);
    if (it != index_.end()) {
        records_[it->second] = std::move(record);
        return;
    }
    index_.emplace(std::string(key), records_.size());
    keys_.emplace_back(key);
    records_.push_back(std::move(record));
}

void ABFileList::Clear() {
    keys_.clear();
    records_.clear();
    index_.clear();
}
