// IcmpSendEcho's work over a scripted transport and a virtual clock: what the reply buffer
// holds, the answers passed over, waits bounded by the timeout, errors; and the exports over a
// real socket to 127.0.0.1 where the machine allows one.
#include "icmp/echo_handle.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "icmp/icmp.h"
#include "platform/last_error.h"

namespace echo_handle_test {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kTarget = 0x0902000A;  // 10.0.2.9
constexpr std::uint32_t kRouter = 0xFE01000A;  // 10.0.1.254

// Answers each request with the datagrams the test queued for it, each after its delay.
class ScriptedTransport : public icmp::Transport {
public:
    // Receive looks only at the front of the queue, so a script must list its arrivals in order of
    // rising delay.
    struct Arrival {
        std::uint64_t afterMs;
        // Builds the datagram from the request sent (so it can answer its sequence).
        std::function<icmp::Datagram(const Bytes& request)> make;
    };
    // The clock is the fixture's own variable, held by reference: when Receive moves it, the
    // handle under test sees the same time pass.
    explicit ScriptedTransport(std::uint64_t& clock) : m_clock(clock) {}

    int Send(std::uint32_t destination, std::span<const std::uint8_t> packet, int ttl,
             int) override {
        // Recorded before the error check, so a refused send also shows up in the lists.
        sent.push_back(Bytes(packet.begin(), packet.end()));
        ttls.push_back(ttl);
        destinations.push_back(destination);
        if (sendError != 0) return sendError;
        // Delays count from the moment of sending. The script is not used up: each later Send
        // queues it again unless the test replaces it, and arrivals not yet received stay queued.
        const std::uint64_t base = m_clock;
        for (const Arrival& a : script)
            m_pending.push_back({base + a.afterMs, a.make(sent.back())});
        return 0;
    }
    bool Receive(icmp::Datagram& out, int timeoutMs) override {
        ++receives;
        // The limit is inclusive: with the clock at 1000 and a timeout of 1000, an arrival at 2000
        // is delivered and one at 2001 is not. The cast to unsigned means the timeout must not be
        // negative.
        const std::uint64_t limit = m_clock + static_cast<std::uint64_t>(timeoutMs);
        if (m_pending.empty() || m_pending.front().first > limit) {
            // An empty wait costs no real time; the clock jumps to its end.
            m_clock = limit;
            return false;
        }
        // An arrival may already be overdue, left from an earlier request, and must not turn the
        // clock back.
        m_clock = std::max(m_clock, m_pending.front().first);
        out = m_pending.front().second;
        m_pending.pop_front();
        return true;
    }
    std::uint16_t Identifier() const override { return 0x5151; }
    // The datagrams here are raw packets, so the handle is told to compare identifiers, as with a
    // raw socket.
    bool MatchesId() const override { return true; }

    std::vector<Arrival> script;
    std::vector<Bytes> sent;
    std::vector<int> ttls;
    std::vector<std::uint32_t> destinations;
    int sendError = 0;
    int receives = 0;

private:
    std::uint64_t& m_clock;
    std::deque<std::pair<std::uint64_t, icmp::Datagram>> m_pending;
};

std::uint16_t SequenceOf(const Bytes& request) {
    return static_cast<std::uint16_t>((request[6] << 8) | request[7]);
}

// The message with its checksum put in, as a sender writes it.
Bytes Sealed(Bytes message) {
    // The sum covers the checksum field itself, so the field must be zero while it is computed.
    message[2] = message[3] = 0;
    const std::uint16_t sum = icmp::Checksum(message);
    message[2] = static_cast<std::uint8_t>(sum >> 8);
    message[3] = static_cast<std::uint8_t>(sum);
    return message;
}

// A raw IPv4 packet from `from` around an ICMP message.
icmp::Datagram Raw(std::uint32_t from, int ttl, Bytes message) {
    Bytes packet(20, 0);
    // Version 4 and five 32-bit words, which makes the 20-byte header. Its own checksum stays
    // zero, since the matching does not look at it.
    packet[0] = 0x45;
    const std::size_t total = 20 + message.size();
    packet[2] = static_cast<std::uint8_t>(total >> 8);
    packet[3] = static_cast<std::uint8_t>(total);
    packet[8] = static_cast<std::uint8_t>(ttl);
    packet[9] = 1;
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first undoes the network-order packing. The destination is always 10.0.0.1.
        packet[12 + i] = static_cast<std::uint8_t>(from >> (8 * i));
        packet[16 + i] = static_cast<std::uint8_t>(0x0100000A >> (8 * i));
    }
    packet.insert(packet.end(), message.begin(), message.end());
    icmp::Datagram datagram;
    datagram.bytes = packet;
    datagram.withIpHeader = true;
    return datagram;
}

