#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "device/transfer/FTPTool.h"
#include "engine/base/Log.h"
#include "support/ChildProcess.h"
#include "support/LiveServer.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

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
    ~SshServer() { process_.Kill(SIGTERM); }
    // False when no server could be started here (no OpenSSH, or a login asked for without root).
    bool Start(const TempFolder& dir, std::optional<Login> login = std::nullopt) {
        const bool root = ::geteuid() == 0;
        if (login && !root) return false;
        const std::string key = dir.Path() + "/host_key";
        if (std::system(("ssh-keygen -q -t ecdsa -N '' -f '" + key + "' >/dev/null 2>&1").c_str()) != 0)
            return false;
        const std::string printed = Output("ssh-keygen -l -E sha256 -f '" + key + ".pub'");
        const size_t at = printed.find("SHA256:");
        if (at == std::string::npos) return false;
        fingerprint_ = printed.substr(at, printed.find(' ', at) - at);
        {
            SilentHost probe;  // a free port, given back before the server binds it
            port_ = probe.Port();
        }
        const std::string config = dir.Write(
            "sshd_config", "Port " + std::to_string(port_) + "\nListenAddress 127.0.0.1\nHostKey " + key +
                               "\nPidFile none\nUsePAM no\nPasswordAuthentication yes\n"
                               "KbdInteractiveAuthentication no\nPermitRootLogin no\nStrictModes no\n"
                               "AuthorizedKeysFile none\nSubsystem sftp internal-sftp\n");
        std::string command = "exec /usr/sbin/sshd -D -e -f '" + config + "'";
        std::vector<std::string> argv = {"/bin/sh", "-c"};
        if (root) {
            ::chmod(dir.Path().c_str(), 0755);
            if (::chown(key.c_str(), 65534, 65534) != 0) return false;
            command =
                "exec /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups /usr/sbin/sshd -D -e -f '" +
                config + "'";
        }
        if (login) {
            const std::string hash = Output("openssl passwd -6 -stdin <<'EOF'\n" + login->password + "\nEOF");
            if (hash.empty()) return false;
            std::ifstream in("/etc/passwd");
            std::string users;
            for (std::string line; std::getline(in, line);)
                if (line.find(":65534:") == std::string::npos) users += line + "\n";
            users += login->user + ":" + hash.substr(0, hash.find('\n')) + ":65534:65534::" + dir.Path() +
                     ":/bin/sh\n";
            const std::string passwd = dir.Write("passwd", users);
            command = "mount --bind '" + passwd + "' /etc/passwd && " + command;
            argv = {"/usr/bin/unshare", "-m", "/bin/sh", "-c"};
        }
        argv.push_back(command);
        // Its first line says it listens.
        return process_.Spawn(argv, ChildProcess::Streams::ErrorsTo(ChildProcess::Errors::IntoOutput)) &&
               process_.WaitLine("Server listening on", 20000, nullptr, true);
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
    ChildProcess process_;
    int port_ = 0;
    std::string fingerprint_;
};

