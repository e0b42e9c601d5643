/*
 * Finds configuration documents as .json files below a root folder and keeps the process-wide
 * source in a shell port.
 */
#include "config/tables/ConfigSource.h"

#include "engine/io/Files.h"
#include "shell/Port.h"

std::optional<std::string> FolderConfigSource::LoadConfigBytes(const std::string& path) {
    auto full = engine::files::JoinInside(root_, path + ".json");
    // A refused path and an absent file both give none, so callers cannot tell them apart.
    if (!full || !engine::files::Exists(*full)) return std::nullopt;
    return engine::files::ReadBytes(*full);
}

IConfigSource* GetConfigSource() {
    return shell::Port<IConfigSource>::Installed() ? &shell::Port<IConfigSource>::Get() : nullptr;
}
void SetConfigSource(std::shared_ptr<IConfigSource> source) {
    shell::Port<IConfigSource>::Set(std::move(source));
}
