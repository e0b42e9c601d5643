/*
 * Turns a local URL into a file path and reads that file in one blocking call. Read goes through
 * PathOf, and both report failure the same way: an empty optional with the reason in error. Plain
 * file URLs and absolute paths are used as given, while a package URL has its entry joined below
 * the application's data path.
 */
#include "engine/web/BuiltInReader.h"

#include "engine/app/Application.h"
#include "engine/io/Files.h"

namespace engine {

namespace {
constexpr std::string_view kFile = "file://";
constexpr std::string_view kJar = "jar:file://";
}  // namespace

bool BuiltInReader::Handles(std::string_view url) {
    return url.starts_with(kFile) || url.starts_with(kJar) || url.starts_with('/');
}

std::optional<std::string> BuiltInReader::PathOf(std::string_view url, std::string& error) {
    if (url.starts_with(kFile)) return std::string(url.substr(kFile.size()));
    if (url.starts_with('/')) return std::string(url);
    if (!url.starts_with(kJar)) {
        error = "Not a built-in URL: " + std::string(url);
        return std::nullopt;
    }
    std::string_view rest = url.substr(kJar.size());
    size_t bang = rest.find("!/");
    if (bang == std::string_view::npos) {
        error = "Malformed package URL: " + std::string(url);
        return std::nullopt;
    }
    std::string_view archive = rest.substr(0, bang);
    std::string_view entry = rest.substr(bang + 2);
    const std::string& package = Application::Get().dataPath;
    // The empty case is tested on its own, because an empty archive name would otherwise equal an
    // unset data path.
    if (package.empty() || archive != package) {
        error = "Not this package: " + std::string(url);
        return std::nullopt;
    }
    auto path = files::JoinInside(package, entry);
    if (!path) {
        error = "Refused package entry: " + std::string(url);
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> BuiltInReader::Read(std::string_view url, std::string& error) {
    auto path = PathOf(url, error);
    if (!path) return std::nullopt;
    // Checked first, so that a missing file is only this request's error text and no log line.
    if (!files::Exists(*path)) {
        error = "Cannot read file " + *path + ": no such file";
        return std::nullopt;
    }
    auto bytes = files::ReadBytes(*path);
    // A file that exists can still fail to open or read, so this case has its own text.
    if (!bytes) {
        error = "Cannot read file " + *path;
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
