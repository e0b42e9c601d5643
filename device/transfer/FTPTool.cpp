/*
 * Uploads text over SFTP with libssh2 and downloads over HTTPS, FTP with TLS or SFTP with libcurl,
 * using one configured credential for one configured host. A request is checked on the calling
 * thread, then becomes a Job that a worker thread fills in; the queue's input-phase hook joins
 * finished workers and calls the completions. The blocking upload runs the same transfer code on
 * the caller's thread and skips the queue. Queued work gets copies of the settings it needs, so
 * later changes do not reach a running transfer.
 */
#include "device/transfer/FTPTool.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <libssh2.h>
#include <libssh2_sftp.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/io/Files.h"
#include "engine/io/JsonText.h"
#include "engine/world/RuntimeService.h"

namespace {

// The object has no lock: the calling side reads and changes it, and workers must be given copies
// instead of this reference.
FtpToolSettings& Current() {
    static FtpToolSettings settings;
    return settings;
}

// Writes no '=' padding, which is how SHA256 host key fingerprints are written. A 32-byte hash
// gives ten full groups of four digits and a last group of two bytes giving three, so 43
// characters.
std::string Base64(const unsigned char* data, size_t size) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < size; i += 3) {
        uint32_t n = uint32_t{data[i]} << 16;
        if (i + 1 < size) n |= uint32_t{data[i + 1]} << 8;
        if (i + 2 < size) n |= data[i + 2];
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        if (i + 1 < size) out += digits[(n >> 6) & 63];
        if (i + 2 < size) out += digits[n & 63];
    }
    return out;
}

// One transfer's shared state: the worker fills the outcome, the main thread reports it.
struct Job {
    FTPTool::Completion done;
    std::string what;  // for the log: the operation and the host, never a credential
    // Set last by the worker. The main thread may read ok, message and summary only after seeing
    // it true, which is why those need no lock.
    std::atomic<bool> finished{false};
    std::atomic<bool> cancelled{false};
    // The upload's open descriptor, or -1. It is shared so that the queue's destructor can
    // interrupt a worker blocked on the network.
    std::atomic<int> socket{-1};
    bool ok = false;
    // The reason on failure. After a successful download it carries the fetched text instead, and
    // after an upload it stays empty.
    std::string message;
    std::string summary;  // appended to the log line of a success
    std::thread worker;
};

// The log's line of the outcome, then the caller's completion.
void ReportOutcome(Job& job) {
    if (job.ok)
        engine::Log::Info("[FTPTool]" + job.what + " done" + job.summary);
    else
        engine::Log::Exception("[FTPTool]" + job.what + " failed: " + job.message);
    if (job.done) job.done(job.ok, job.message);
}

// The transfers of one runtime: their workers, and the input-phase hook that reports the finished
// ones. At the runtime's end the workers still running are cut off (their sockets shut down).
class TransferQueue {
  public:
    explicit TransferQueue(engine::Runtime&) {}
    ~TransferQueue() {
        // All jobs are cancelled and their sockets shut down before the first join, so the waits
        // overlap instead of adding up. Downloads have no socket here and notice the flag in their
        // progress callback. Completions of these jobs are not called.
        for (auto& job : jobs_) {
            job->cancelled = true;
            if (int fd = job->socket.load(); fd >= 0) ::shutdown(fd, SHUT_RDWR);
        }
        for (auto& job : jobs_)
            if (job->worker.joinable()) job->worker.join();
    }
    void Install(engine::Runtime& runtime, const std::shared_ptr<TransferQueue>& self) {
        // The hook owns a share of the queue, so the queue cannot go away while the hook can still
        // be called.
        runtime.AddPhaseHook(engine::FramePhase::Input, [self] { self->Report(); });
    }
    static TransferQueue& Get() { return engine::RuntimeService<TransferQueue>::Current(); }
    static TransferQueue* Find() { return engine::RuntimeService<TransferQueue>::Find(); }

