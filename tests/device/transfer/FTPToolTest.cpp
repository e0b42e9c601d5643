#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "device/transfer/FTPTool.h"
#include "engine/base/Log.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

extern char** environ;

namespace {

// A listening loopback socket that accepts connections into its backlog and never answers: a
// host that is up but dead. Counts the connections it took.
class SilentHost {
  public:
    SilentHost() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 8);
        socklen_t length = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
    }
    ~SilentHost() {
        for (int c : accepted_)
            ::close(c);
        ::close(fd_);
    }
    int Port() const { return port_; }
    // Connections that have arrived so far.
    int Connections() {
        pollfd p{fd_, POLLIN, 0};
        while (::poll(&p, 1, 0) > 0)
            accepted_.push_back(::accept(fd_, nullptr, nullptr));
        return static_cast<int>(accepted_.size());
    }

  private:
    int fd_ = -1;
    int port_ = 0;
    std::vector<int> accepted_;
};

// OpenSSH's server on a free loopback port with a host key of its own, run unprivileged (as
// "nobody" when the test runs as root). It shows its host key and refuses every login, unless it
// is given one: then, only where the test runs as root, the server runs in a private mount
// namespace whose /etc/passwd names that user (with the password's hash) as the unprivileged user
// the server runs as, the one user a server without privileges can log in. Nothing outside its
// namespace changes.
class SshServer {
  public:
    struct Login {
        std::string user;
        std::string password;
    };
    ~SshServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (err_ >= 0) ::close(err_);
    }
    // False when no server could be started here (no OpenSSH, or a login asked for without root).
    bool Start(const TempFolder& dir, std::optional<Login> login = std::nullopt) {
        const bool root = ::geteuid() == 0;
        if (login && !root) return false;
        const std::string key = dir.Path() + "/host_key";
        if (std::system(("ssh-keygen -q -t ecdsa -N '' -f '" + key + "' >/dev/null 2>&1").c_str()) != 0) return false;
        const std::string printed = Output("ssh-keygen -l -E sha256 -f '" + key + ".pub'");
        const size_t at = printed.find("SHA256:");
        if (at == std::string::npos) return false;
        fingerprint_ = printed.substr(at, printed.find(' ', at) - at);
        {
            SilentHost probe;  // a free port, given back before the server binds it
            port_ = probe.Port();
        }
        const std::string config = dir.Write("sshd_config",
                                             "Port " + std::to_string(port_) + "\nListenAddress 127.0.0.1\nHostKey " +
                                                 key + "\nPidFile none\nUsePAM no\nPasswordAuthentication yes\n"
                                                 "KbdInteractiveAuthentication no\nPermitRootLogin no\nStrictModes no\n"
                                                 "AuthorizedKeysFile none\nSubsystem sftp internal-sftp\n");
        std::string command = "exec /usr/sbin/sshd -D -e -f '" + config + "'";
        std::vector<std::string> argv = {"/bin/sh", "-c"};
        if (root) {
            ::chmod(dir.Path().c_str(), 0755);
            if (::chown(key.c_str(), 65534, 65534) != 0) return false;
            command = "exec /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups /usr/sbin/sshd -D -e -f '" +
                      config + "'";
        }
        if (login) {
            const std::string hash = Output("openssl passwd -6 -stdin <<'EOF'\n" + login->password + "\nEOF");
            if (hash.empty()) return false;
            std::ifstream in("/etc/passwd");
            std::string users;
            for (std::string line; std::getline(in, line);)
                if (line.find(":65534:") == std::string::npos) users += line + "\n";
            users += login->user + ":" + hash.substr(0, hash.find('\n')) + ":65534:65534::" + dir.Path() + ":/bin/sh\n";
            const std::string passwd = dir.Write("passwd", users);
            command = "mount --bind '" + passwd + "' /etc/passwd && " + command;
            argv = {"/usr/bin/unshare", "-m", "/bin/sh", "-c"};
        }
        argv.push_back(command);
        std::vector<char*> raw;
        for (auto& a : argv)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        int err[2];
        if (::pipe(err) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        const int rc = posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(err[1]);
        err_ = err[0];
        if (rc != 0) {
            pid_ = -1;
            return false;
        }
        // Its first line says it listens.
        std::string seen;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (seen.find("Server listening on") == std::string::npos && std::chrono::steady_clock::now() < end) {
            pollfd p{err_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(err_, buffer, sizeof buffer);
            if (n <= 0) return false;
            seen.append(buffer, static_cast<size_t>(n));
        }
        return seen.find("Server listening on") != std::string::npos;
    }
    int Port() const { return port_; }
    const std::string& Fingerprint() const { return fingerprint_; }

  private:
    static std::string Output(const std::string& command) {
        std::string out;
        if (std::FILE* p = ::popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, p))
                out += buffer;
            ::pclose(p);
        }
        return out;
    }
    pid_t pid_ = -1;
    int err_ = -1;
    int port_ = 0;
    std::string fingerprint_;
};