// An FTP server (Debian's pyftpdlib) on a free loopback port, serving one folder to one login,
// with explicit TLS required on the control and data connections when it is given a certificate
// for 127.0.0.1. It writes each command it receives (the verb only) to a file, so a test can tell
// whether a credential was ever offered, and ends when the test's end of its input closes.
// With faults, some names are served as a broken server would: "longer.txt" and "shorter.txt"
// with a size of 10 and 30 bytes announced whatever they hold, "huge.txt" announced at 10^12
// bytes, "endless.txt" with no size and data that never ends, "silent.txt" with a data connection
// that opens and then sends nothing, "trickle.txt" (over TLS) a byte every 50 ms.
class FtpServer {
  public:
    ~FtpServer() { process_.Kill(SIGTERM); }
    // False when no server could be started here.
    bool Start(const TempFolder& dir, bool tls, bool faults = false) {
        if (::access("/usr/bin/python3", X_OK) != 0) return false;
        root_ = dir.Path() + "/served";
        dir.Write("served/.keep", "");
        commands_ = dir.Path() + "/commands.txt";
        std::string cert;
        if (tls) {
            cert = dir.Path() + "/cert.pem";
            const std::string key = dir.Path() + "/key.pem";
            const std::string make =
                "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                key + "' -out '" + cert + "' >/dev/null 2>&1";
            if (std::system(make.c_str()) != 0) return false;
            certFile_ = cert;
        }
        const std::string script = dir.Write("ftpd.py", R"(import os, sys, threading
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.servers import FTPServer
root, commands, cert, faults = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] == "1"
if cert:
    from pyftpdlib.handlers import TLS_FTPHandler as Base, TLS_DTPHandler
    # The client starts the data connection's TLS before it sends the transfer command; this
    # server's data channel would take that for a hang-up and drop it.
    class Data(TLS_DTPHandler):
        def readable(self):
            if self._ssl_accepting and not self._initialized:
                return True
            return super().readable()
        # A trickled transfer sends a byte, then sleeps a twentieth of a second.
        def send(self, data):
            if not getattr(self.cmd_channel, "trickle", False):
                return super().send(data)
            sent = super().send(data[:1])
            if sent:
                self.del_channel()
                self._trickle = self.ioloop.call_later(0.05, self.wake, _errback=self.handle_error)
            return sent
        def wake(self):
            self.add_channel(events=self.ioloop.WRITE)
        def close(self):
            trickle = getattr(self, "_trickle", None)
            if trickle is not None and not trickle.cancelled:
                trickle.cancel()
            super().close()
    Base.dtp_handler = Data
else:
    from pyftpdlib.handlers import FTPHandler as Base
class Endless:
    def more(self):
        return b"x" * 65536
class Handler(Base):
    def pre_process_command(self, line, cmd, arg):
        with open(commands, "a") as f:
            f.write(cmd + "\n")
        return super().pre_process_command(line, cmd, arg)
    def ftp_SIZE(self, path):
        sizes = {"longer.txt": "10", "shorter.txt": "30", "huge.txt": "1000000000000", "endless.txt": None}
        name = os.path.basename(path)
        if faults and name in sizes:
            self.respond("213 " + sizes[name] if sizes[name] else "550 No size for this file.")
            return
        return super().ftp_SIZE(path)
    def ftp_RETR(self, file):
        name = os.path.basename(file)
        if faults and name == "endless.txt":
            self.push_dtp_data(Endless(), isproducer=True, cmd="RETR")
            return file
        if faults and name == "silent.txt":
            self.respond("150 About to send the file.")
            return file
        self.trickle = faults and name == "trickle.txt"
        return super().ftp_RETR(file)
if cert:
    Handler.certfile = cert
    Handler.keyfile = cert.replace("cert.pem", "key.pem")
    Handler.tls_control_required = True
    Handler.tls_data_required = True
authorizer = DummyAuthorizer()
authorizer.add_user("uploader", "s3cret-pass", root, perm="elr")
Handler.authorizer = authorizer
Handler.passive_ports = None
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
def watch():
    sys.stdin.read()
    os._exit(0)
threading.Thread(target=watch, daemon=True).start()
server.serve_forever()
)");
        // Its first line is the port it listens on.
        std::string line;
        if (!process_.Spawn({"/usr/bin/python3", script, root_, commands_, cert, faults ? "1" : "0"},
                            ChildProcess::Streams::ErrorsTo(ChildProcess::Errors::Discard, true)) ||
            !process_.WaitLine("", 20000, &line))
            return false;
        port_ = std::atoi(line.c_str());
        return port_ > 0;
    }
    int Port() const { return port_; }
    const std::string& Root() const { return root_; }
    const std::string& CertFile() const { return certFile_; }
    // The commands received so far, one verb per line.
    std::string Commands() const { return TempFolder::Read(commands_); }
    // How many times a verb was received.
    size_t Count(const std::string& verb) const {
        const std::string all = "\n" + Commands();
        size_t n = 0;
        for (size_t at = all.find("\n" + verb + "\n"); at != std::string::npos;
             at = all.find("\n" + verb + "\n", at + 1))
            ++n;
        return n;
    }

  private:
    ChildProcess process_;
    int port_ = 0;
    std::string root_;
    std::string commands_;
    std::string certFile_;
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

// The cases against real servers (OpenSSH, pyftpdlib) in a suite of their own: where a server
// cannot be started here, CTest shows this suite as skipped and the others as run.
class FTPToolLiveServerTest : public FTPToolTest {};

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

