/*
 * Reads built-in texts from a folder and holds the process-wide source that callers borrow by
 * plain pointer.
 */
#include "config/BuiltinTextSource.h"

#include "engine/io/Files.h"

namespace {
std::shared_ptr<IBuiltinTextSource>& Current() {
    static std::shared_ptr<IBuiltinTextSource> source;
    return source;
}
}  // namespace

std::optional<std::string> FolderBuiltinTextSource::LoadText(const std::string& name) {
    auto full = engine::files::JoinInside(root_, name + ".json");
    // A name that leads outside the root gets the same answer as a missing file: none.
    if (!full || !engine::files::Exists(*full)) return std::nullopt;
    return engine::files::ReadText(*full);
}

IBuiltinTextSource* GetBuiltinTextSource() {
    return Current().get();
}
void SetBuiltinTextSource(std::shared_ptr<IBuiltinTextSource> source) {
    Current() = std::move(source);
}