    void Start(std::shared_ptr<Job> job, std::function<void(Job&)> work) {
        // The worker uses a bare pointer; the job stays alive because jobs_, and then the list in
        // Report, holds it until the thread is joined.
        Job* raw = job.get();
        jobs_.push_back(job);
        raw->worker = std::thread([raw, work = std::move(work)] {
            work(*raw);
            raw->finished = true;
        });
    }
    size_t Pending() const { return jobs_.size(); }

    void Report() {
        // Finished jobs leave jobs_ before any completion runs. A completion may start another
        // transfer, which would otherwise change the vector while it is being walked, and Pending
        // no longer counts the finished ones.
        std::vector<std::shared_ptr<Job>> done;
        std::erase_if(jobs_, [&](const std::shared_ptr<Job>& job) {
            if (!job->finished) return false;
            done.push_back(job);
            return true;
        });
        for (auto& job : done) {
            // Waits hardly at all, since setting finished was the thread's last act. The join is
            // still needed: destroying a joinable std::thread ends the program.
            job->worker.join();
            ReportOutcome(*job);
        }
    }

  private:
    std::vector<std::shared_ptr<Job>> jobs_;
};

// Refusals are reported at once on the caller's thread, so a completion can run before the call
// that was given it returns.
void Fail(const std::string& what, const std::string& why, const FTPTool::Completion& done) {
    engine::Log::Exception("[FTPTool]" + what + " refused: " + why);
    if (done) done(false, why);
}

// A TCP connection within the time-out; -1 with the reason otherwise.
int ConnectTcp(const std::string& host, int port, double timeout, std::atomic<int>& slot, std::string& why) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (int rc = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); rc != 0) {
        why = std::string("cannot resolve the host: ") + gai_strerror(rc);
        return -1;
    }
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(found, freeaddrinfo);
    int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        why = std::string("no socket: ") + std::strerror(errno);
        return -1;
    }
    // Published before connecting, so a shutdown can reach a connection still being made. From
    // here on the caller must close whatever the slot holds, on the failure returns too.
    slot = fd;
    const int flags = fcntl(fd, F_GETFL, 0);
    // Non-blocking only while connecting, because a blocking connect would follow the system's own
    // time limit instead of the given one.
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int rc = ::connect(fd, found->ai_addr, found->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        // poll takes milliseconds, so 2.5 s becomes 2500. A result of 0 means that the time ran
        // out.
        rc = ::poll(&p, 1, static_cast<int>(timeout * 1000));
        if (rc == 0) {
            why = "the connection timed out";
            return -1;
        }
        int error = 0;
        socklen_t length = sizeof error;
        // A writable socket only says that the attempt has ended; SO_ERROR tells whether it
        // succeeded. The error is copied to errno for the message below.
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
        rc = error == 0 && rc > 0 ? 0 : -1;
        if (error) errno = error;
    }
    if (rc != 0) {
        why = std::string("cannot connect: ") + std::strerror(errno);
        return -1;
    }
    // Back to blocking mode, which the libssh2 calls that follow are set up for.
    fcntl(fd, F_SETFL, flags);
    return fd;
}

struct Credential {
    std::string user;
    std::string password;
};

std::string SessionError(LIBSSH2_SESSION* session, const char* step) {
    char* text = nullptr;
    int length = 0;
    // With a last argument of 0 the text still belongs to the session, so it is copied into a
    // string before the session is freed.
    libssh2_session_last_error(session, &text, &length, 0);
    return std::string(step) + ": " +
           (text ? std::string(text, static_cast<size_t>(length)) : "unknown error");
}

