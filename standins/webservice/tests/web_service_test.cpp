// The stand-in web service over a stand-in data server holding the sample fixtures: its pages
// through real HTTP (and curl), and its command channel through raw frames, with faults.
#include "standins/web_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>

#include <gtest/gtest.h>

#include "command_channel.h"
#include "datalane/datalane.h"
#include "foundation/containers/md5.h"
#include "http_request.h"
#include "object_tree.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/test_paths.h"

namespace standins {
namespace {

namespace fs = std::filesystem;

std::string Md5(const std::string& text) {
    vorn::MD5Context context;
    vorn::MD5HashString(text, &context);
    return vorn::MD5GetHexDigest(&context);
}

// A plain client socket with bounded reads.
class Client {
public:
    explicit Client(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~Client() { ::close(fd_); }
    bool Send(const std::string& bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // Up to n bytes; fewer when the peer closes or 5 s pass without data.
    std::string Read(std::size_t n) {
        std::string out;
        while (out.size() < n) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) break;
            char buf[65536];
            ssize_t k = ::recv(fd_, buf, std::min(sizeof buf, n - out.size()), 0);
            if (k <= 0) break;
            out.append(buf, static_cast<std::size_t>(k));
        }
        return out;
    }
    // One HTTP response: status and body (by Content-Length).
    std::pair<int, std::string> Response() {
        std::string head;
        while (head.find("\r\n\r\n") == std::string::npos) {
            std::string c = Read(1);
            if (c.empty()) return {-1, head};
            head += c;
        }
        int status = std::atoi(head.substr(9, 3).c_str());
        std::smatch m;
        std::size_t length = 0;
        if (std::regex_search(head, m, std::regex("Content-Length: (\\d+)")))
            length = std::stoul(m[1]);
        return {status, Read(length)};
    }
    std::pair<int, std::string> Get(const std::string& target, const std::string& extra = "") {
        Send("GET " + target + " HTTP/1.1\r\nHost: localhost\r\n" + extra + "\r\n");
        return Response();
    }
    // Opens the command channel on this connection.
    void OpenChannel() { Send("GET /GetMonitorWork.op HTTP/1.1\r\nConnection: close\r\n\r\n"); }
    bool Frame(std::string& body) {
        std::string head = Read(5);
        if (head.size() != 5 || head[0] != 3) return false;
        int32_t n;
        std::memcpy(&n, &head[1], 4);
        if (n < 0) return false;
        body = Read(static_cast<std::size_t>(n));
        return body.size() == static_cast<std::size_t>(n);
    }
    std::string Raw(std::size_t n) { return Read(n); }
    bool connected() const { return connected_; }

private:
    int fd_ = -1;
    bool connected_ = false;
};

class WebServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tarvex-web-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        DataServerOptions options;
        options.data_dir = dir_.string();
        std::string error;
        // A copy of the sample set loaded once for the process: the same data as a load.
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(5);
        WebServiceOptions web;
        web.data_port = data_->port();
        web_ = std::make_unique<WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
    }
    void TearDown() override {
        web_.reset();
        data_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string UserCheck(const std::string& user, const std::string& password) {
        Client c(web_->port());
        return c
            .Get("/usercheck.dyn?username=" + web::PercentEncodeText(user) +
                 "&password=" + Md5(password) + "&newverion=1&idc=0")
            .second;
    }
    // Sends a command on an open channel and returns the reply body.
    std::string Command(Client& c, const std::string& body) {
        c.Send(web::Frame(body));
        std::string reply;
        EXPECT_TRUE(c.Frame(reply)) << body;
        return reply;
    }
    std::vector<std::string> Stream(Client& c, const std::string& verb,
                                    const std::vector<std::string>& ids,
                                    std::string* head = nullptr) {
        std::string parameters = std::string("getsub=0") + '\0';
        for (const auto& id : ids) parameters += id + '\0';
        parameters += std::string(11, '\0');
        c.Send(web::Frame(verb) + web::Frame(parameters));
        std::vector<std::string> chunks;
        std::string body;
        if (!c.Frame(body)) return chunks;
        if (head) *head = body;
        while (c.Frame(body)) {
            if (body.rfind("End..\n\n", 0) == 0) break;
            chunks.push_back(body);
        }
        return chunks;
    }

    fs::path dir_;
    std::unique_ptr<DataServer> data_;
    std::unique_ptr<WebService> web_;
};

TEST_F(WebServiceTest, UserCheckAnswersFromTheAccountsAndGroups) {
    std::string admin = UserCheck("admin", "admin");
    EXPECT_NE(admin.find("<status id=\"suc\"/>"), std::string::npos) << admin;
    EXPECT_NE(admin.find("loginname=\"admin\""), std::string::npos);
    EXPECT_NE(admin.find("<group id=\"UG\""), std::string::npos);
    // Every top group for UG: the branch office's and the head office's, as the tree lists them.
    EXPECT_NE(admin.find("<roots v0=\"2\" v1=\"1\"/>"), std::string::npos) << admin;

    std::string oper = UserCheck("oper", "oper7");
    EXPECT_NE(oper.find("id=\"suc\""), std::string::npos) << oper;
    EXPECT_NE(oper.find("<scope><i _name=\"1.SG.1\" _value=\"view%3Bedit%3B\"/></scope>"),
              std::string::npos)
        << oper;
    EXPECT_NE(oper.find("<roots v0=\"1.SG.1\"/>"), std::string::npos);
    EXPECT_NE(oper.find("_name=\"Alert_1\""), std::string::npos);
    EXPECT_NE(oper.find("<topo v0=\"2\"/>"), std::string::npos);
    EXPECT_NE(oper.find("funcRight=\"report%3Bviewreport%3B\""), std::string::npos);

    for (auto [user, password] : {std::pair<std::string, std::string>{"admin", "wrong"},
                                  {"nobody", "x"},
                                  {"gone", "gone"},
                                  {"", ""}}) {
        std::string reply = UserCheck(user, password);
        EXPECT_NE(reply.find("<status id=\"fail\"/>"), std::string::npos) << user;
        EXPECT_EQ(reply.find("<user"), std::string::npos) << user;
    }
}

TEST_F(WebServiceTest, UserCheckAcceptsAStoredDigest) {
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "USER\\user_2", key, 8), 1);
    vorn::VariableData digest(Md5("changed").c_str());
    ASSERT_EQ(EditProperty(key, "Pwd", digest), 1);
    CloseCTHandle(key);
    EXPECT_NE(UserCheck("oper", "changed").find("id=\"suc\""), std::string::npos);
    EXPECT_NE(UserCheck("oper", "oper7").find("id=\"fail\""), std::string::npos);
}

