#include "config/tables/ConfigSource.h"

#include "engine/io/Files.h"

namespace {
std::shared_ptr<IConfigSource>& Current() {
    static std::shared_ptr<IConfigSource> source;
    return source;
}
}  // namespace

std::optional<std::string> FolderConfigSource::LoadConfigBytes(const std::string& path) {
    auto full = engine::files::JoinInside(root_, path + ".json");
    if (!full || !engine::files::Exists(*full)) return std::nullopt;
    return engine::files::ReadBytes(*full);
}

IConfigSource* GetConfigSource() {
    return Current().get();
}
void SetConfigSource(std::shared_ptr<IConfigSource> source) {
    Current() = std::move(source);
}