// With the defaults this is the proper reply. A nonzero idDelta makes it another program's, a
// seqDelta of -1 an older one, and type 8 an echo request as loopback shows it.
ScriptedTransport::Arrival ReplyAfter(std::uint64_t ms, int idDelta = 0, int seqDelta = 0,
                                      std::uint8_t type = 0) {
    // Captured by value, because the function runs at Send, long after these parameters are gone.
    return {ms, [=](const Bytes& request) {
                Bytes message = request;
                message[0] = type;
                const std::uint16_t id = static_cast<std::uint16_t>(0x5151 + idDelta);
                message[4] = static_cast<std::uint8_t>(id >> 8);
                message[5] = static_cast<std::uint8_t>(id);
                const std::uint16_t seq =
                    static_cast<std::uint16_t>(SequenceOf(request) + seqDelta);
                message[6] = static_cast<std::uint8_t>(seq >> 8);
                message[7] = static_cast<std::uint8_t>(seq);
                // The message is a changed copy of the request, so its old checksum no longer fits
                // and must be made anew.
                return Raw(kTarget, 61, Sealed(message));
            }};
}

ScriptedTransport::Arrival TimeExceededAfter(std::uint64_t ms) {
    return {ms, [](const Bytes& request) {
                Bytes quoted = Raw(0x0100000A, 1, request).bytes;
                for (int i = 0; i < 4; ++i)
                    quoted[16 + i] = static_cast<std::uint8_t>(kTarget >> (8 * i));
                Bytes message = {11, 0, 0, 0, 0, 0, 0, 0};
                // 28 bytes are the 20-byte IP header and the first eight bytes of the request,
                // just enough to hold its identifier and sequence.
                message.insert(message.end(), quoted.begin(), quoted.begin() + 28);
                return Raw(kRouter, 250, Sealed(message));
            }};
}

// Each test gets a handle over a scripted transport, with both running on clock_, so waits of
// seconds finish at once and can be compared exactly.
class EchoHandleTest : public ::testing::Test {
protected:
    EchoHandleTest() {
        auto transport = std::make_unique<ScriptedTransport>(clock_);
        // The handle takes ownership; this plain pointer stays for scripting and inspection and is
        // valid as long as handle_ lives.
        transport_ = transport.get();
        handle_ =
            std::make_unique<icmp::EchoHandle>(std::move(transport), [this] { return clock_; });
    }
    // Sends 32 bytes to kTarget. A ttl of 0 passes no options at all, which is how the default TTL
    // is tested.
    DWORD Send(DWORD timeout, int ttl = 0, DWORD replySize = icmp::ReplyBufferSize(32)) {
        Bytes data(32, 0x45);
        IP_OPTION_INFORMATION options{static_cast<std::uint8_t>(ttl), 0, 0, 0, nullptr};
        // Clearing the buffer keeps the record of an earlier Send from passing for this one's. It
        // may also move the storage, so a Reply() reference must not be kept across calls.
        reply_.assign(replySize, 0);
        return handle_->SendEcho(kTarget, data.data(), 32, ttl != 0 ? &options : nullptr,
                                 reply_.data(), replySize, timeout, error_);
    }
    const ICMP_ECHO_REPLY& Reply() const {
        return *reinterpret_cast<const ICMP_ECHO_REPLY*>(reply_.data());
    }

    // Starting away from zero makes a time of day mistaken for a duration show up.
    std::uint64_t clock_ = 1000;
    ScriptedTransport* transport_ = nullptr;
    std::unique_ptr<icmp::EchoHandle> handle_;
    std::vector<std::uint8_t> reply_;
    DWORD error_ = 0;
};

TEST_F(EchoHandleTest, AReplyFillsTheRecordAndItsData) {
    transport_->script = {ReplyAfter(12)};
    ASSERT_EQ(Send(1000), 1u);
    EXPECT_EQ(Reply().Status, IP_SUCCESS);
    EXPECT_EQ(Reply().Address, kTarget);
    // Sent at 1000 and answered at 1012 on the virtual clock.
    EXPECT_EQ(Reply().RoundTripTime, 12u);
    EXPECT_EQ(Reply().Options.Ttl, 61);
    ASSERT_EQ(Reply().DataSize, 32);
    // The data lies in the caller's buffer directly behind the record, and the pointer leads
    // there.
    EXPECT_EQ(Reply().Data, reply_.data() + sizeof(ICMP_ECHO_REPLY));
    EXPECT_EQ(static_cast<const std::uint8_t*>(Reply().Data)[31], 0x45);
    EXPECT_EQ(transport_->destinations.at(0), kTarget);
    EXPECT_EQ(transport_->ttls.at(0), 128) << "no options: the default TTL";
}

TEST_F(EchoHandleTest, OtherTrafficIsPassedOverWithinTheSameWait) {
    // Our own request (loopback), another program's reply, an older reply, then ours.
    transport_->script = {ReplyAfter(1, 0, 0, 8), ReplyAfter(2, 1), ReplyAfter(3, 0, -1),
                          ReplyAfter(40)};
    ASSERT_EQ(Send(1000), 1u);
    // The time counts from the send, not from the last datagram passed over.
    EXPECT_EQ(Reply().RoundTripTime, 40u);
    // One Receive for each of the three strangers and one for the answer.
    EXPECT_EQ(transport_->receives, 4);
    // The next request has a new sequence number: the first one's late answers do not count.
    transport_->script = {ReplyAfter(5, 0, -1)};
    EXPECT_EQ(Send(1000), 0u);
    EXPECT_EQ(error_, IP_REQ_TIMED_OUT);
    EXPECT_NE(SequenceOf(transport_->sent[0]), SequenceOf(transport_->sent[1]));
}

