#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/web/RateFloor.h"

// Where the file transfer client may take its credential, and how it checks the server. A
// deployment setting: the client program reads it from "ftp.json" in the data folder (owner-only,
// like the credential store); there is no built-in credential.
struct FtpToolSettings {
    std::string user;
    std::string password;
    // The one host the credential is for (a name or an address, compared exactly).
    std::string host;
    int sshPort = 22;
    // Uploads land inside this remote folder; a remote path may not leave it.
    std::string remoteRoot;
    // The trusted host key of each SSH host, as "SHA256:" and the unpadded Base64 of the key's
    // SHA-256 (what `ssh-keygen -l -E sha256` prints).
    std::map<std::string, std::string> hostKeys;
    // A PEM file of the authorities trusted for TLS (none: the system's).
    std::string caFile;
    double uploadAsyncConnectTimeout = 4.0;
    double connectTimeout = 30.0;
    // A download keeps at most the size the server announced for the file and, where it announces
    // none (a listing, a server without a size), at most this many bytes; a longer reply, or an
    // announced size above this, fails the download.
    uint64_t downloadLimitBytes = uint64_t{16} << 20;
    // A transfer that moves less than a byte a second for this long is stopped, and so is a
    // download whose server leaves a command unanswered this long.
    long stallSeconds = 30;
    // From a download's first byte on, every window must bring the floor's bytes: a server that
    // trickles a byte now and then is stopped as stalled (the log names the URL).
    engine::RateFloor rateFloor;
};

// Puts data on the file server over SFTP and fetches a file's text for the caller. The credential
// goes only to the configured host, only over SSH (with the host key checked first) or TLS: a URL
// of another host, of clear-text HTTP, or with user information of its own is refused before any
// connection. UploadAsync, UploadStr and Download run on a worker thread, so a dead host never
// stalls a frame; their outcome comes back on the main thread, in the input phase of a later
// frame, to the completion given (and to the log). Upload waits for its transfer, so that what
// comes after it finds the file on the server. Uploads replace the whole remote file.
class FTPTool {
  public:
    // ok, and the text fetched (Download) or the failure's message.
    using Completion = std::function<void(bool ok, std::string message)>;

    static void Configure(FtpToolSettings settings);
    // Reads the settings from a JSON file ("user", "password", "host", "port", "remoteRoot",
    // "hostKeys", "caFile"); false (logged, settings unchanged) when it cannot.
    static bool LoadSettingsFile(const std::string& path);
    static const FtpToolSettings& Settings();

    // Replaces the credential when either part differs; transfers under way keep theirs.
    static void SetUsrPwd(const std::string& user, const std::string& password);
    // The remote file becomes exactly the data (created, or truncated first).
    static void UploadAsync(const std::string& host, const std::string& remotePath, std::string data,
                            Completion done = {});
    static void UploadStr(const std::string& host, const std::string& remotePath, const std::string& text,
                          Completion done = {});
    // The same with the longer connection time-out, and done when it returns: the outcome is logged
    // and given to the completion before the call returns (the transfer's time-outs bound the wait).
    static void Upload(const std::string& host, const std::string& remotePath, std::string data,
                       Completion done = {});
    // Fetches the URL (https, ftps, ftp with TLS required, sftp) with the credential; the text goes
    // to the completion and the log gets its size and number of lines, never the text itself. The
    // reply is bounded (FtpToolSettings::downloadLimitBytes) and a stalled transfer stopped
    // (stallSeconds, rateFloor); a file whose bytes differ in number from the size its server
    // announced fails.
    static void Download(const std::string& url, Completion done = {});

    // The remote path inside the root, or "" when it would leave it (a ".." segment, or nothing).
    static std::string RemotePathInRoot(const std::string& root, const std::string& path);
    // Transfers started and not yet reported.
    static size_t Pending();

    static void ResetClassState();
};
