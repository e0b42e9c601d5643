#include "resources/update/VerifyList.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "resources/update/FileListFormat.h"

void VerifyList::Load() {
    Flush();
    list_.Clear();
    pending_ = 0;
    if (auto list = FileListFormat::Load(path_)) list_ = std::move(*list);
}

void VerifyList::Clear() {
    list_.Clear();
    pending_ = 0;
}

bool VerifyList::Seed(std::string_view listText, bool force) {
    if (listText.empty()) return false;
    if (!force && engine::files::Exists(path_)) return false;
    if (!engine::files::WriteAtomic(path_, listText)) return false;
    bytesWritten_ += listText.size();
    ++writes_;
    return true;
}

bool VerifyList::Record(std::string_view name, int64_t size, std::string md5, std::string assetsMD5) {
    AssetBundleMD5& record = list_.GetOrAdd(name);
    record.size = size;
    record.MD5 = std::move(md5);
    record.assetsMD5 = std::move(assetsMD5);
    ++pending_;
    if (pending_ * kFlushShare < list_.Size()) return true;
    return Flush();
}

bool VerifyList::Flush() {
    if (pending_ == 0) return true;
    const std::string text = FileListFormat::WriteIndented(list_);
    if (!engine::files::WriteAtomic(path_, text)) {
        engine::Log::Error("[ResourceUpdate]the verify list cannot be written: " + path_);
        return false;
    }
    bytesWritten_ += text.size();
    ++writes_;
    pending_ = 0;
    return true;
}
