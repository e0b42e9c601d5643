/*
 * Reads, writes, lists, moves and deletes files, logging failures with the path and reporting them
 * in the return value. Whole-file writes and copies go to a temporary file beside the target and
 * are renamed over it, and the name that temp_files::Create gives is what TemporaryWriter later
 * parses to find the leftovers of dead processes. The text readers build on ReadBytes: ReadText
 * decodes its bytes and ReadLines splits that text. Join builds a path from a root and a relative
 * name, refusing names that would climb out of the root.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/io/MemoryAdvice.h"
#include "engine/io/TempFiles.h"
#include "engine/text/StringUtil.h"
#include "engine/text/Utf.h"

namespace engine::files {
namespace fs = std::filesystem;

namespace {

void Fail(std::string_view what, const std::string& path, const std::string& reason) {
    Log::Error("[Files]" + std::string(what) + " " + path + ": " + reason);
}

std::string ErrnoText(int err) {
    return std::strerror(err);
}

std::string FolderOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

constexpr std::string_view kTemporaryMark = ".tmp.";

// The writer's process id of a temporary file's name ("." + target + ".tmp.<pid>.<n>"), or none
// for any other name.
std::optional<pid_t> TemporaryWriter(std::string_view name) {
    if (!name.starts_with('.')) return std::nullopt;
    // For .save.dat.tmp.1234.7 the mark is at 9 and the rest is 1234.7, which gives process 1234.
    // The last mark is taken, so a target whose own name holds .tmp. still parses.
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark < 2) return std::nullopt;
    std::string_view rest = name.substr(mark + kTemporaryMark.size());
    const size_t dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) return std::nullopt;
    auto digits = [](std::string_view d) {
        return !d.empty() && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // At most nine digits of process id are let through, so the number fits std::stol and a 32-bit
    // pid_t.
    if (!digits(rest.substr(0, dot)) || !digits(rest.substr(dot + 1)) || dot > 9) return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dot))));
}

bool ProcessRuns(pid_t pid) {
    // Signal 0 delivers nothing and just tests that the process exists; EPERM means that it does,
    // under another user. A reused id counts as running, which at worst keeps a leftover file.
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
}

// Component-wise "inner lies strictly below outer".
bool StrictlyInside(const fs::path& outer, const fs::path& inner) {
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator of the root
        // Whole components are compared, so /database does not count as inside /data, as it would
        // by a text prefix.
        if (i == inner.end() || *o != *i) return false;
    }
    // What remains of inner must hold a real component: equal paths leave none and give false.
    for (; i != inner.end(); ++i)
        if (!i->empty()) return true;
    return false;
}

}  // namespace

namespace temp_files {

int Create(const std::string& path, unsigned permissions, std::string& tempPath, int& err) {
    // The process id and the counter keep processes and threads from choosing the same name.
    // O_EXCL catches a file left by an earlier process with the same id, and the next number is
    // then tried. The file lies in the target's folder so that the later rename stays within one
    // file system.
    static std::atomic<unsigned> counter{0};
    fs::path target(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = (target.parent_path() / ("." + target.filename().string() + std::string(kTemporaryMark) +
                                            std::to_string(::getpid()) + "." + std::to_string(counter++)))
                       .string();
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            err = errno;
            return -1;
        }
    }
    err = EEXIST;
    return -1;
}

void SyncFolderOf(const std::string& path) {
    // Flushing the folder makes a renamed entry itself durable, which flushing the file's data
    // need not do. It is a best effort: a failure is not reported.
    int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace temp_files

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<int64_t> Size(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) {
        Fail("cannot read the size of", path, ec.message());
        return std::nullopt;
    }
    return static_cast<int64_t>(size);
}

std::optional<std::string> ReadBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail("cannot open", path, ErrnoText(errno));
        return std::nullopt;
    }
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        Fail("cannot read", path, ErrnoText(errno));
        return std::nullopt;
    }
    // Opening a folder for reading succeeds on POSIX systems, so it is caught here, before the
    // first read.
    if (S_ISDIR(st.st_mode)) {
        Fail("cannot read", path, "it is a folder");
        return std::nullopt;
    }
    // A regular file is read in one sized read (a few when the system returns less); what has no
    // size (a pipe, a file of the proc file system) is read in blocks until its end. Room is left
    // behind the bytes, so that a parser that reads ahead of its input (a configuration table's)
    // reads the bytes in place.
    std::string bytes;
    size_t length = S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    // Reserved before it is resized, so that the advice about the memory comes before the zero
    // fill first touches it, and the bytes need not move while the file keeps its size.
    bytes.reserve((length > 0 ? length : 64 * 1024) + kReadRoom);
    AdviseLargePages(bytes.data(), bytes.capacity());
    bytes.resize(length > 0 ? length : 64 * 1024);
    size_t got = 0;
    while (true) {
        if (got == bytes.size()) {
            if (length > 0) {
                // The whole size is read: one more read of a byte tells whether the file grew.
                char probe;
                const ssize_t more = ::read(fd, &probe, 1);
                if (more == 0) break;
                if (more < 0) {
                    if (errno == EINTR) continue;
                    Fail("cannot read", path, ErrnoText(errno));
                    return std::nullopt;
                }
                bytes.push_back(probe);
                ++got;
                // The file has grown since fstat, so the loop goes on as for an unknown size: a
                // file of 10 bytes now has 11 in the buffer, which doubles to 22 for the next
                // read.
                length = 0;
            }
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot read", path, ErrnoText(errno));
            return std::nullopt;
        }
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    // A buffer that has doubled may be nearly full, so the room behind the bytes is made again.
    if (bytes.capacity() < got + kReadRoom) bytes.reserve(got + kReadRoom);
    return bytes;
}

std::optional<std::string> ReadText(const std::string& path) {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    return DecodeText(*bytes);
}

std::optional<std::vector<std::string>> ReadLines(const std::string& path) {
    auto text = ReadText(path);
    if (!text) return std::nullopt;
    return SplitLines(*text);
}

// Ends a line at \n, \r or \r\n. The text a\r\n\nb gives a, an empty line and b; a break at the
// very end adds no empty line, and empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

bool WriteAtomic(const std::string& path, std::string_view bytes, unsigned permissions) {
    AtomicFileWriter writer;
    return writer.Open(path, permissions) && writer.Write(bytes) && writer.Commit();
}

size_t RemoveStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return 0;
    size_t removed = 0;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        auto writer = TemporaryWriter(it->path().filename().string());
        // This process counts as running, so its own unfinished writes are left alone.
        if (!writer || ProcessRuns(*writer)) continue;
        // A separate error code, as ec controls the loop and a file that cannot be removed must
        // not end the walk.
        std::error_code gone;
        if (fs::remove(it->path(), gone)) {
            ++removed;
            Log::Info("[Files]removed the stale temporary file " + it->path().string());
        } else if (gone) {
            Fail("cannot remove the stale temporary file", it->path().string(), gone.message());
        }
    }
    return removed;
}

// Writing past the file size limit raises SIGXFSZ, which by default ends the process. Ignored, it
// lets the write fail with EFBIG, which is then logged like other write errors. The setting holds
// for the whole process.
void ReportFileSizeLimitAsError() {
    ::signal(SIGXFSZ, SIG_IGN);
}

bool CreateFolders(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (FolderExists(path)) return true;
    Fail("cannot create the folder", path, ec ? ec.message() : "a file is in the way");
    return false;
}

bool DeleteFile(const std::string& path) {
    std::error_code ec;
    // The link is looked at, not its target: a dangling link is still deleted, and a link to a
    // folder is deleted as a link instead of being refused.
    auto status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return true;
    if (fs::is_directory(status)) {
        Fail("cannot delete", path, "it is a folder");
        return false;
    }
    if (!fs::remove(path, ec) && ec) {
        Fail("cannot delete", path, ec.message());
        return false;
    }
    return true;
}

bool DeleteFilesIn(const std::string& folder) {
    if (!FolderExists(folder)) return true;
    bool ok = true;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code typeEc;
        // DeleteFile stands before ok so that it runs even after an earlier failure. Subfolders,
        // and links to folders, are left in place.
        if (!entry.is_directory(typeEc)) ok = DeleteFile(entry.path().string()) && ok;
    }
    if (ec) {
        Fail("cannot list", folder, ec.message());
        return false;
    }
    return ok;
}

bool DeleteFolderInside(const std::string& root, const std::string& folder) {
    std::error_code ec;
    // Links and .. are resolved before the comparison, so with the root /data the folder
    // /data/../etc becomes /etc and is refused. weakly_canonical accepts a folder that does not
    // exist, which then counts as deleted.
    fs::path canonicalRoot = fs::weakly_canonical(root, ec);
    fs::path canonicalFolder = ec ? fs::path() : fs::weakly_canonical(folder, ec);
    if (ec || root.empty() || folder.empty() || !StrictlyInside(canonicalRoot, canonicalFolder)) {
        Fail("refused to delete", folder, "it is not inside " + root);
        return false;
    }
    if (!fs::exists(fs::symlink_status(folder, ec))) return true;
    fs::remove_all(folder, ec);
    if (ec) {
        Fail("cannot delete", folder, ec.message());
        return false;
    }
    return true;
}

bool Copy(const std::string& from, const std::string& to, bool overwrite) {
    if (!Exists(from)) {
        Fail("cannot copy", from, "no such file");
        return false;
    }
    if (!overwrite && fs::exists(to)) {
        Fail("cannot copy to", to, "the file exists");
        return false;
    }
    // Copy into a temporary file beside the target, then rename, as every write does.
    std::string temp;
    int err = 0;
    int fd = temp_files::Create(to, 0666, temp, err);
    if (fd < 0) {
        Fail("cannot copy to", to, ErrnoText(err));
        return false;
    }
    ::close(fd);
    std::error_code ec;
    // Create has already made the empty temporary file, so the copy must be allowed to overwrite
    // it.
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temp, to, ec);
    if (ec) {
        ::unlink(temp.c_str());
        Fail("cannot copy to", to, ec.message());
        return false;
    }
    return true;
}

bool Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        Fail("cannot rename", from, ec.message() + " (to " + to + ")");
        return false;
    }
    return true;
}

std::optional<std::string> MoveAside(const std::string& path, const std::string& suffix) {
    std::error_code ec;
    std::string target = path + suffix;
    // Takes the first free name: with the suffix .bad, save.dat becomes save.dat.bad, or
    // save.dat.bad.1 if that is taken. symlink_status makes a dangling link count as taken too.
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = path + suffix + "." + std::to_string(n);
    if (!Rename(path, target)) return std::nullopt;
    return target;
}

std::optional<int64_t> LastWriteTimeMs(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        Fail("cannot read the time of", path, ErrnoText(errno));
        return std::nullopt;
    }
    // Rounds down to whole milliseconds: 12 s and 345,678,901 ns give 12345.
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000;
}

namespace {
std::vector<std::string> ListEntries(const std::string& folder, bool folders) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code typeEc;
        bool isFolder = entry.is_directory(typeEc);
        bool isFile = entry.is_regular_file(typeEc);
        if (folders ? isFolder : isFile) names.push_back(entry.path().filename().string());
    }
    if (ec) Fail("cannot list", folder, ec.message());
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

std::vector<std::string> ListFiles(const std::string& folder) {
    return ListEntries(folder, false);
}
std::vector<std::string> ListFolders(const std::string& folder) {
    return ListEntries(folder, true);
}

namespace {
bool IsDrive(std::string_view segment) {
    return segment.size() >= 2 && segment[1] == ':' && std::isalpha(static_cast<unsigned char>(segment[0]));
}

// Works on the text alone and reads nothing from the disk. Empty and . segments are dropped when
// not strict, so a//./b under /data gives /data/a/b; strict refuses both, and looks for a drive
// letter in each segment, not just at the start.
std::optional<std::string> Join(std::string_view root, std::string_view relative, bool strict) {
    auto refuse = [&](const char* why) -> std::optional<std::string> {
        // A NUL would cut the log line: it shows as "\0".
        Log::Error("[Files]refused the name \"" + ReplaceAll(relative, std::string_view("\0", 1), "\\0") +
                   "\" under " + std::string(root) + ": " + why);
        return std::nullopt;
    };
    if (relative.empty()) return refuse("empty name");
    if (relative.front() == '/') return refuse("absolute path");
    if (relative.find('\\') != std::string_view::npos) return refuse("backslash");
    if (relative.find('\0') != std::string_view::npos) return refuse("NUL byte");
    if (IsDrive(relative)) return refuse("drive letter");
    std::string joined;
    size_t start = 0;
    // With <= a name that ends in a slash yields one last empty segment, which strict must see to
    // refuse a/.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view segment = relative.substr(start, end - start);
        if (segment == "..") return refuse("\"..\" segment");
        if (strict && (segment.empty() || segment == ".")) return refuse("empty or \".\" segment");
        if (strict && IsDrive(segment)) return refuse("drive letter");
        if (!segment.empty() && segment != ".") {
            if (!joined.empty()) joined += '/';
            joined += segment;
        }
        start = end + 1;
    }
    if (joined.empty()) return refuse("empty name");
    std::string out(root);
    if (!out.empty() && out.back() != '/') out += '/';
    return out + joined;
}
}  // namespace

std::optional<std::string> JoinInside(std::string_view root, std::string_view relative) {
    return Join(root, relative, false);
}

std::optional<std::string> JoinInsideStrict(std::string_view root, std::string_view relative) {
    return Join(root, relative, true);
}

bool IsSinglePathComponent(std::string_view name) {
    // The length is given because the third separator is a NUL, at which a plain literal would
    // end.
    constexpr std::string_view kSeparators("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(kSeparators) == std::string_view::npos && !IsDrive(name);
}

}  // namespace engine::files
