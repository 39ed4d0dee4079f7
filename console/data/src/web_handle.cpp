#include "console/data/web_handle.h"

#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/http/http_client.h"
#include "foundation/net/tcp_socket.h"
#include "foundation/values/variable_data.h"

namespace {

std::mutex g_limitsLock;
CommandChannelLimits g_limits;

constexpr char kErrorPrefix[] = "error=";
constexpr char kOkPrefix[] = "ok..=";
constexpr int kErrorPrefixLength = 6;
constexpr int kOkPrefixLength = 5;

bool HandleStartsWith(const std::uint8_t* data, int length, const char* prefix, int prefixLength) {
    return length >= prefixLength && std::memcmp(data, prefix, prefixLength) == 0;
}

}  // namespace

void SetCommandChannelLimits(const CommandChannelLimits& limits) {
    std::lock_guard<std::mutex> g(g_limitsLock);
    g_limits = limits;
}

CommandChannelLimits GetCommandChannelLimits() {
    std::lock_guard<std::mutex> g(g_limitsLock);
    return g_limits;
}

CWebHandle::CWebHandle() : m_pStream(std::make_unique<vorn::TcpSocket>()) {}

CWebHandle::~CWebHandle() { Disconnect(); }

void CWebHandle::SetTarget(const std::string& server, int port) {
    if (server != m_strServer || port != m_nPort) m_bReconnect = 1;
    m_strServer = server;
    m_nPort = port;
}

int CWebHandle::WaitSeconds(int requested) const {
    return requested >= 0 ? requested : GetCommandChannelLimits().waitSeconds;
}

void CWebHandle::Disconnect() {
    m_pHttp.reset();
    if (m_pStream) m_pStream->Close(true);
    m_pStream.reset();
}

int CWebHandle::Connect() {
    Disconnect();
    m_pHttp = std::make_unique<vorn::HttpClient>();
    m_pHttp->m_requestHead.m_nConnection = vorn::kConnectionClose;
    m_pHttp->m_nTimeout = WaitSeconds(m_nSendTimeout);
    char url[600];
    std::snprintf(url, sizeof url, "http://%s:%d/GetMonitorWork.op", m_strServer.c_str(), m_nPort);
    int result = m_pHttp->Get(url);
    m_pStream = std::make_unique<vorn::TcpSocket>();
    return result;
}

