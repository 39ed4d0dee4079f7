// The mail sink and Parcelo together: a report with its pictures mailed to two recipients and
// read back part by part under the Content-IDs its page names, AUTH only with a user, refused
// AUTH and a cut DATA reported as failures, an unreachable server, line breaks refused before
// anything is sent, and the sink's command reader.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datalane/datalane.h"
#include "parcelo/parcelo.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/mail_sink.h"
#include "testing/test_paths.h"

namespace mail_sink_test {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string FromBase64(const std::string& text) {
    static const std::string table =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        const std::size_t at = table.find(c);
        if (at == std::string::npos) continue;
        value = (value << 6) | static_cast<unsigned>(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// The parts of a multipart message: each part's headers (names in lower case) and decoded body.
struct Part {
    std::map<std::string, std::string> headers;
    std::string body;
};

std::vector<Part> Parts(const std::string& message) {
    std::vector<Part> parts;
    const std::size_t at = message.find("boundary=\"");
    if (at == std::string::npos) return parts;
    const std::size_t end = message.find('"', at + 10);
    const std::string boundary = "--" + message.substr(at + 10, end - at - 10);
    std::size_t from = message.find(boundary + "\r\n");
    while (from != std::string::npos) {
        from += boundary.size() + 2;
        const std::size_t next = message.find("\r\n" + boundary, from);
        if (next == std::string::npos) break;
        const std::string text = message.substr(from, next - from);
        const std::size_t split = text.find("\r\n\r\n");
        Part part;
        std::size_t line = 0;
        while (line < split) {
            const std::size_t stop = text.find("\r\n", line);
            const std::string header = text.substr(line, std::min(stop, split) - line);
            const std::size_t colon = header.find(':');
            std::string name = header.substr(0, colon);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            part.headers[name] = header.substr(colon + 2);
            line = stop + 2;
        }
        part.body = FromBase64(text.substr(split + 4));
        parts.push_back(std::move(part));
        from = message.find(boundary + "\r\n", next + 2);
    }
    return parts;
}

class MailSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tarvex-mailsink-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "report");
        std::ofstream(dir_ / "report" / "index.html")
            << "<html><body><img src=\"sumcount.png\"><IMG SRC=\"red.png\">"
               "<img src=\"missing.png\"></body></html>";
        std::ofstream(dir_ / "report" / "sumcount.png", std::ios::binary)
            << std::string("\x89PNG\r\n\x1a\n-count-", 15);
        std::ofstream(dir_ / "report" / "red.png", std::ios::binary) << "red dot";
    }
    void TearDown() override {
        sink_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void StartSink(bool refuseAuth = false, bool cutData = false) {
        standins::MailSinkOptions options;
        options.folder = (dir_ / "mail").string();
        options.senders = {{"admin", "mail-admin"}};
        options.refuse_auth = refuseAuth;
        options.cut_data = cutData;
        sink_ = std::make_unique<standins::MailSink>(options);
        std::string error;
        ASSERT_TRUE(sink_->Start(&error)) << error;
    }
    int Send(const std::string& recipients, const char* user = "admin",
             const char* password = "mail-admin", const std::string& title = "Daily faults") {
        const std::string server = "127.0.0.1:" + std::to_string(sink_->port());
        const std::string index = (dir_ / "report" / "index.html").string();
        const std::string folder = (dir_ / "report").string() + "/";
        return SendHtmlEmail(server.c_str(), "admin@example.org", recipients.c_str(), title.c_str(),
                             user, password, index.c_str(),
                             "sumcount.png;red.png;missing.png;../secret;", folder.c_str(),
                             "Tarvex report");
    }

    fs::path dir_;
    std::unique_ptr<standins::MailSink> sink_;
};

TEST_F(MailSinkTest, AReportWithItsPicturesReachesBothRecipients) {
    StartSink();
    ASSERT_EQ(Send("ops@example.org; lead@example.org"), 1);
    const std::vector<standins::StoredMail> mails = sink_->messages();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].from, "admin@example.org");
    EXPECT_EQ(mails[0].recipients,
              (std::vector<std::string>{"ops@example.org", "lead@example.org"}));
    EXPECT_EQ(mails[0].user, "admin");
    EXPECT_EQ(fs::path(mails[0].path).filename(), "1.eml");
    const std::string message = ReadFile(mails[0].path);
    EXPECT_NE(message.find("Subject: Tarvex report Daily faults\r\n"), std::string::npos);
    const std::vector<Part> parts = Parts(message);
    ASSERT_EQ(parts.size(), 3u);  // the page and the two pictures the folder has
    const std::string& html = parts[0].body;
    EXPECT_NE(parts[0].headers.at("content-type").find("text/html"), std::string::npos);
    const std::map<std::string, std::string> files = {
        {"sumcount.png", ReadFile(dir_ / "report" / "sumcount.png")}, {"red.png", "red dot"}};
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string id = parts[i].headers.at("content-id");
        ASSERT_GE(id.size(), 2u);
        const std::string cid = id.substr(1, id.size() - 2);
        EXPECT_NE(html.find("\"cid:" + cid + "\""), std::string::npos) << cid;
        const std::string name = cid.substr(0, cid.find('@'));
        ASSERT_EQ(files.count(name), 1u) << name;
        EXPECT_EQ(parts[i].body, files.at(name)) << name;
    }
    EXPECT_NE(html.find("src=\"missing.png\""), std::string::npos);
    EXPECT_EQ(message.find("secret"), std::string::npos);
}