// The login sends the password's digest; the password itself in its place is refused, whether
// the account keeps it enciphered (the sample accounts) or as it stands.
TEST_F(WebServiceTest, UserCheckRefusesThePlainPasswordInTheDigestsPlace) {
    auto plainCheck = [&](const std::string& user, const std::string& password) {
        Client c(web_->port());
        return c.Get("/usercheck.dyn?username=" + user + "&password=" + password).second;
    };
    EXPECT_NE(UserCheck("oper", "oper7").find("id=\"suc\""), std::string::npos);
    EXPECT_NE(plainCheck("oper", "oper7").find("id=\"fail\""), std::string::npos);
    EXPECT_NE(plainCheck("admin", "admin").find("id=\"fail\""), std::string::npos);

    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "USER\\user_2", key, 8), 1);
    vorn::VariableData stored("kept-as-typed");
    ASSERT_EQ(EditProperty(key, "Pwd", stored), 1);
    CloseCTHandle(key);
    EXPECT_NE(plainCheck("oper", "kept-as-typed").find("id=\"fail\""), std::string::npos);
}

TEST_F(WebServiceTest, HttpStatusesAndKeepAlive) {
    Client c(web_->port());
    auto first = c.Get("/get_client_update_info.cud");
    EXPECT_EQ(first.first, 200);
    EXPECT_NE(first.second.find("<root><ver_item></ver_item></root>"), std::string::npos)
        << first.second;
    EXPECT_EQ(c.Get("/nothing.here").first, 404) << "the connection is kept";
    EXPECT_EQ(c.Get("/x", "Connection: close\r\n").first, 404);
    auto entries = web_->log().Entries();
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0].request, "get_client_update_info.cud");
    EXPECT_EQ(entries[1].status, 404);
    EXPECT_TRUE(c.Raw(1).empty()) << "closed after Connection: close";

    Client post(web_->port());
    post.Send("POST /usercheck.dyn HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(post.Response().first, 405);
    Client longUrl(web_->port());
    EXPECT_EQ(longUrl.Get("/" + std::string(3000, 'u')).first, 414);
    Client longHead(web_->port());
    EXPECT_EQ(longHead.Get("/a", "X-Big: " + std::string(70000, 'h') + "\r\n").first, 431);
}

TEST_F(WebServiceTest, CurlFetchesThePages) {
    std::string command = "curl -s -m 10 'http://127.0.0.1:" + std::to_string(web_->port()) +
                          "/usercheck.dyn?username=oper&password=" + Md5("oper7") + "'";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_NE(out.find("id=\"suc\""), std::string::npos) << out;
}