// Connects, checks the host key, logs in and writes the whole file; the outcome goes into the job.
void SftpUpload(Job& job, const std::string& host, int port, const std::string& trustedKey,
                const Credential& who, const std::string& remote, const std::string& data, double timeout) {
    static std::once_flag init;
    // The library's global set-up must not run in two threads at once, and several uploads may
    // start together.
    std::call_once(init, [] { libssh2_init(0); });
    std::string why;
    const int fd = ConnectTcp(host, port, timeout, job.socket, why);
    // Declared before the session, so it is destroyed after it: the disconnect message still has
    // an open socket to go through. The exchange leaves -1 behind, so the descriptor is closed
    // once and later readers of the slot see none. It also closes the socket of a failed
    // connection.
    struct Closer {
        std::atomic<int>& slot;
        ~Closer() {
            if (int fd = slot.exchange(-1); fd >= 0) ::close(fd);
        }
    } closer{job.socket};
    if (fd < 0) {
        job.message = why;
        return;
    }
    LIBSSH2_SESSION* session = libssh2_session_init();
    if (!session) {
        job.message = "no SSH session";
        return;
    }
    std::unique_ptr<LIBSSH2_SESSION, void (*)(LIBSSH2_SESSION*)> own(session, [](LIBSSH2_SESSION* s) {
        libssh2_session_disconnect(s, "done");
        libssh2_session_free(s);
    });
    libssh2_session_set_blocking(session, 1);
    // Limits each blocking libssh2 call, not the upload as a whole; a long file may take longer
    // than this value.
    libssh2_session_set_timeout(session, static_cast<long>(timeout * 1000));
    if (libssh2_session_handshake(session, fd) != 0) {
        job.message = SessionError(session, "the SSH handshake failed");
        return;
    }
    // Checked before the login, so the password is not sent to a server with another key. The
    // result is 32 raw bytes, encoded here to compare with the configured text "SHA256:...". The
    // message shows the key that was seen.
    const char* hash = libssh2_hostkey_hash(session, LIBSSH2_HOSTKEY_HASH_SHA256);
    const std::string seen = hash ? "SHA256:" + Base64(reinterpret_cast<const unsigned char*>(hash), 32) : "";
    if (seen.empty() || seen != trustedKey) {
        job.message = "the host key of " + host + " is not the trusted one (" + seen + ")";
        return;
    }
    if (libssh2_userauth_password(session, who.user.c_str(), who.password.c_str()) != 0) {
        job.message = SessionError(session, "the login was refused");
        return;
    }
    LIBSSH2_SFTP* sftp = libssh2_sftp_init(session);
    if (!sftp) {
        job.message = SessionError(session, "no SFTP channel");
        return;
    }
    // Declared after the session's owner, so the SFTP channel is shut down before the session
    // under it is freed.
    std::unique_ptr<LIBSSH2_SFTP, int (*)(LIBSSH2_SFTP*)> ownSftp(sftp, libssh2_sftp_shutdown);
    LIBSSH2_SFTP_HANDLE* file = libssh2_sftp_open(
        sftp, remote.c_str(), LIBSSH2_FXF_WRITE | LIBSSH2_FXF_CREAT | LIBSSH2_FXF_TRUNC, 0644);
    if (!file) {
        job.message = SessionError(session, "the remote file cannot be opened");
        return;
    }
    size_t written = 0;
    // One call may take only part of the data, so the loop goes on from the count written so far.
    // Cancelling leaves written short, which is reported below as a cut-off upload.
    while (written < data.size() && !job.cancelled) {
        const ssize_t n = libssh2_sftp_write(file, data.data() + written, data.size() - written);
        if (n < 0) break;
        written += static_cast<size_t>(n);
    }
    // The close is part of the result: a server may report a failed write only here. The handle is
    // closed before the checks, so both failure paths have released it.
    const bool closed = libssh2_sftp_close(file) == 0;
    if (written < data.size()) {
        job.message = SessionError(session, "the upload was cut off");
        return;
    }
    if (!closed) {
        job.message = SessionError(session, "the remote file could not be closed");
        return;
    }
    job.ok = true;
}

// What a download's progress calls watch: the runtime's end, and the rate floor from the first
// byte on (libcurl calls at least about once a second, also while nothing arrives).
struct Watch {
    Job* job = nullptr;
    std::string url;
    std::string* fault = nullptr;
    engine::RateFloorWatch floor;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

int OnProgress(void* data, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    Watch& w = *static_cast<Watch*>(data);
    // A non-zero return makes libcurl give up. No fault is set for a cancelled job, so the message
    // is then libcurl's own.
    if (w.job->cancelled) return 1;
    const auto elapsed = std::chrono::steady_clock::now() - w.start;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    // The count is signed in libcurl; a negative one is taken as 0 instead of turning into a huge
    // unsigned number.
    const auto bytes = static_cast<uint64_t>(std::max<curl_off_t>(received, 0));
    if (w.floor.Keeps(static_cast<uint64_t>(ms), bytes)) return 0;
    *w.fault = "the transfer of " + w.url + " stalled: " + w.floor.Why();
    return 1;
}

// A download's reply while it arrives: kept up to the size its server announced, or up to the
// limit where none was announced. A fault ends the transfer (the callbacks return 0).
struct Reply {
    CURL* curl = nullptr;
    bool ftp = false;
    uint64_t limit = 0;
    std::optional<uint64_t> announced;
    std::string body;
    std::string fault;

