/*
 * Reads single files out of the built-in configuration archive. UnZipToBufferFromStreamingAssets()
 * loads the whole archive into memory and passes the bytes to ReadEntryFromZip(), which looks for
 * the entry by base name. A missing archive or entry gives none, while a damaged archive throws.
 */
#include "device/files/FileCryptoUtil.h"

#include <filesystem>
#include <system_error>

#include "config/json/Client.h"
#include "engine/app/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/ZipReader.h"
#include "engine/text/Format.h"

namespace {

// "a\b/c.json" gives "c.json", a name without a separator comes back whole, and "dir/" gives an
// empty text.
std::string BaseName(std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

std::string FileCryptoUtil::ArchiveName() {
    // A missing or empty configured name falls through to the default below.
    if (Client::CheckFileIsEncryptor())
        if (std::optional<std::string> name = Client::GetServerJsonName(); name && !name->empty())
            return *name;
    return "serverjson.zip";
}

std::optional<std::string> FileCryptoUtil::UnZipToBufferFromStreamingAssets(const std::string& fileName) {
    const std::string name = BaseName(fileName);
    const std::string path = engine::Application::Get().streamingAssetsPath + "/" + ArchiveName();
    std::optional<std::string> archive = engine::files::ReadBytes(path);
    if (!archive) {
        // The error code keeps exists() from throwing; the answer only picks the wording of the
        // log line.
        std::error_code ec;
        const std::string why =
            std::filesystem::exists(path, ec) ? "the file cannot be read" : "no such file";
        engine::Log::Error(engine::Format("读取配置{0}失败，路径：{1}，错误：{2}", {name, path, why}));
        return std::nullopt;
    }
    // Taken before the move below, after which the archive's size can no longer be relied on.
    const size_t size = archive->size();
    std::optional<std::string> entry = ReadEntryFromZip(std::move(*archive), name);
    engine::Log::Info(engine::Format("读取配置{0}成功，路径：{1}，配置大小：{2}", {name, path, size}));
    return entry;
}

std::optional<std::string> FileCryptoUtil::ReadEntryFromZip(std::string archive,
                                                            const std::string& fileName) {
    std::string error;
    auto zip = engine::ZipReader::OpenBytes(std::move(archive), &error);
    if (!zip) throw engine::Error("the archive cannot be read: " + error);
    for (size_t i = 0; i < zip->EntryCount(); ++i) {
        // Only the entry's side is reduced to a base name, so the name passed in must already be
        // one: "cfg/a.json" would match nothing.
        if (zip->IsFolder(i) || BaseName(zip->EntryName(i)) != fileName) continue;
        std::optional<std::string> data = zip->Read(i);
        // An entry that is unreadable, empty or of the wrong length is passed over, and a later
        // one of the same name can still serve.
        if (!data || data->empty() || data->size() != zip->EntrySize(i)) continue;
        return data;
    }
    return std::nullopt;
}

// The error-code overload turns a failed query into false instead of an exception.
bool CommonUtil::FileExists(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}