TEST_F(WebServiceTest, RecordsComeNewestFirstAndCanBeDeleted) {
    const std::string table = "1.SD.1.SubMonitor.Ping_1";
    Client c(web_->port());
    auto all = c.Get("/GetRecorde.dyn?table=" + web::PercentEncodeText(table) +
                     "&tB=0&tE=9999999999&count=0");
    ASSERT_EQ(all.first, 200);
    std::vector<std::pair<long long, long long>> records;  // time, id
    std::regex item("zq_monitortime,(\\d+);zqrid,(\\d+);[^&]*&");
    for (std::sregex_iterator it(all.second.begin(), all.second.end(), item), end; it != end; ++it)
        records.emplace_back(std::stoll((*it)[1]), std::stoll((*it)[2]));
    ASSERT_GT(records.size(), 10u);
    for (std::size_t i = 1; i < records.size(); ++i)
        EXPECT_GE(records[i - 1].first, records[i].first);
    EXPECT_NE(all.second.find("State,"), std::string::npos);

    auto two = c.Get("/GetRecorde.dyn?table=" + table + "&tB=0&tE=9999999999&count=2");
    EXPECT_EQ(std::count(two.second.begin(), two.second.end(), '&'), 2);
    std::string newest = std::to_string(records[0].first);
    auto point =
        c.Get("/GetRecorde.dyn?table=" + table + "&tB=" + newest + "&tE=" + newest + "&count=0");
    EXPECT_EQ(std::count(point.second.begin(), point.second.end(), '&'), 1);
    auto none = c.Get("/GetRecorde.dyn?table=%E4%B8%AD%E6%96%87&tB=0&tE=9999999999&count=0");
    EXPECT_EQ(none.first, 200);
    EXPECT_TRUE(none.second.empty());

    auto deleted = c.Get("/DelRecord.dyn?host=127.0.0.1&id=" + table +
                         "&index=" + std::to_string(records[0].second));
    EXPECT_EQ(deleted.second, "ok");
    auto again = c.Get("/DelRecord.dyn?host=127.0.0.1&id=" + table +
                       "&index=" + std::to_string(records[0].second));
    EXPECT_EQ(again.second, "fail");
    auto after = c.Get("/GetRecorde.dyn?table=" + table + "&tB=0&tE=9999999999&count=0");
    EXPECT_EQ(static_cast<std::size_t>(std::count(after.second.begin(), after.second.end(), '&')),
              records.size() - 1);

    auto dyn = c.Get("/GetAllDyn.dyn?host=127.0.0.1&group=1.SD.1&mode=1");
    EXPECT_NE(dyn.second.find(web::PercentEncodeText(table) + ","), std::string::npos)
        << dyn.second;
    EXPECT_NE(dyn.second.find('&'), std::string::npos);
}

TEST_F(WebServiceTest, ChannelAnswersTheLoginRequestsAndRefusesOtherVerbs) {
    Client c(web_->port());
    c.OpenChannel();
    EXPECT_EQ(Command(c, "GetInitStat.op"), "ok..=");
    c.Send(web::Frame("helo"));
    EXPECT_EQ(Command(c, "GetMiddleVersion"), std::string("ok..=1.5\0"
                                                          "1.1\0",
                                                          13));
    EXPECT_EQ(Command(c, std::string("SaveMonitor\0x", 13)), "error=5001");  // not an image
    EXPECT_EQ(Command(c, std::string("BatchModifyThreshold\0x", 22)), "error=5001");  // unreadable
    EXPECT_EQ(Command(c, std::string("NoSuchVerb\0x", 12)), "error=501");
}

TEST_F(WebServiceTest, StateStreamCarriesTheSubtreeParentsFirst) {
    Client c(web_->port());
    c.OpenChannel();
    std::string head;
    auto chunks = Stream(c, "GetSerialStatData.op", {"1"}, &head);
    EXPECT_EQ(head.rfind("Start\n\nVersion=1.5\n", 0), 0u) << head;
    ASSERT_EQ(chunks.size(), 1u);
    std::vector<std::string> ids;
    std::regex id("\x01(1(\\.S[DG]\\.\\d+)*(\\.SubMonitor\\.[A-Za-z]+_\\d+)?)\\0");
    std::vector<std::string> expected;
    web::CollectSubtree("127.0.0.1", {"1"}, expected);
    EXPECT_EQ(expected.front(), "1");
    EXPECT_GE(expected.size(), 10u) << "a group, three devices and their monitors";
    for (const std::string& object : expected)
        EXPECT_NE(chunks[0].find(web::PackedText(object)), std::string::npos) << object;
    EXPECT_LT(chunks[0].find(web::PackedText("1.SD.1")),
              chunks[0].find(web::PackedText("1.SD.1.SubMonitor.Ping_1")));
    EXPECT_EQ(Command(c, "GetInitStat.op"), "ok..=") << "the channel goes on after the end marker";
}