    // The size the server gave: over FTP its answer to SIZE or the transfer's opening line
    // ("150 ... (N bytes)"), otherwise the one the transfer announced.
    std::optional<uint64_t> Announced() {
        // Once known, the size is kept. For FTP it comes from ReplyLine alone, so none may be
        // known yet or at all.
        if (ftp || announced) return announced;
        // libcurl gives -1 for an unknown length, so a size of 0 still counts as announced.
        curl_off_t length = -1;
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
            announced = static_cast<uint64_t>(length);
        return announced;
    }
    bool CheckAnnounced() {
        const std::optional<uint64_t> size = Announced();
        if (size && *size > limit)
            fault = "the file's announced " + std::to_string(*size) + " bytes are more than the limit of " +
                    std::to_string(limit) + " bytes";
        // Stays false after an earlier fault as well, so every later callback also refuses.
        return fault.empty();
    }
};

std::optional<uint64_t> Number(std::string_view text) {
    uint64_t n = 0;
    // Stops at the first character that is not a digit: "1024 bytes)" gives 1024. Text without
    // leading digits, or a number beyond 64 bits, gives no value.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return n;
}

size_t ReplyLine(char* data, size_t size, size_t count, void* out) {
    Reply& reply = *static_cast<Reply*>(out);
    const std::string_view line(data, size * count);
    if (reply.ftp) {
        // 213 is the answer to SIZE, as in "213 1024", and replaces an earlier value. The opening
        // line is only used when there was no such answer.
        if (line.starts_with("213 ")) {
            reply.announced = Number(line.substr(4));
        } else if (!reply.announced && (line.starts_with("150 ") || line.starts_with("125 "))) {
            // Searches from the last '(' because the file name in the line may contain brackets
            // too. In "150 Opening a(1).txt (1024 bytes)" it finds 1024.
            const size_t open = line.rfind('('), close = line.find(" bytes)", open == line.npos ? 0 : open);
            if (open != line.npos && close != line.npos) reply.announced = Number(line.substr(open + 1));
        }
    }
    // libcurl goes on only if the full byte count comes back; anything else ends the transfer.
    return reply.CheckAnnounced() ? size * count : 0;
}

size_t Collect(char* data, size_t size, size_t count, void* out) {
    Reply& reply = *static_cast<Reply*>(out);
    const size_t n = size * count;
    if (!reply.CheckAnnounced()) return 0;
    const std::optional<uint64_t> announced = reply.Announced();
    const uint64_t cap = announced.value_or(reply.limit);
    // Checked before appending, so the body does not grow past the cap. With 1000 bytes announced
    // and 900 held, a chunk of 200 is refused whole.
    if (reply.body.size() + n > cap) {
        reply.fault =
            announced
                ? "the file is longer than the " + std::to_string(*announced) + " bytes its server announced"
                : "the reply is longer than the limit of " + std::to_string(reply.limit) + " bytes";
        return 0;
    }
    reply.body.append(data, n);
    return n;
}

// The last segment of the URL's path, decoded: the file name an FTP server is asked the size of
// (none for a listing, or for a name no command line can carry).
std::string FileNameOf(const std::string& url) {
    CURLU* parsed = curl_url();
    std::unique_ptr<CURLU, void (*)(CURLU*)> own(parsed, curl_url_cleanup);
    char* path = nullptr;
    // Decoding matters because the server knows the file by its real name: "/a/b%20c.txt" must be
    // asked for as "b c.txt".
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed, CURLUPART_PATH, &path, CURLU_URLDECODE) != CURLUE_OK)
        return {};
    std::string name(path);
    curl_free(path);
    // A path ending in '/' leaves an empty name, and Fetch then sends no SIZE command.
    name = name.substr(name.rfind('/') + 1);
    // A line break would end the command and start another one. The explicit length of 3 keeps the
    // zero character in the search set.
    if (name.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return {};
    return name;
}

