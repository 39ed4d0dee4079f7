#include "test_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>

namespace standins::test {

std::string VText(const std::string& t) { return Bytes().U8(1).CString(t); }
std::string VInt(int32_t v) { return Bytes().U8(3).I32(v); }
std::string VInt64(int64_t v) { return Bytes().U8(4).I64(v); }
std::string VDouble(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return Bytes().U8(6).I64(static_cast<int64_t>(bits));
}
std::string VTime(int64_t seconds) { return Bytes().U8(9).I64(seconds); }
std::string VEmpty() { return Bytes().U8(0); }

std::string ValueList(const std::vector<std::string>& values) {
    Bytes b;
    b.I32(static_cast<int32_t>(values.size()));
    for (const auto& v : values) b.Counted(v);
    return b;
}

std::string NameList(const std::vector<std::string>& names) {
    Bytes body;
    for (const auto& n : names) body.CString(n);
    return Bytes()
        .I32(static_cast<int32_t>(8 + body.str().size()))
        .I32(static_cast<int32_t>(names.size()))
        .Raw(body);
}

std::string FieldList(const std::vector<std::pair<std::string, uint8_t>>& fields) {
    Bytes b;
    b.I32(static_cast<int32_t>(8 + 56 * fields.size())).I32(static_cast<int32_t>(fields.size()));
    for (const auto& [name, type] : fields) b.I32(56).U8(type).Text(name, 51);
    return b;
}

std::vector<std::string> ParseNameList(const std::string& block) {
    std::vector<std::string> names;
    wire::Reader r(block);
    int32_t total = 0, count = 0;
    if (!r.I32(total) || !r.I32(count) || static_cast<size_t>(total) != block.size()) return names;
    for (int i = 0; i < count; ++i) {
        std::string n;
        if (!r.CString(n)) break;
        names.push_back(n);
    }
    return names;
}

Client::Client(uint16_t port) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd_);
        fd_ = -1;
        return;
    }
    int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

Client::~Client() {
    if (fd_ >= 0) close(fd_);
}

bool Client::Send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool Client::Read(std::string& out, size_t n, int timeout_ms) {
    out.assign(n, '\0');
    size_t done = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (done < n) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        ssize_t got = recv(fd_, out.data() + done, n - done, 0);
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

bool Client::ReadHead(Head& head, int timeout_ms) {
    std::string b;
    if (!Read(b, 12, timeout_ms)) return false;
    const auto* p = reinterpret_cast<const uint8_t*>(b.data());
    head = {wire::GetI32(p), wire::GetI32(p + 4), wire::GetI32(p + 8)};
    return true;
}

bool Client::ReadI32(int32_t& v, int timeout_ms) {
    std::string b;
    if (!Read(b, 4, timeout_ms)) return false;
    v = wire::GetI32(reinterpret_cast<const uint8_t*>(b.data()));
    return true;
}

bool Client::ReadI64(int64_t& v, int timeout_ms) {
    std::string b;
    if (!Read(b, 8, timeout_ms)) return false;
    v = wire::GetI64(reinterpret_cast<const uint8_t*>(b.data()));
    return true;
}

bool Client::ReadCounted(std::string& out, int timeout_ms) {
    int32_t n = 0;
    if (!ReadI32(n, timeout_ms) || n < 0) return false;
    return Read(out, static_cast<size_t>(n), timeout_ms);
}

bool Client::WaitClosed(int timeout_ms) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return false;
    char c;
    return recv(fd_, &c, 1, 0) <= 0;
}

Head Client::Call(const std::string& request) {
    Head head{-1, -1, -1};
    if (!Send(request)) return head;
    ReadHead(head);
    return head;
}

void ServerTest::SetUp() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("standins-test-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    StartServer();
}

void ServerTest::StartServer() {
    DataServerOptions options;
    options.data_dir = (dir_ / "data").string();
    options.listener = listener_settings_;
    server_ = std::make_unique<DataServer>(options);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
    ASSERT_NE(server_->port(), 0);
}

void ServerTest::TearDown() {
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::unique_ptr<Client> ServerTest::Connect() {
    auto c = std::make_unique<Client>(server_->port());
    EXPECT_TRUE(c->connected());
    return c;
}

std::string RequestHead(int32_t service, int32_t command) {
    return Bytes().I32(12).I32(service).I32(command);
}

std::string OpenQueueRequest(const std::string& name, uint32_t flags) {
    return Bytes()
        .Raw(RequestHead(2, 2))
        .I32(164)
        .Text(name, 100)
        .Text("", 50)
        .Zeros(2)
        .I32(4)
        .I32(static_cast<int32_t>(flags));
}

std::string QueueOp(uint8_t op, uint8_t flag, uint32_t argument) {
    return Bytes()
        .Raw(RequestHead(2, 5))
        .I32(12)
        .U8(op)
        .U8(flag)
        .Zeros(2)
        .I32(static_cast<int32_t>(argument));
}

std::string QueueRecord(const std::string& label, const std::string& value) {
    return Bytes()
        .I32(static_cast<int32_t>(4 + label.size() + 1 + value.size()))
        .CString(label)
        .Raw(value);
}

std::string OpenKeyRequest(const std::string& main_key, const std::string& path, uint32_t flags) {
    return Bytes()
        .Raw(RequestHead(3, 3))
        .I32(520)
        .Text(main_key, 256)
        .Text(path, 256)
        .I32(static_cast<int32_t>(flags));
}

std::string KeyOp(uint8_t op, const std::string& name, uint32_t flags) {
    return Bytes()
        .Raw(RequestHead(3, 8))
        .I32(268)
        .U8(op)
        .Zeros(3)
        .I32(static_cast<int32_t>(flags))
        .Text(name, 256);
}

std::string PropertyRecord(const std::string& name, const std::string& value) {
    return Bytes()
        .I32(static_cast<int32_t>(4 + name.size() + 1 + value.size()))
        .CString(name)
        .Raw(value);
}

std::string OpenDbRequest(const std::string& name, uint32_t flags) {
    return Bytes()
        .Raw(RequestHead(1, 1))
        .I32(180)
        .Text(name, 60)
        .Text("", 60)
        .Text("", 50)
        .Zeros(2)
        .I32(static_cast<int32_t>(flags));
}

std::string TableOp(uint8_t op, const std::string& table, uint32_t first, int32_t second) {
    return Bytes()
        .Raw(RequestHead(1, 4))
        .I32(272)
        .U8(op)
        .Text(table, 256)
        .Zeros(3)
        .I32(static_cast<int32_t>(first))
        .I32(second);
}

}  // namespace standins::test