TEST_F(WebServiceTest, FullStreamCarriesAMonitorWithThresholds) {
    Client c(web_->port());
    c.OpenChannel();
    auto chunks = Stream(c, "GetSerialFullData.op", {"1.SD.1.SubMonitor.Ping_1"});
    ASSERT_EQ(chunks.size(), 1u);
    const std::string& record = chunks[0];
    EXPECT_EQ(
        record.rfind(
            web::PackedInt(1) + web::PackedText("1.SD.1.SubMonitor.Ping_1") + web::PackedInt(1), 0),
        0u);
    EXPECT_NE(record.find(web::PackedText("Packet loss >= 100")), std::string::npos);
    EXPECT_NE(record.find(web::PackedText("roundtrip")), std::string::npos);
}

TEST_F(WebServiceTest, InjectedFaultsShapeTheReplies) {
    struct Case {
        FaultKind kind;
        int status;
        std::string expect;  // the reply's raw first bytes
    } cases[] = {
        {FaultKind::ForceStatus, 7, web::Frame("error=7")},
        {FaultKind::WrongKind, 0, std::string("\x01\x05\x00\x00\x00ok..=", 10)},
        {FaultKind::WrongHead, 0, std::string("\x03\xFF\xFF\xFF\xFFok..=", 10)},
        {FaultKind::ShortReply, 0, web::Frame("ok..=").substr(0, 5)},
        {FaultKind::CloseConnection, 0, ""},
    };
    for (const Case& c : cases) {
        WebFault fault;
        fault.kind = c.kind;
        fault.match = "GetInitStat.op";
        fault.status = c.status;
        web_->InjectFault(fault);
        Client client(web_->port());
        client.OpenChannel();
        client.Send(web::Frame("GetInitStat.op"));
        // A channel stays open after a whole reply: read the reply's bytes, not up to the
        // time-out. A short reply and a closed connection are read until the server closes.
        const bool untilClosed = c.expect.empty() || c.kind == FaultKind::ShortReply;
        EXPECT_EQ(client.Raw(untilClosed ? 64 : c.expect.size()), c.expect)
            << static_cast<int>(c.kind);
    }
    WebFault scripted;
    scripted.kind = FaultKind::ScriptedReply;
    scripted.match = "DeleteMonitor";
    scripted.reply = "ok..=";
    web_->InjectFault(scripted);
    Client client(web_->port());
    client.OpenChannel();
    // A device that does not exist: the scripted reply answers once, then the service itself.
    EXPECT_EQ(Command(client, std::string("DeleteMonitor\0"
                                          "1.SD.77\0\0\0",
                                          24)),
              "ok..=");
    EXPECT_EQ(Command(client, std::string("DeleteMonitor\0"
                                          "1.SD.77\0\0\0",
                                          24)),
              "error=14")
        << "one reply only";
}

TEST_F(WebServiceTest, StreamFaults) {
    struct Case {
        FaultKind kind;
        const char* check;
    } cases[] = {{FaultKind::OldVersion, "Version=1.4\n"}, {FaultKind::LongHead, "####"}};
    for (const Case& c : cases) {
        WebFault fault;
        fault.kind = c.kind;
        web_->InjectFault(fault);
        Client client(web_->port());
        client.OpenChannel();
        std::string head;
        Stream(client, "GetSerialStatData.op", {"1"}, &head);
        EXPECT_NE(head.find(c.check), std::string::npos);
    }
    WebFault noEnd;
    noEnd.kind = FaultKind::NoEndMarker;
    web_->InjectFault(noEnd);
    Client client(web_->port());
    client.OpenChannel();
    auto chunks = Stream(client, "GetSerialStatData.op", {"1"});
    EXPECT_EQ(chunks.size(), 1u);
    EXPECT_TRUE(client.Raw(1).empty()) << "closed without the end marker";

    WebFault http;
    http.kind = FaultKind::HttpError;
    http.match = "get_client_update_info.cud";
    web_->InjectFault(http);
    Client page(web_->port());
    EXPECT_EQ(page.Get("/get_client_update_info.cud").first, 500);
    EXPECT_EQ(page.Get("/get_client_update_info.cud").first, 200);
}

TEST_F(WebServiceTest, StartWritesTheWebPortForTheLogin) {
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "Config", key, 8), 1);
    vorn::VariableData port;
    ASSERT_EQ(GetKeyProperty(key, "WebPort", port), 1);
    CloseCTHandle(key);
    EXPECT_EQ(port.GetInt(), web_->port());
}

}  // namespace
}  // namespace standins