// "N bytes, M lines" of a fetched text.
std::string SizeOf(const std::string& text) {
    size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    // A last line without a line break counts too: "a\nb" is 3 bytes, 2 lines, while "a\n" is 1
    // line and an empty text 0.
    if (!text.empty() && text.back() != '\n') ++lines;
    return std::to_string(text.size()) + " bytes, " + std::to_string(lines) +
           (lines == 1 ? " line" : " lines");
}

// The URL's scheme and host; false for a URL that does not parse or carries user information.
bool ParseUrl(const std::string& url, std::string& scheme, std::string& host, std::string& why) {
    CURLU* parsed = curl_url();
    std::unique_ptr<CURLU, void (*)(CURLU*)> own(parsed, curl_url_cleanup);
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        why = "the URL does not parse";
        return false;
    }
    char* part = nullptr;
    // Success here means that a user name is present. The configured credential is the one to be
    // used, so such a URL is refused.
    if (curl_url_get(parsed, CURLUPART_USER, &part, 0) == CURLUE_OK) {
        curl_free(part);
        why = "the URL carries user information";
        return false;
    }
    if (curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) != CURLUE_OK) return false;
    scheme = part;
    curl_free(part);
    if (curl_url_get(parsed, CURLUPART_HOST, &part, 0) != CURLUE_OK) {
        why = "the URL names no host";
        return false;
    }
    host = part;
    curl_free(part);
    return true;
}

void Fetch(Job& job, const std::string& url, const std::string& scheme, const Credential& who,
           const FtpToolSettings& settings) {
    // Runs on the worker thread. Callbacks put their reason into reply.fault, and the checks after
    // the transfer run from the most specific reason to the most general.
    CURL* curl = curl_easy_init();
    if (!curl) {
        job.message = "no transfer handle";
        return;
    }
    std::unique_ptr<CURL, void (*)(CURL*)> own(curl, curl_easy_cleanup);
    Reply reply;
    reply.curl = curl;
    reply.ftp = scheme == "ftp" || scheme == "ftps";
    reply.limit = settings.downloadLimitBytes;
    char error[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,ftp,ftps,sftp");
    // The host was checked before the job started; following a redirect could lead to another one
    // that was not.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_USERNAME, who.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, who.password.c_str());
    // Makes TLS a requirement for plain "ftp" URLs as well: the transfer fails if the server does
    // not offer it, instead of logging in unencrypted.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());
    if (scheme == "sftp") {
        auto key = settings.hostKeys.find(settings.host);
        // libcurl wants the bare Base64 text, so "SHA256:" is cut off. Without a colon, find gives
        // npos, npos + 1 wraps to 0 and the whole text is used.
        const std::string hash =
            key == settings.hostKeys.end() ? "" : key->second.substr(key->second.find(':') + 1);
        curl_easy_setopt(curl, CURLOPT_SSH_HOST_PUBLIC_KEY_SHA256, hash.c_str());
        curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES, static_cast<long>(CURLSSH_AUTH_PASSWORD));
    }
    // Over FTP a size the server announces is not taken as the end of the file: the whole reply is
    // read (bounded), so a file that is longer than announced is found out, not cut short. Its
    // size is asked for just before the transfer; a server that does not answer it announces none.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> sizeCommand(nullptr, curl_slist_free_all);
    if (reply.ftp) {
        curl_easy_setopt(curl, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
        if (const std::string name = FileNameOf(url); !name.empty()) {
            // The leading '*' tells libcurl to carry on when the server rejects the command. The
            // list must live until the transfer ends, as libcurl does not copy it.
            sizeCommand.reset(curl_slist_append(nullptr, ("*SIZE " + name).c_str()));
            curl_easy_setopt(curl, CURLOPT_PREQUOTE, sizeCommand.get());
        }
    }
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, ReplyLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply);
    // Ends a transfer that stays below one byte a second for stallSeconds. The rate floor in
    // OnProgress is a separate and adjustable demand.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, settings.stallSeconds);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, settings.stallSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout * 1000));
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process
    // from a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    Watch watch{&job, url, &reply.fault, engine::RateFloorWatch(settings.rateFloor)};
    // Progress calls are off by default; without this line OnProgress would not run, and neither
    // cancelling nor the rate floor would work.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &watch);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // Comes before the result code: a callback that stops the transfer gives only a general
    // libcurl error, while the fault says why.
    if (!reply.fault.empty()) {
        job.message = reply.fault;
        return;
    }
    if (rc != CURLE_OK) {
        job.message = error[0] ? error : curl_easy_strerror(rc);
        return;
    }
    // libcurl counts an HTTP error page as a successful transfer, so the status has to be checked
    // here or the page would be delivered as the file.
    if (scheme == "https" && status >= 400) {
        job.message = "the server answered " + std::to_string(status);
        return;
    }
    // Finds a file that ended early: 800 bytes received of 1000 announced is a failure. Without an
    // announced size there is nothing to compare.
    if (const std::optional<uint64_t> size = reply.Announced(); size && *size != reply.body.size()) {
        job.message = "the file ended after " + std::to_string(reply.body.size()) + " of the " +
                      std::to_string(*size) + " bytes its server announced";
        return;
    }
    job.ok = true;
    // Must come before the move on the next line, which empties the body.
    job.summary = ": " + SizeOf(reply.body);
    job.message = std::move(reply.body);
}