// Upload waits for its transfer, bounded by its time-out: a dead host has failed it, in the log
// and to its caller, by the time the call returns.
TEST_F(FTPToolTest, UploadHasItsOutcomeWhenItReturns) {
    SilentHost host;
    FTPTool::Configure(Settings(host.Port(), "SHA256:x"));
    Outcome o;
    FTPTool::Upload("127.0.0.1", "a.txt", "data", Into(o));
    ASSERT_TRUE(o.ok) << "the call returned before its transfer ended";
    EXPECT_FALSE(*o.ok);
    EXPECT_NE(o.message.find("the SSH handshake failed"), std::string::npos) << o.message;
    EXPECT_EQ(FTPTool::Pending(), 0u);
    EXPECT_EQ(host.Connections(), 1);
    EXPECT_TRUE(LogsHold("[FTPTool]Upload to 127.0.0.1:/srv/up/a.txt failed"));
}

// Against a real SSH server: a host key other than the trusted one fails the connection before any
// login; the trusted one lets it go on to the login (which this server refuses).
TEST_F(FTPToolLiveServerTest, AWrongHostKeyFailsTheConnection) {
    TempFolder dir;
    SshServer server;
    if (!server.Start(dir)) LIVE_SERVER_MISSING() << "no OpenSSH server could be started here";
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
TEST_F(FTPToolLiveServerTest, UploadsReplaceTheWholeRemoteFile) {
    TempFolder dir;
    SshServer server;
    if (!server.Start(dir, SshServer::Login{"uploader", "s3cret-pass"}))
        LIVE_SERVER_MISSING() << "no OpenSSH server with a login could be started here (it needs root)";
    const std::string folder = dir.Path() + "/up";
    dir.Write("up/a.txt", "0123456789");
    ::chmod(folder.c_str(), 0777);
    ::chmod((folder + "/a.txt").c_str(), 0666);
    FtpToolSettings settings = Settings(server.Port(), server.Fingerprint());
    settings.remoteRoot = folder;
    settings.uploadAsyncConnectTimeout = settings.connectTimeout = 20;
    FTPTool::Configure(settings);
    auto remote = [&](const char* name) { return TempFolder::Read(folder + "/" + name); };

    // Upload is done when it returns: its outcome is in and the file on the server, no frame later.
    Outcome sync;
    FTPTool::Upload("127.0.0.1", "a.txt", "abc", Into(sync));
    ASSERT_EQ(sync.ok, true) << sync.message;
    EXPECT_EQ(remote("a.txt"), "abc");
    EXPECT_EQ(FTPTool::Pending(), 0u);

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

// Against a real FTP server that requires TLS: the file's text comes back to the caller and its
// size into the log (never the text), with the server's certificate checked against the
// configured authority. One whose certificate is not trusted is failed in the TLS handshake,
// before any login.
TEST_F(FTPToolLiveServerTest, DownloadFetchesAFileOverTlsFromARealServer) {
    TempFolder dir;
    FtpServer server;
    if (!server.Start(dir, true)) LIVE_SERVER_MISSING() << "no FTP server could be started here";
    dir.Write("served/notes/today.txt", "line one\nline two\n");
    FtpToolSettings settings = Settings(0, "");
    settings.caFile = server.CertFile();
    settings.connectTimeout = 20;
    FTPTool::Configure(settings);
    const std::string url = "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/notes/today.txt";

    Outcome fetched;
    FTPTool::Download(url, Into(fetched));
    FramesUntil(fetched);
    ASSERT_EQ(fetched.ok, true) << fetched.message;
    EXPECT_EQ(fetched.message, "line one\nline two\n");
    EXPECT_TRUE(LogsHold("[FTPTool]Download from ftp://127.0.0.1 done: 18 bytes, 2 lines"));
    EXPECT_FALSE(LogsHold("line one"));
    EXPECT_EQ(server.Count("PASS"), 1u) << server.Commands();

    Outcome missing;
    FTPTool::Download("ftp://127.0.0.1:" + std::to_string(server.Port()) + "/notes/none.txt", Into(missing));
    FramesUntil(missing);
    EXPECT_EQ(missing.ok, false);
    EXPECT_TRUE(LogsHold("[FTPTool]Download from ftp://127.0.0.1 failed"));

    settings.caFile.clear();  // the system's authorities do not know this server's certificate
    FTPTool::Configure(settings);
    const size_t logins = server.Count("PASS");
    Outcome untrusted;
    FTPTool::Download(url, Into(untrusted));
    FramesUntil(untrusted);
    EXPECT_EQ(untrusted.ok, false);
    EXPECT_EQ(server.Count("PASS"), logins) << server.Commands();
    EXPECT_FALSE(LogsHold("s3cret-pass"));
}

// A server that offers no TLS never sees the credential: the transfer stops after the refused
// "AUTH" and the call fails.
TEST_F(FTPToolLiveServerTest, ACleartextFtpServerNeverSeesTheCredential) {
    TempFolder dir;
    FtpServer server;
    if (!server.Start(dir, false)) LIVE_SERVER_MISSING() << "no FTP server could be started here";
    dir.Write("served/a.txt", "text");
    FtpToolSettings settings = Settings(0, "");
    settings.connectTimeout = 20;
    FTPTool::Configure(settings);
    Outcome o;
    FTPTool::Download("ftp://127.0.0.1:" + std::to_string(server.Port()) + "/a.txt", Into(o));
    FramesUntil(o);
    ASSERT_TRUE(o.ok);
    EXPECT_FALSE(*o.ok);
    const std::string commands = server.Commands();
    EXPECT_NE(commands.find("AUTH"), std::string::npos) << commands;
    EXPECT_EQ(server.Count("USER"), 0u) << commands;
    EXPECT_EQ(server.Count("PASS"), 0u) << commands;
    EXPECT_FALSE(LogsHold("s3cret-pass"));
}

// Servers that break a download's bounds: each download fails with its reason, off the main
// thread, and keeps no more than the size announced or the limit. A listing without a size is
// bounded by the limit too, and a file whose bytes keep coming, but fewer than the rate floor,
// fails as stalled with its URL.
TEST_F(FTPToolLiveServerTest, ADownloadBeyondItsAnnouncedSizeOrLimitOrStalledFails) {
    TempFolder dir;
    FtpServer server;
    if (!server.Start(dir, true, true)) LIVE_SERVER_MISSING() << "no FTP server could be started here";
    for (const char* name : {"longer.txt", "shorter.txt", "huge.txt"})
        dir.Write(std::string("served/") + name, std::string(20, 'a'));
    dir.Write("served/endless.txt", "");
    dir.Write("served/silent.txt", "");
    dir.Write("served/trickle.txt", std::string(20000, 't'));  // 1,000 s at a byte every 50 ms
    for (int i = 0; i < 100; ++i)
        dir.Write("served/many/entry-" + std::to_string(i) + ".txt", "");
    const struct {
        const char* path;
        uint64_t limit;
        const char* why;
    } cases[] = {
        {"longer.txt", 1 << 20, "the file is longer than the 10 bytes its server announced"},
        {"shorter.txt", 1 << 20, "the file ended after 20 of the 30 bytes its server announced"},
        {"huge.txt", 1 << 20,
         "the file's announced 1000000000000 bytes are more than the limit of 1048576 bytes"},
        {"endless.txt", 1 << 20, "the reply is longer than the limit of 1048576 bytes"},
        {"silent.txt", 1 << 20, "Operation too slow"},
        {"many/", 1000, "the reply is longer than the limit of 1000 bytes"},
        {"trickle.txt", 1 << 20, "/trickle.txt stalled: "},
    };
    const std::string address = "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        FtpToolSettings settings = Settings(0, "");
        settings.caFile = server.CertFile();
        settings.connectTimeout = 20;
        settings.stallSeconds = 1;
        settings.rateFloor = {1000, 1000};  // a byte every 50 ms is a fiftieth of it
        settings.downloadLimitBytes = c.limit;
        FTPTool::Configure(settings);
        Outcome o;
        FTPTool::Download(address + c.path, Into(o));
        EXPECT_GT(FramesUntil(o), 1);
        ASSERT_TRUE(o.ok);
        EXPECT_FALSE(*o.ok);
        EXPECT_NE(o.message.find(c.why), std::string::npos) << o.message;
        EXPECT_EQ(FTPTool::Pending(), 0u);
    }
    EXPECT_TRUE(LogsHold("[FTPTool]Download from ftp://127.0.0.1 failed: the transfer of " + address +
                         "trickle.txt stalled: "));
    EXPECT_TRUE(LogsHold("less than 1000 bytes/s"));
}