TEST_F(MailSinkTest, AuthenticationOnlyWithAUser) {
    StartSink();
    ASSERT_EQ(Send("ops@example.org", ""), 1);
    ASSERT_EQ(sink_->messages().size(), 1u);
    EXPECT_EQ(sink_->messages()[0].user, "");
    // A wrong password is refused and nothing is stored.
    EXPECT_EQ(Send("ops@example.org", "admin", "wrong"), 0);
    EXPECT_EQ(sink_->messages().size(), 1u);
}

TEST_F(MailSinkTest, FailuresOfTheServerAreFailures) {
    StartSink(true, false);
    EXPECT_EQ(Send("ops@example.org"), 0);
    StartSink(false, true);
    EXPECT_EQ(Send("ops@example.org"), 0);
    EXPECT_TRUE(sink_->messages().empty());
    // Nobody listening.
    const uint16_t port = sink_->port();
    sink_->Stop();
    const std::string server = "127.0.0.1:" + std::to_string(port);
    const std::string index = (dir_ / "report" / "index.html").string();
    EXPECT_EQ(SendHtmlEmail(server.c_str(), "admin@example.org", "ops@example.org", "t", "", "",
                            index.c_str(), "", "", "m"),
              0);
}

TEST_F(MailSinkTest, LineBreaksAreRefusedBeforeAnythingIsSent) {
    StartSink();
    EXPECT_EQ(Send("ops@example.org\r\nRCPT TO:<evil@example.org>"), 0);
    EXPECT_EQ(Send("ops@example.org", "admin", "mail-admin", "title\r\nBcc: evil@example.org"), 0);
    EXPECT_EQ(Send(""), 0);
    EXPECT_TRUE(sink_->messages().empty());
    EXPECT_EQ(sink_->port() != 0, true);
}

TEST_F(MailSinkTest, TheSendersOfTheSampleNotificationSettings) {
    standins::DataServerOptions options;
    options.data_dir = (dir_ / "data").string();
    std::string error;
    ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                              options.data_dir, &error))
        << error;
    standins::DataServer data(options);
    ASSERT_TRUE(data.Start(&error)) << error;
    SetServerPort(data.port());
    SetTimeout(5);
    const std::map<std::string, std::string> senders = standins::ReadMailSenders("127.0.0.1");
    ASSERT_EQ(senders.count("admin"), 1u);
    EXPECT_EQ(senders.at("admin"), "mail-admin");
    data.Stop();
    // No data server: no senders, and no wait beyond the client's time-out.
    EXPECT_TRUE(standins::ReadMailSenders("127.0.0.1").empty());
}

