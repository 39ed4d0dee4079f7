#include "hub_call.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "wire.h"

namespace hubclient {
namespace {

std::atomic<unsigned short> g_port{8122};
std::atomic<int> g_timeout{20};

}  // namespace

int64_t MaxReplyBytes() {
    constexpr int64_t kDefault = int64_t{256} << 20;
    const char* configured = std::getenv("TARVEX_HUBCLIENT_MAX_REPLY");
    if (configured == nullptr || *configured == '\0') return kDefault;
    char* end = nullptr;
    long long value = std::strtoll(configured, &end, 10);
    return (end != nullptr && *end == '\0' && value > 0) ? value : kDefault;
}

bool HubCall::SetName(const char* name) {
    std::memset(name_, 0, sizeof name_);
    if (name == nullptr) return true;
    size_t n = std::strlen(name);
    if (n > kMaxName) return false;
    std::memcpy(name_, name, n);
    return true;
}

int HubCall::TimeoutFor(Wait wait) const {
    return wait == Wait::kUnlimited ? -1 : g_timeout.load();
}

int HubCall::Connect(const char* hqu) {
    try {
        socket_ = std::make_unique<vorn::TcpSocket>(hqu, static_cast<int>(g_port.load()));
    } catch (...) {
        socket_.reset();
        return kNoConnection;
    }
    if (!socket_->IsConnected()) {
        socket_.reset();
        return kNoConnection;
    }
    socket_->SetNoDelay();
    // Closing resets the connection at once instead of lingering.
    socket_->SetLinger(true, 0);
    return kOk;
}

int HubCall::Send(const char* body, size_t length) {
    char head[kHeadSize] = {};
    PutI32(head, 0, static_cast<int32_t>(kHeadSize));
    PutI32(head, 4, command_);
    std::memcpy(head + 8, name_, kNameField);
    PutI32(head, 60, argument_);
    const int timeout = g_timeout.load();
    try {
        if (socket_->Write(head, static_cast<int>(kHeadSize), timeout) !=
            static_cast<int>(kHeadSize)) {
            return kSendFailed;
        }
        if (body != nullptr && length > 0 &&
            socket_->Write(body, static_cast<int>(length), timeout) != static_cast<int>(length)) {
            return kSendFailed;
        }
        if (socket_->Flush(timeout) < 0) return kSendFailed;
    } catch (...) {
        return kSendFailed;
    }
    return kOk;
}

int HubCall::SendText(const char* text) {
    size_t length = std::strlen(text) + 1;
    argument_ = static_cast<int32_t>(length);
    return Send(text, length);
}

int HubCall::Read(char* buffer, size_t length, Wait wait) {
    if (length == 0) return kOk;
    try {
        int got = socket_->Read(buffer, static_cast<int>(length), TimeoutFor(wait));
        return got == static_cast<int>(length) ? kOk : kReceiveFailed;
    } catch (...) {
        return kUnusableLength;
    }
}

int HubCall::ReadReplyHead(ReplyHead* head, int32_t expected_kind, Wait wait) {
    char block[kReplyHeadSize];
    if (int rc = Read(block, sizeof block, wait); rc != kOk) return rc;
    head->length = GetI32(block, 0);
    head->word = GetI32(block, 4);
    head->status = GetI32(block, 8);
    if (head->length != static_cast<int32_t>(kReplyHeadSize)) return kMalformedReply;
    if (expected_kind >= 0 && head->word != expected_kind) return kMalformedReply;
    return head->status;
}

int HubCall::ReadTextReply(std::string* text, Wait wait) {
    char block[kTextReplySize];
    if (int rc = Read(block, sizeof block, wait); rc != kOk) return rc;
    if (GetI32(block, 0) != static_cast<int32_t>(kTextReplySize)) return kMalformedReply;
    int32_t status = GetI32(block, 56);
    if (status != 0) return status;
    *text = GetText(block, 4, kNameField);
    return kOk;
}

int HubCall::ReadData(int64_t length, std::vector<char>* data, Wait wait) {
    if (length < 0 || length > MaxReplyBytes()) return kUnusableLength;
    try {
        data->assign(static_cast<size_t>(length), '\0');
    } catch (const std::bad_alloc&) {
        return kUnusableLength;
    }
    return Read(data->data(), data->size(), wait);
}

std::list<std::string> SplitTexts(const std::vector<char>& data, size_t start) {
    std::list<std::string> texts;
    size_t position = start;
    while (position < data.size()) {
        const char* p = data.data() + position;
        const void* nul = std::memchr(p, '\0', data.size() - position);
        size_t n = nul ? static_cast<const char*>(nul) - p : data.size() - position;
        texts.emplace_back(p, n);
        position += n + 1;
    }
    return texts;
}

}  // namespace hubclient

HUBCLIENT_API void SetHqUPortAndTimeout(unsigned short port, int timeout) {
    if (port != 0) hubclient::g_port = port;
    if (timeout != 0) hubclient::g_timeout = timeout;
}