// A connection the peer closed while it lay idle in the pool is readable with nothing (or with
// bytes no request asked for); either way it cannot carry the next exchange.
bool CWebHandle::PeerClosedWhileIdle() {
    if (!m_pStream || !m_pStream->IsConnected()) return true;
    if (m_pStream->GetBufferedReadCount() > 0) return true;
    pollfd p{m_pStream->GetHandle(), POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

bool CWebHandle::EnsureConnection() {
    bool connect = false;
    if (m_bReconnect) {
        m_bReconnect = 0;
        connect = true;
    } else if (m_pHttp) {
        if (!PeerClosedWhileIdle() && SendText("helo")) return true;
        std::printf("new http");
        connect = true;
    } else {
        connect = true;
    }
    if (!connect) return true;
    if (Connect() != 1) {
        Disconnect();
        return false;
    }
    // The handle's stream takes the connection over, with its buffered bytes; the client's copy
    // of the descriptor is closed, so the connection closes once, with the handle.
    *m_pStream = m_pHttp->m_stream;
    m_pHttp->m_stream.Close(false);
    return true;
}

bool CWebHandle::SendFrame(int length, const void* body) {
    if (!m_pHttp || !m_pStream || length < 0) return false;
    char head[5];
    int size = sizeof head;
    vorn::VariableData(length).Serialize(head, &size);
    int wait = WaitSeconds(m_nSendTimeout);
    if (m_pStream->Write(head, 5, wait) != 5) return false;
    if (length > 0 && m_pStream->Write(static_cast<const char*>(body), length, wait) != length) {
        std::printf("error :%d\r\n", m_pStream->GetLastError());
        return false;
    }
    if (m_pStream->Flush(wait) < 0) {
        std::printf("error :%d\r\n", m_pStream->GetLastError());
        return false;
    }
    return true;
}

bool CWebHandle::SendText(const std::string& text) {
    return SendFrame(static_cast<int>(text.size()), text.data());
}

bool CWebHandle::ReadExact(std::uint8_t* buffer, int count, int timeout, int& got) {
    got = count;
    if (count == 0) return true;
    if (!m_pStream) {
        got = 0;
        return false;
    }
    int r = m_pStream->ReadFull(reinterpret_cast<char*>(buffer), &got, WaitSeconds(timeout));
    return r >= 0 && got == count;
}

bool CWebHandle::ReadLength(int timeout, int& length, bool& isCount) {
    std::uint8_t head[5];
    int got = 0;
    isCount = false;
    if (!ReadExact(head, 5, timeout, got)) {
        std::printf("head error:%d\r\n", got);
        return false;
    }
    vorn::VariableData value;
    if (!value.Deserialize(head, 5) || value.GetType() != vorn::VariableData::kInt) return true;
    isCount = true;
    length = value.GetInt();
    return true;
}

bool CWebHandle::ReadFrame(std::uint8_t*& buffer, int& length) {
    buffer = nullptr;
    length = 0;
    int n = 0;
    bool isCount = false;
    if (!ReadLength(m_nRecvTimeout, n, isCount)) return false;
    if (!isCount) {
        std::printf("head error:no count\r\n");
        return false;
    }
    if (n < 0 || n > GetCommandChannelLimits().maxFrameBytes) {
        std::printf("head error:length %d\r\n", n);
        return false;
    }
    auto* block = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(n) + 2, 1));
    if (block == nullptr) return false;
    int got = 0;
    if (!ReadExact(block, n, m_nRecvTimeout, got)) {
        std::free(block);
        std::printf("error:%d\r\n", got);
        return false;
    }
    buffer = block;
    length = n + 2;
    return true;
}

int CWebHandle::Exchange(const char* verb, const void* data, int dataLength, std::uint8_t*& reply,
                         int& replyLength) {
    reply = nullptr;
    replyLength = 0;
    m_bRequestSent = false;
    if (!EnsureConnection() || !m_pHttp) {
        m_strLastError = "init http error:\r\n";
        Disconnect();
        return kChannelTransportFailed;
    }
    std::string verbText = verb ? verb : "";
    if (data != nullptr) {
        if (dataLength < 0) dataLength = 0;
        std::string block = verbText;
        block.push_back('\0');
        block.append(static_cast<const char*>(data), static_cast<std::size_t>(dataLength));
        if (!SendFrame(static_cast<int>(block.size()), block.data())) {
            m_strLastError = "Send SendChar  failed\r\n";
            Disconnect();
            return kChannelTransportFailed;
        }
    } else if (!SendText(verbText)) {
        m_strLastError = "Send Cmd " + verbText + " failed\r\n";
        Disconnect();
        return kChannelTransportFailed;
    }
    m_bRequestSent = true;
    if (!ReadFrame(reply, replyLength)) {
        m_strLastError = "RecvResult  failed\r\n";
        Disconnect();
        return kChannelTransportFailed;
    }
    return kChannelOk;
}

int ParseErrorReply(const std::uint8_t* reply, int length) {
    if (!HandleStartsWith(reply, length, kErrorPrefix, kErrorPrefixLength))
        return kChannelUnknownReply;
    return std::atoi(reinterpret_cast<const char*>(reply) + kErrorPrefixLength);
}

std::string ParseOkText(const std::uint8_t* reply, int length) {
    if (!HandleStartsWith(reply, length, kOkPrefix, kOkPrefixLength)) return std::string();
    const char* text = reinterpret_cast<const char*>(reply) + kOkPrefixLength;
    return std::string(text, strnlen(text, static_cast<std::size_t>(length - kOkPrefixLength)));
}