// A plain SMTP client of the test's own: each reply's last line.
class RawSmtp {
public:
    explicit RawSmtp(uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawSmtp() { ::close(fd_); }
    bool connected() const { return connected_; }
    void Send(const std::string& text) { ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL); }
    // The next complete reply (its last line), empty when the connection ended first.
    std::string Reply() {
        for (;;) {
            const std::size_t end = buffer_.find("\r\n");
            if (end != std::string::npos) {
                const std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 2);
                if (line.size() >= 4 && line[3] == '-') continue;
                return line;
            }
            char chunk[512];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return std::string();
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    int fd_ = -1;
    bool connected_ = false;
    std::string buffer_;
};

TEST_F(MailSinkTest, OrderAndLimitsOfTheDialogue) {
    standins::MailSinkOptions options;
    options.folder = (dir_ / "mail").string();
    options.max_message = 100;
    sink_ = std::make_unique<standins::MailSink>(options);
    std::string error;
    ASSERT_TRUE(sink_->Start(&error)) << error;
    {
        RawSmtp smtp(sink_->port());
        ASSERT_TRUE(smtp.connected());
        EXPECT_EQ(smtp.Reply().substr(0, 3), "220");
        smtp.Send("MAIL FROM:<a@b.org>\r\n");
        EXPECT_EQ(smtp.Reply().substr(0, 3), "503");  // no greeting yet
        smtp.Send("EHLO client\r\n");
        EXPECT_EQ(smtp.Reply().substr(0, 3), "250");
        smtp.Send("DATA\r\n");
        EXPECT_EQ(smtp.Reply().substr(0, 3), "503");  // no recipient yet
        smtp.Send("MAIL FROM:<a@b.org>\r\nRCPT TO:<c@d.org>\r\nDATA\r\n");
        EXPECT_EQ(smtp.Reply().substr(0, 3), "250");
        EXPECT_EQ(smtp.Reply().substr(0, 3), "250");
        EXPECT_EQ(smtp.Reply().substr(0, 3), "354");
        // Larger than the limit: read to its end, refused, nothing kept.
        smtp.Send(std::string(60, 'x') + "\r\n" + std::string(60, 'y') + "\r\n.\r\n");
        EXPECT_EQ(smtp.Reply().substr(0, 3), "552");
        smtp.Send("NOOP\r\n");
        EXPECT_EQ(smtp.Reply().substr(0, 3), "250");
        // A command line beyond 512 bytes ends the session.
        smtp.Send(std::string(600, 'z') + "\r\n");
        EXPECT_EQ(smtp.Reply().substr(0, 3), "500");
        EXPECT_EQ(smtp.Reply(), "");
    }
    EXPECT_TRUE(sink_->messages().empty());
}

TEST(SmtpCommandTest, VerbsAndPaths) {
    const standins::SmtpCommand mail = standins::ParseSmtpCommand("mail FROM:<a@b.org> SIZE=10");
    EXPECT_EQ(mail.verb, "MAIL");
    EXPECT_EQ(mail.argument, "FROM:<a@b.org> SIZE=10");
    EXPECT_EQ(standins::ParseSmtpCommand("QUIT").argument, "");
    const struct {
        const char* argument;
        const char* keyword;
        bool ok;
        const char* address;
    } cases[] = {{"FROM:<a@b.org>", "FROM", true, "a@b.org"},
                 {"from: <a@b.org> SIZE=5", "FROM", true, "a@b.org"},
                 {"TO:<>", "TO", true, ""},
                 {"TO:a@b.org", "TO", false, ""},
                 {"TO:<a@b.org", "TO", false, ""},
                 {"FROM:<a@b.org>", "TO", false, ""},
                 {"", "TO", false, ""}};
    for (const auto& c : cases) {
        std::string address;
        EXPECT_EQ(standins::ParseSmtpPath(c.argument, c.keyword, address), c.ok) << c.argument;
        if (c.ok) {
            EXPECT_EQ(address, c.address) << c.argument;
        }
    }
}

}  // namespace mail_sink_test