struct Outcome {
    std::optional<bool> ok;
    std::string message;
};

class FTPToolTest : public ::testing::Test {
  protected:
    void SetUp() override { FTPTool::ResetClassState(); }
    void TearDown() override { FTPTool::ResetClassState(); }
    static FtpToolSettings Settings(int port, std::string hostKey) {
        FtpToolSettings s;
        s.user = "uploader";
        s.password = "s3cret-pass";
        s.host = "127.0.0.1";
        s.sshPort = port;
        s.remoteRoot = "/srv/up";
        s.hostKeys["127.0.0.1"] = std::move(hostKey);
        s.uploadAsyncConnectTimeout = 0.5;
        s.connectTimeout = 0.5;
        return s;
    }
    FTPTool::Completion Into(Outcome& o) {
        return [&o](bool ok, std::string message) {
            o.ok = ok;
            o.message = std::move(message);
        };
    }
    // Runs frames until the outcome is in; counts them.
    int FramesUntil(const Outcome& o) {
        int frames = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!o.ok && std::chrono::steady_clock::now() < end) {
            runtime.Frame();
            ++frames;
            std::this_thread::yield();
        }
        return frames;
    }
    bool LogsHold(const std::string& fragment) {
        for (const auto& e : logs.Entries())
            if (e.text.find(fragment) != std::string::npos) return true;
        return false;
    }

    testing_support::TestRuntime runtime;
    engine::LogCapture logs;
};

}  // namespace

// The credential goes only to the configured host, only over SSH or TLS, and never in a URL: each
// such call is refused before any connection, and told to its caller.
TEST_F(FTPToolTest, TheCredentialIsOfferedToNoOtherHostAndOverNoClearText) {
    SilentHost host;
    FTPTool::Configure(Settings(host.Port(), "SHA256:x"));
    const char* urls[] = {"https://127.0.0.2/file.txt", "http://127.0.0.1/file.txt",
                          "https://user:pw@127.0.0.1/file.txt", "file:///etc/passwd", "not a url"};
    for (const char* url : urls) {
        Outcome o;
        FTPTool::Download(url, Into(o));
        ASSERT_TRUE(o.ok) << url;
        EXPECT_FALSE(*o.ok) << url;
    }
    Outcome other;
    FTPTool::UploadAsync("localhost", "a.txt", "data", Into(other));
    EXPECT_EQ(other.ok, false);
    EXPECT_EQ(other.message, "the credential is only for the configured host");
    Outcome outside;
    FTPTool::UploadStr("127.0.0.1", "../etc/a.txt", "data", Into(outside));
    EXPECT_EQ(outside.ok, false);
    EXPECT_EQ(FTPTool::Pending(), 0u);
    EXPECT_EQ(host.Connections(), 0);
    EXPECT_FALSE(LogsHold("s3cret-pass"));
    EXPECT_FALSE(LogsHold("user:pw"));
}

TEST_F(FTPToolTest, RemotePathsStayInsideTheUploadFolder) {
    struct Case {
        const char* path;
        const char* remote;
    };
    for (Case c : {Case{"a.txt", "/srv/up/a.txt"}, Case{"/logs//b.txt", "/srv/up/logs/b.txt"},
                   Case{"x\\.\\y.txt", "/srv/up/x/y.txt"}, Case{"../a.txt", ""}, Case{"x/../../a", ""},
                   Case{"", ""}, Case{"./", ""}})
        EXPECT_EQ(FTPTool::RemotePathInRoot("/srv/up/", c.path), c.remote) << c.path;
}

// A host that takes the connection and never answers fails the call after the time-out, off the
// main thread: the frames go on meanwhile and the outcome comes back in one of them.
TEST_F(FTPToolTest, ADeadHostFailsItsCallWithoutStallingFrames) {
    SilentHost host;
    FTPTool::Configure(Settings(host.Port(), "SHA256:x"));
    Outcome o;
    const auto start = std::chrono::steady_clock::now();
    FTPTool::UploadAsync("127.0.0.1", "a.txt", "data", Into(o));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300)) << "the call waited";
    EXPECT_EQ(FTPTool::Pending(), 1u);
    EXPECT_FALSE(o.ok);
    const int frames = FramesUntil(o);
    ASSERT_TRUE(o.ok);
    EXPECT_FALSE(*o.ok);
    EXPECT_GT(frames, 1);
    EXPECT_NE(o.message.find("the SSH handshake failed"), std::string::npos) << o.message;
    EXPECT_EQ(FTPTool::Pending(), 0u);
    EXPECT_TRUE(LogsHold("[FTPTool]UploadAsync to 127.0.0.1:/srv/up/a.txt failed"));
    EXPECT_FALSE(LogsHold("s3cret-pass"));
}