const std::uint8_t* ParseOkPayload(const std::uint8_t* reply, int length, int& payloadLength) {
    payloadLength = 0;
    if (!HandleStartsWith(reply, length, kOkPrefix, kOkPrefixLength)) return nullptr;
    // The reply length counts the two zero bytes appended to the body; the payload ends before
    // them.
    payloadLength = length - 2 - kOkPrefixLength;
    if (payloadLength < 0) payloadLength = 0;
    return reply + kOkPrefixLength;
}

namespace {

// Classifies a reply: n for "error=<n>", 1 for "ok..=", 0 for anything else.
int Classify(const std::uint8_t* reply, int length) {
    if (HandleStartsWith(reply, length, kErrorPrefix, kErrorPrefixLength))
        return ParseErrorReply(reply, length);
    if (HandleStartsWith(reply, length, kOkPrefix, kOkPrefixLength)) return kChannelOk;
    return kChannelUnknownReply;
}

}  // namespace

int CWebHandle::SendCommand(const char* verb, const void* data, int dataLength) {
    std::uint8_t* reply = nullptr;
    int length = 0;
    int result = Exchange(verb, data, dataLength, reply, length);
    if (result == kChannelOk) result = Classify(reply, length);
    std::free(reply);
    return result;
}

int CWebHandle::SendCommandText(const char* verb, const void* data, int dataLength,
                                std::string& text) {
    std::uint8_t* reply = nullptr;
    int length = 0;
    int result = Exchange(verb, data, dataLength, reply, length);
    if (result == kChannelOk) {
        result = Classify(reply, length);
        if (result == kChannelOk) text = ParseOkText(reply, length);
    }
    std::free(reply);
    return result;
}

int CWebHandle::SendCommandData(const char* verb, const void* data, int dataLength,
                                std::uint8_t*& payload, int& payloadLength) {
    payload = nullptr;
    payloadLength = 0;
    std::uint8_t* reply = nullptr;
    int length = 0;
    int result = Exchange(verb, data, dataLength, reply, length);
    if (result == kChannelOk) {
        result = Classify(reply, length);
        if (result == kChannelOk) {
            int n = 0;
            const std::uint8_t* at = ParseOkPayload(reply, length, n);
            payload = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(n) + 1));
            if (payload == nullptr) {
                result = kChannelUnknownReply;
            } else {
                std::memcpy(payload, at, static_cast<std::size_t>(n));
                payload[n] = 0;
                payloadLength = n;
            }
        }
    }
    std::free(reply);
    return result;
}

bool SendGetInitStat(CWebHandle* handle) {
    if (handle == nullptr) return false;
    if (handle->SendCommand("GetInitStat.op", nullptr, 0) == kChannelOk) return true;
    return handle->SendCommand("GetInitStat.op", nullptr, 0) == kChannelOk;
}

int SendGetMiddleVersion(CWebHandle* handle, std::string& first, std::string& second) {
    if (handle == nullptr) return kChannelTransportFailed;
    std::uint8_t* payload = nullptr;
    int length = 0;
    int result = handle->SendCommandData("GetMiddleVersion", nullptr, 0, payload, length);
    if (result != kChannelOk) {
        std::free(payload);
        payload = nullptr;
        result = handle->SendCommandData("GetMiddleVersion", nullptr, 0, payload, length);
        if (result != kChannelOk) {
            std::free(payload);
            return result;
        }
    }
    const char* text = reinterpret_cast<const char*>(payload);
    std::size_t firstLength = strnlen(text, static_cast<std::size_t>(length));
    first.assign(text, firstLength);
    second.clear();
    if (firstLength < static_cast<std::size_t>(length)) {
        const char* rest = text + firstLength + 1;
        second.assign(rest, strnlen(rest, static_cast<std::size_t>(length) - firstLength - 1));
    }
    std::free(payload);
    return kChannelOk;
}