// Starts the upload on a worker thread, or with wait runs it on the caller's and reports it before
// returning.
void StartUpload(const std::string& operation, const std::string& host, const std::string& remotePath,
                 std::string data, double timeout, FTPTool::Completion done, bool wait) {
    const FtpToolSettings& settings = Current();
    const std::string what = operation + " to " + host;
    // All refusals happen before `done` is moved into the job, so Fail can still call it. The host
    // must match the configured one exactly.
    if (host.empty() || host != settings.host)
        return Fail(what, "the credential is only for the configured host", done);
    auto key = settings.hostKeys.find(host);
    if (key == settings.hostKeys.end() || key->second.empty())
        return Fail(what, "no trusted host key is configured for " + host, done);
    // From here on only the joined path is used, in the log as well as for the upload.
    const std::string remote = FTPTool::RemotePathInRoot(settings.remoteRoot, remotePath);
    if (remote.empty()) return Fail(what, "the remote path leaves the upload folder: " + remotePath, done);
    auto job = std::make_shared<Job>();
    job->done = std::move(done);
    job->what = what + ":" + remote;
    Credential who{settings.user, settings.password};
    if (wait) {
        // This job is not in the queue: Pending does not count it, the runtime's end does not
        // cancel it, and its completion runs before the return.
        SftpUpload(*job, host, settings.sshPort, key->second, who, remote, data, timeout);
        ReportOutcome(*job);
        return;
    }
    // The lambda owns copies of all it uses, since the arguments and the settings may be gone or
    // changed by the time the worker reads them.
    TransferQueue::Get().Start(
        job, [host, port = settings.sshPort, trusted = key->second, who, remote, data = std::move(data),
              timeout](Job& j) { SftpUpload(j, host, port, trusted, who, remote, data, timeout); });
}

}  // namespace

void FTPTool::Configure(FtpToolSettings settings) {
    Current() = std::move(settings);
}