// Against a real SSH server: a host key other than the trusted one fails the connection before any
// login; the trusted one lets it go on to the login (which this server refuses).
TEST_F(FTPToolTest, AWrongHostKeyFailsTheConnection) {
    TempFolder dir;
    SshServer server;
    if (!server.Start(dir)) GTEST_SKIP() << "no OpenSSH server could be started here";
    // Time enough for a key exchange on a loaded machine.
    auto settings = [&](std::string key) {
        FtpToolSettings s = Settings(server.Port(), std::move(key));
        s.uploadAsyncConnectTimeout = s.connectTimeout = 20;
        return s;
    };
    FTPTool::Configure(settings("SHA256:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"));
    Outcome wrong;
    FTPTool::Upload("127.0.0.1", "a.txt", "data", Into(wrong));
    FramesUntil(wrong);
    ASSERT_TRUE(wrong.ok);
    EXPECT_FALSE(*wrong.ok);
    EXPECT_NE(wrong.message.find("is not the trusted one (" + server.Fingerprint() + ")"), std::string::npos)
        << wrong.message;

    FTPTool::Configure(settings(server.Fingerprint()));
    Outcome trusted;
    FTPTool::Upload("127.0.0.1", "a.txt", "data", Into(trusted));
    FramesUntil(trusted);
    ASSERT_TRUE(trusted.ok);
    EXPECT_FALSE(*trusted.ok);
    EXPECT_NE(trusted.message.find("the login was refused"), std::string::npos) << trusted.message;
    EXPECT_FALSE(LogsHold("s3cret-pass"));
}

// Against a real SSH server with a login: every upload replaces the whole remote file (a shorter
// one leaves no old tail, an empty text an empty file), and a changed password is the one offered.
TEST_F(FTPToolTest, UploadsReplaceTheWholeRemoteFile) {
    TempFolder dir;
    SshServer server;
    if (!server.Start(dir, SshServer::Login{"uploader", "s3cret-pass"}))
        GTEST_SKIP() << "no OpenSSH server with a login could be started here (it needs root)";
    const std::string folder = dir.Path() + "/up";
    dir.Write("up/a.txt", "0123456789");
    ::chmod(folder.c_str(), 0777);
    ::chmod((folder + "/a.txt").c_str(), 0666);
    FtpToolSettings settings = Settings(server.Port(), server.Fingerprint());
    settings.remoteRoot = folder;
    settings.uploadAsyncConnectTimeout = settings.connectTimeout = 20;
    FTPTool::Configure(settings);
    auto remote = [&](const char* name) { return TempFolder::Read(folder + "/" + name); };

    Outcome sync;
    FTPTool::Upload("127.0.0.1", "a.txt", "abc", Into(sync));
    FramesUntil(sync);
    ASSERT_EQ(sync.ok, true) << sync.message;
    EXPECT_EQ(remote("a.txt"), "abc");

    dir.Write("up/a.txt", "0123456789");
    Outcome async;
    FTPTool::UploadAsync("127.0.0.1", "/a.txt", "xyz", Into(async));
    FramesUntil(async);
    ASSERT_EQ(async.ok, true) << async.message;
    EXPECT_EQ(remote("a.txt"), "xyz");

    Outcome empty;
    FTPTool::UploadStr("127.0.0.1", "b.txt", "", Into(empty));
    FramesUntil(empty);
    ASSERT_EQ(empty.ok, true) << empty.message;
    EXPECT_EQ(remote("b.txt"), "");

    FTPTool::SetUsrPwd("uploader", "other-pass");
    Outcome refused;
    FTPTool::UploadStr("127.0.0.1", "c.txt", "text", Into(refused));
    FramesUntil(refused);
    EXPECT_EQ(refused.ok, false);
    EXPECT_NE(refused.message.find("the login was refused"), std::string::npos) << refused.message;
    EXPECT_FALSE(LogsHold("s3cret-pass"));
    EXPECT_FALSE(LogsHold("other-pass"));
}
