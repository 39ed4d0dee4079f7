// Interoperability: the HTTP client against a real nginx on a loopback port, with gzip and
// chunked replies. nginx runs in the foreground as a child of the test with its own prefix,
// configuration, pid file and logs in a temporary folder, and is stopped at the end.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/http/http_client.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const char* const kNginx = "/usr/sbin/nginx";

class NginxTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::access(kNginx, X_OK) != 0) GTEST_SKIP() << "nginx is not installed";
        std::string pattern = (fs::temp_directory_path() / "nginx-test-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        fs::create_directories(dir_ / "www/sub");
        fs::create_directories(dir_ / "logs");
        big_.resize(3000000);
        for (size_t i = 0; i < big_.size(); ++i)
            big_[i] = static_cast<char>('A' + (i * 31 + i / 97) % 26);
        std::ofstream(dir_ / "www/big.txt", std::ios::binary) << big_;
        std::ofstream(dir_ / "www/sub/small.json", std::ios::binary) << "{\"ok\":true}";

        // A free loopback port: bound once here to learn its number, then left to nginx.
        {
            int probe = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
            socklen_t len = sizeof a;
            ::getsockname(probe, reinterpret_cast<sockaddr*>(&a), &len);
            port_ = ntohs(a.sin_port);
            ::close(probe);
        }

        std::string d = dir_.string();
        std::ofstream conf(dir_ / "nginx.conf");
        conf << "daemon off;\nmaster_process off;\npid " << d << "/nginx.pid;\nerror_log " << d
             << "/logs/error.log warn;\nevents { worker_connections 64; }\nhttp {\n  access_log "
                "off;\n"
             << "  client_body_temp_path " << d << "/body;\n  proxy_temp_path " << d << "/proxy;\n"
             << "  fastcgi_temp_path " << d << "/fastcgi;\n  uwsgi_temp_path " << d << "/uwsgi;\n"
             << "  scgi_temp_path " << d << "/scgi;\n  default_type text/plain;\n"
             << "  gzip on;\n  gzip_min_length 0;\n  gzip_types text/plain application/json;\n"
             << "  server {\n    listen 127.0.0.1:" << port_ << ";\n    root " << d << "/www;\n"
             << "    location = /moved { return 302 /sub/small.json; }\n"
             << "    location = /relative { absolute_redirect off; return 301 /big.txt; }\n"
             << "  }\n}\n";
        conf.close();

        // nginx writes its pid file after its listening sockets are open: that file appearing
        // is the sign that it is ready.
        int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ASSERT_GE(watch, 0);
        ::inotify_add_watch(watch, d.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE);
        std::string conf_path = (dir_ / "nginx.conf").string();
        std::string error_log = (dir_ / "logs/error.log").string();
        std::string prefix = d + "/";
        const char* argv[] = {
            kNginx, "-p", prefix.c_str(), "-c", conf_path.c_str(), "-e", error_log.c_str(),
            nullptr};
        int r = posix_spawn(&pid_, kNginx, nullptr, nullptr, const_cast<char**>(argv), environ);
        ASSERT_EQ(r, 0);
        bool ready = false;
        for (int waited = 0; waited < 100 && !ready; ++waited) {
            std::error_code ec;
            if (fs::exists(dir_ / "nginx.pid", ec) && fs::file_size(dir_ / "nginx.pid", ec) > 0) {
                ready = true;
                break;
            }
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            pollfd p{watch, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0) {
                char events[4096];
                while (::read(watch, events, sizeof events) > 0) {
                }
            }
        }
        ::close(watch);
        ASSERT_TRUE(ready) << "nginx did not start: " << ErrorLog();
    }

    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    struct Result {
        int code = 0;
        int status = 0;
        std::string body;
    };

    Result Fetch(vorn::HttpClient& client, const std::string& path) {
        Result r;
        client.m_nTimeout = 10;
        r.code = client.Get(Url(path).c_str());
        if (r.code == 1) r.code = client.ReadResponse();
        r.status = client.GetStatusCode();
        if (r.code == 1) r.code = client.ReadBody();
        int length = 0;
        const char* data = client.GetBody(&length);
        if (r.code == 1 && data != nullptr) r.body.assign(data, static_cast<size_t>(length));
        return r;
    }

    std::string ErrorLog() const {
        std::ifstream in(dir_ / "logs/error.log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path dir_;
    int port_ = 0;
    pid_t pid_ = -1;
    std::string big_;
};

}  // namespace

TEST_F(NginxTest, GzipChunkedReplyDecodes) {
    vorn::HttpClient client;
    Result r = Fetch(client, "/big.txt");
    ASSERT_EQ(r.code, 1) << ErrorLog();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(client.m_responseHead.GetContentEncoding(), vorn::kEncodingGzip);
    EXPECT_TRUE(client.m_responseHead.IsChunked());
    EXPECT_EQ(r.body.size(), big_.size());
    EXPECT_TRUE(r.body == big_);
}

TEST_F(NginxTest, PlainReplyWithLength) {
    vorn::HttpClient client;
    client.m_requestHead.m_strAcceptEncoding = "identity";
    Result r = Fetch(client, "/big.txt");
    ASSERT_EQ(r.code, 1) << ErrorLog();
    EXPECT_EQ(client.m_responseHead.GetContentLength(), static_cast<int>(big_.size()));
    EXPECT_TRUE(r.body == big_);
}

TEST_F(NginxTest, RedirectsAndMissingPages) {
    vorn::HttpClient absolute;
    Result moved = Fetch(absolute, "/moved");
    ASSERT_EQ(moved.code, 1) << ErrorLog();
    EXPECT_EQ(moved.body, "{\"ok\":true}");
    EXPECT_EQ(absolute.GetUrl(), Url("/sub/small.json"));

    // A bare path is joined to the whole URL as the client does it: /relative/big.txt.
    vorn::HttpClient relative;
    Result joined = Fetch(relative, "/relative");
    EXPECT_EQ(joined.status, 404);
    EXPECT_EQ(relative.GetUrl(), Url("/relative/big.txt"));

    vorn::HttpClient missing;
    Result notFound = Fetch(missing, "/nothing-here");
    EXPECT_EQ(notFound.code, 1);
    EXPECT_EQ(notFound.status, 404);
    EXPECT_NE(notFound.body.find("404"), std::string::npos);
}
