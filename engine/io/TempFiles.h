#pragma once
#include <string>

// The temporary files of the writes in engine/io (WriteAtomic, Copy, AtomicFileWriter).
namespace engine::files::temp_files {

// A temporary file beside the target ("." + name + ".tmp.<pid>.<n>"), created exclusively so that
// two writers never share one: its descriptor, or -1 with err set.
int Create(const std::string& path, unsigned permissions, std::string& tempPath, int& err);
// Makes a finished rename in the folder of path durable; failure here does not undo the write.
void SyncFolderOf(const std::string& path);

}  // namespace engine::files::temp_files
