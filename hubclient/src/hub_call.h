// One HqU request: the 64-byte head, an optional body, and the reads of its reply over one
// connection that lives as long as the call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/net/tcp_socket.h"
#include "hubclient/hubclient.h"

namespace hubclient {

constexpr size_t kHeadSize = 64;
constexpr size_t kReplyHeadSize = 12;
constexpr size_t kTextReplySize = 60;
constexpr size_t kNameField = 52;
constexpr size_t kMaxName = 49;

// Largest variable-length reply part accepted: TARVEX_HUBCLIENT_MAX_REPLY (bytes) when set,
// else 256 MiB.
int64_t MaxReplyBytes();

struct ReplyHead {
    int32_t length = 0;
    int32_t word = 0;
    int32_t status = 0;
};

enum class Wait { kTimeout, kUnlimited };

class HubCall {
public:
    HubCall(int32_t command, int32_t argument) : command_(command), argument_(argument) {}

    // A name for the head's name field; false when it has more than 49 characters.
    bool SetName(const char* name);
    void SetArgument(int32_t argument) { argument_ = argument; }

    // Connects to the HqU: kOk or kNoConnection.
    int Connect(const char* hqu);
    // Sends the head, then the body, then flushes: kOk or kSendFailed.
    int Send(const char* body = nullptr, size_t length = 0);
    // Sends the head with a NUL-terminated text as its body; the argument is its length.
    int SendText(const char* text);

    // Exactly `length` bytes: kOk or kReceiveFailed.
    int Read(char* buffer, size_t length, Wait wait);
    // A reply head with its length checked and, when expected_kind >= 0, its kind; a non-zero
    // status is returned as it is.
    int ReadReplyHead(ReplyHead* head, int32_t expected_kind, Wait wait);
    // A 60-byte text reply; the text is assigned only for status 0.
    int ReadTextReply(std::string* text, Wait wait);
    // `length` bytes of announced data into a buffer of exactly that size (kUnusableLength
    // when the length cannot be accepted).
    int ReadData(int64_t length, std::vector<char>* data, Wait wait);

private:
    int TimeoutFor(Wait wait) const;

    int32_t command_;
    int32_t argument_;
    char name_[kNameField] = {};
    std::unique_ptr<vorn::TcpSocket> socket_;
};

// The list of texts in announced data: NUL-terminated, the last one possibly without its NUL.
std::list<std::string> SplitTexts(const std::vector<char>& data, size_t start = 0);

}  // namespace hubclient