bool FTPTool::LoadSettingsFile(const std::string& path) {
    std::optional<std::string> text = engine::files::ReadText(path);
    if (!text) {
        engine::Log::Error("[FTPTool]cannot read the settings " + path);
        return false;
    }
    try {
        const nlohmann::json j = nlohmann::json::parse(*text);
        // Filled separately and moved into place at the end, so a file that fails halfway leaves
        // the settings in use untouched. Fields not read here return to their defaults.
        FtpToolSettings s;
        // A missing key takes the given default, but a value of the wrong type throws and makes
        // the whole load fail.
        s.user = j.value("user", "");
        s.password = j.value("password", "");
        s.host = j.value("host", "");
        s.sshPort = j.value("port", 22);
        s.remoteRoot = j.value("remoteRoot", "");
        s.caFile = j.value("caFile", "");
        if (j.contains("hostKeys"))
            for (const auto& [host, key] : j.at("hostKeys").items())
                s.hostKeys[host] = key.get<std::string>();
        Current() = std::move(s);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("[FTPTool]the settings " + path + " do not read: " + e.what());
        return false;
    }
}

const FtpToolSettings& FTPTool::Settings() {
    return Current();
}

void FTPTool::SetUsrPwd(const std::string& user, const std::string& password) {
    FtpToolSettings& s = Current();
    // A new pair reaches only transfers started later; queued ones hold their own copy.
    if (s.user == user && s.password == password) return;
    s.user = user;
    s.password = password;
}

std::string FTPTool::RemotePathInRoot(const std::string& root, const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Splits at both kinds of slash and drops empty and "." parts, so "/upload/" with
    // "a//./b\\c.txt" gives "/upload/a/b/c.txt". A leading slash does not escape the root, as it
    // only makes an empty part.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        // Any ".." refuses the whole path, even where it would stay inside, as in "a/../b". A name
        // that merely contains two dots is kept.
        if (part == "..") return {};
        if (!part.empty() && part != ".") parts.push_back(part);
        start = end + 1;
    }
    // A path that names nothing, such as "" or "/", is refused too, as it would address the root
    // itself.
    if (parts.empty()) return {};
    std::string out = root;
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    for (const std::string& part : parts)
        out += "/" + part;
    return out;
}

void FTPTool::UploadAsync(const std::string& host, const std::string& remotePath, std::string data,
                          Completion done) {
    // Differs from Upload in its own connection time-out and in returning before the transfer is
    // done.
    StartUpload("UploadAsync", host, remotePath, std::move(data), Current().uploadAsyncConnectTimeout,
                std::move(done), false);
}

void FTPTool::UploadStr(const std::string& host, const std::string& remotePath, const std::string& text,
                        Completion done) {
    UploadAsync(host, remotePath, text, std::move(done));
}

void FTPTool::Upload(const std::string& host, const std::string& remotePath, std::string data,
                     Completion done) {
    // Blocks the caller for the whole transfer, so on the main thread no frame runs meanwhile.
    StartUpload("Upload", host, remotePath, std::move(data), Current().connectTimeout, std::move(done), true);
}

void FTPTool::Download(const std::string& url, Completion done) {
    const FtpToolSettings& settings = Current();
    std::string scheme, host, why;
    // The log names only the operation here, because a refused URL may contain a password.
    if (!ParseUrl(url, scheme, host, why)) return Fail("Download", why, done);
    const std::string what = "Download from " + scheme + "://" + host;
    if (scheme != "https" && scheme != "ftps" && scheme != "ftp" && scheme != "sftp")
        return Fail(what, "the credential goes only over TLS or SSH, not over " + scheme, done);
    if (host != settings.host) return Fail(what, "the credential is only for the configured host", done);
    auto job = std::make_shared<Job>();
    job->done = std::move(done);
    job->what = what;
    Credential who{settings.user, settings.password};
    // `settings` is a reference, but capturing it by value copies the object, so the worker does
    // not touch the shared one.
    TransferQueue::Get().Start(
        job, [url, scheme, who, settings](Job& j) { Fetch(j, url, scheme, who, settings); });
}

size_t FTPTool::Pending() {
    // There may be no queue for the current runtime, which counts as nothing pending.
    TransferQueue* queue = TransferQueue::Find();
    return queue ? queue->Pending() : 0;
}

void FTPTool::ResetClassState() {
    // Forgets the credential and host keys; after this, uploads are refused until settings are
    // given again.
    Current() = FtpToolSettings{};
}

namespace {
const bool kFtpToolRegistered = engine::StaticState::Register("FTPTool", [] { FTPTool::ResetClassState(); });
}  // namespace