TEST_F(EchoHandleTest, SilenceEndsAtTheTimeout) {
    struct Case {
        std::vector<ScriptedTransport::Arrival> script;
        DWORD timeout;
    };
    // Silence, a reply one millisecond late, and a stranger's reply. The late one stays queued and
    // arrives during the third case, where its sequence number is already out of date.
    const Case cases[] = {{{}, 1000}, {{ReplyAfter(1001)}, 1000}, {{ReplyAfter(3, 1)}, 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeout);
        transport_->script = c.script;
        const std::uint64_t start = clock_;
        EXPECT_EQ(Send(c.timeout), 0u);
        EXPECT_EQ(error_, IP_REQ_TIMED_OUT);
        // Exact equality shows that a datagram passed over neither restarts the wait nor ends it
        // early.
        EXPECT_EQ(clock_ - start, c.timeout);
    }
}

TEST_F(EchoHandleTest, ARoutersTimeExceededIsOneReplyWithItsAddress) {
    transport_->script = {TimeExceededAfter(7)};
    // A router's error counts as a reply, so the return value alone does not mean the target
    // answered; Status tells.
    ASSERT_EQ(Send(10000, 3), 1u);
    EXPECT_EQ(Reply().Status, IP_TTL_EXPIRED_TRANSIT);
    EXPECT_EQ(Reply().Address, kRouter);
    EXPECT_EQ(Reply().DataSize, 0);
    EXPECT_EQ(transport_->ttls.at(0), 3);
}

TEST_F(EchoHandleTest, ErrorsBeforeAnAnswer) {
    // One byte less than needed for 32 bytes of data.
    EXPECT_EQ(Send(1000, 0, icmp::ReplyBufferSize(32) - 1), 0u);
    EXPECT_EQ(error_, IP_BUF_TOO_SMALL);
    EXPECT_TRUE(transport_->sent.empty()) << "nothing is sent without room for the answer";
    // The errno from the transport comes back translated into an IP status.
    transport_->sendError = ENETUNREACH;
    EXPECT_EQ(Send(1000), 0u);
    EXPECT_EQ(error_, IP_DEST_NET_UNREACHABLE);
    // A null data pointer with a nonzero size is refused.
    EXPECT_EQ(handle_->SendEcho(kTarget, nullptr, 4, nullptr, reply_.data(), 100, 10, error_), 0u);
    EXPECT_EQ(error_, ERROR_INVALID_PARAMETER);
}

TEST(IcmpExportsTest, ForeignAndClosedHandlesAreRefused) {
    char buffer[128];
    // The address of a local variable is a readable pointer, but it was never put in the set of
    // live handles.
    int notAHandle = 0;
    EXPECT_EQ(IcmpSendEcho(&notAHandle, kTarget, nullptr, 0, nullptr, buffer, sizeof buffer, 10),
              0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(IcmpCloseHandle(&notAHandle));
    // This is what a failed IcmpCreateFile returns, so closing without checking gives FALSE.
    EXPECT_FALSE(IcmpCloseHandle(INVALID_HANDLE_VALUE));
}

TEST(IcmpExportsTest, PingsTheLoopbackWhereTheMachineAllowsAnIcmpSocket) {
    HANDLE handle = IcmpCreateFile();
    if (handle == INVALID_HANDLE_VALUE)
        GTEST_SKIP() << "no ICMP socket here: net.ipv4.ping_group_range does not admit this "
                        "group and the process has no CAP_NET_RAW";
    unsigned char data[64];
    std::fill(std::begin(data), std::end(data), 0xAA);
    std::vector<unsigned char> reply(icmp::ReplyBufferSize(sizeof data));
    const IPAddr loopback = 0x0100007F;  // 127.0.0.1
    // The same handle and buffer serve three requests in a row, so the first exchange must leave
    // the handle usable.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(IcmpSendEcho(handle, loopback, data, sizeof data, nullptr, reply.data(),
                               static_cast<DWORD>(reply.size()), 2000),
                  1u)
            << GetLastError();
        const auto* record = reinterpret_cast<const ICMP_ECHO_REPLY*>(reply.data());
        EXPECT_EQ(record->Status, IP_SUCCESS);
        EXPECT_EQ(record->Address, loopback);
        EXPECT_EQ(record->DataSize, sizeof data);
        // The last byte of the 64 shows the data came back in full.
        EXPECT_EQ(static_cast<const unsigned char*>(record->Data)[63], 0xAA);
    }
    EXPECT_TRUE(IcmpCloseHandle(handle));
    // The address left the set at the first close, so the second finds nothing and does not touch
    // the deleted object.
    EXPECT_FALSE(IcmpCloseHandle(handle)) << "closed twice";
}

}  // namespace echo_handle_test
