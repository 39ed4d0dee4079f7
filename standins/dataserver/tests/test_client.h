// A raw loopback client for the server's tests: request bytes are built here field by field
// from the protocol's layouts, replies read with a bounded wait.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "standins/data_server.h"
#include "wire.h"

namespace standins::test {

// Builds request bytes.
class Bytes {
public:
    Bytes& I32(int32_t v) {
        wire::PutI32(s_, v);
        return *this;
    }
    Bytes& U8(uint8_t v) {
        wire::PutU8(s_, v);
        return *this;
    }
    Bytes& I64(int64_t v) {
        wire::PutI64(s_, v);
        return *this;
    }
    Bytes& Text(const std::string& t, size_t width) {
        wire::PutFixedText(s_, t, width);
        return *this;
    }
    Bytes& Zeros(size_t n) {
        wire::PutZeros(s_, n);
        return *this;
    }
    Bytes& Raw(const std::string& b) {
        s_ += b;
        return *this;
    }
    Bytes& CString(const std::string& t) {
        s_ += t;
        s_.push_back('\0');
        return *this;
    }
    Bytes& Counted(const std::string& b) {
        I32(static_cast<int32_t>(b.size()));
        s_ += b;
        return *this;
    }
    const std::string& str() const { return s_; }
    operator std::string() const { return s_; }

private:
    std::string s_;
};

// Serialised typed values (tag byte, then the value little-endian).
std::string VText(const std::string& t);
std::string VInt(int32_t v);
std::string VInt64(int64_t v);
std::string VDouble(double v);
std::string VTime(int64_t seconds);
std::string VEmpty();
// A value list: count, then for each value its length and bytes.
std::string ValueList(const std::vector<std::string>& values);
// A name list: total, count, NUL-terminated texts.
std::string NameList(const std::vector<std::string>& names);
// A field list of (name, type) pairs.
std::string FieldList(const std::vector<std::pair<std::string, uint8_t>>& fields);
std::vector<std::string> ParseNameList(const std::string& block);

struct Head {
    int32_t length = 0, kind = 0, status = 0;
};

class Client {
public:
    explicit Client(uint16_t port);
    ~Client();
    bool connected() const { return fd_ >= 0; }
    bool Send(const std::string& bytes);
    // Reads exactly n bytes, waiting at most timeout_ms; false when they do not all come.
    bool Read(std::string& out, size_t n, int timeout_ms = 10000);
    bool ReadHead(Head& head, int timeout_ms = 10000);
    bool ReadI32(int32_t& v, int timeout_ms = 10000);
    bool ReadI64(int64_t& v, int timeout_ms = 10000);
    bool ReadCounted(std::string& out, int timeout_ms = 10000);
    // True when the server has closed the connection (reads end) within the wait.
    bool WaitClosed(int timeout_ms = 10000);
    // Sends a request and reads the reply head.
    Head Call(const std::string& request);

private:
    int fd_ = -1;
};

// A server on an ephemeral port over a fresh temporary data folder, removed afterwards.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void StartServer();
    std::unique_ptr<Client> Connect();

    std::filesystem::path dir_;
    ListenerSettings listener_settings_;  // limits of the server StartServer starts
    std::unique_ptr<DataServer> server_;
};

// Request builders for each service.
std::string RequestHead(int32_t service, int32_t command);
std::string OpenQueueRequest(const std::string& name, uint32_t flags = 1);
std::string QueueOp(uint8_t op, uint8_t flag = 0, uint32_t argument = 0);
std::string QueueRecord(const std::string& label, const std::string& value);
std::string OpenKeyRequest(const std::string& main_key, const std::string& path, uint32_t flags);
std::string KeyOp(uint8_t op, const std::string& name = "", uint32_t flags = 0);
std::string PropertyRecord(const std::string& name, const std::string& value);
std::string OpenDbRequest(const std::string& name, uint32_t flags = 1);
std::string TableOp(uint8_t op, const std::string& table, uint32_t first = 1, int32_t second = 0);

}  // namespace standins::test
