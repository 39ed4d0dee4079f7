/*
 * Cuts a client's byte stream into heads, frames and plain runs of bytes through one shared block.
 * Each read takes what is unread in the block and calls Fill only when nothing is left, so bytes
 * that came along with one item serve the next. The reads must therefore be made in the order in
 * which the items come on the connection.
 */
#include "request_reader.h"

#include <algorithm>
#include <cstring>

namespace standins::web {

namespace {

// What one read of the source takes at most.
constexpr std::size_t kReaderBlock = 16 * 1024;

}  // namespace

RequestReader::RequestReader(Source source, std::size_t max_head_bytes)
    : source_(std::move(source)), max_head_bytes_(max_head_bytes) {}

bool RequestReader::Fill() {
    if (!block_) block_ = std::make_unique<char[]>(kReaderBlock);
    // With nothing unread both positions go back to 0, which gives the source the whole block to
    // fill.
    if (start_ == end_) start_ = end_ = 0;
    if (end_ == kReaderBlock) {
        std::memmove(block_.get(), block_.get() + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
    }
    const std::size_t got = source_(block_.get() + end_, kReaderBlock - end_);
    if (got == 0) return false;
    end_ += got;
    bytes_read_ += got;
    return true;
}

RequestReader::HeadRead RequestReader::ReadHead(std::string& head) {
    head.clear();
    // The head with its blank line may take max_head_bytes_ + 4; one byte more tells it is over.
    const std::size_t most = max_head_bytes_ + 5;
    std::size_t scan = 0;  // where the search for the end of the head goes on
    for (;;) {
        if (Available() == 0 && !Fill()) return HeadRead::kEnded;
        if (head.empty()) {
            while (Available() > 0 && (block_[start_] == '\r' || block_[start_] == '\n')) ++start_;
            // Only line ends have come so far; the head is still empty, so the next bytes are
            // tested for them too.
            if (Available() == 0) continue;
        }
        const std::size_t take = std::min(Available(), most - head.size());
        head.append(block_.get() + start_, take);
        start_ += take;
        for (; scan < head.size(); ++scan) {
            if (head[scan] != '\n') continue;
            std::size_t after;  // past the empty line that ends the head
            if (scan + 1 < head.size() && head[scan + 1] == '\n') {
                after = scan + 2;
            } else if (scan + 2 < head.size() && head[scan + 1] == '\r' && head[scan + 2] == '\n') {
                after = scan + 3;
            } else if (scan + 1 == head.size() ||
                       (scan + 2 == head.size() && head[scan + 1] == '\r')) {
                // Leaves scan on this line feed, so the next pass tests it again with more bytes,
                // even when the blank line is split between two reads.
                break;  // the next bytes decide
            } else {
                continue;
            }
            // The end is found as soon as its last byte is there, so the bytes given back all
            // belong to this pass's take. For "GET /\r\n\r\nXY" scan is 6 and after is 9: start_
            // goes back by 2 and the head is cut to "GET /".
            start_ -= head.size() - after;  // bytes past the head stay for the next read
            std::size_t cut = scan;
            if (cut > 0 && head[cut - 1] == '\r') --cut;
            head.resize(cut);
            return HeadRead::kWhole;
        }
        if (head.size() >= most) return HeadRead::kTooLarge;
    }
}

bool RequestReader::ReadExact(void* buffer, std::size_t n) {
    auto* out = static_cast<char*>(buffer);
    while (n > 0) {
        if (Available() == 0 && !Fill()) return false;
        const std::size_t take = std::min(Available(), n);
        std::memcpy(out, block_.get() + start_, take);
        start_ += take;
        out += take;
        n -= take;
    }
    return true;
}

bool RequestReader::ReadBytes(std::string& out, std::size_t n) {
    out.assign(n, '\0');
    return n == 0 || ReadExact(out.data(), n);
}

bool RequestReader::Skip(std::uint64_t n) {
    while (n > 0) {
        if (Available() == 0 && !Fill()) return false;
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(Available(), n));
        start_ += take;
        n -= take;
    }
    return true;
}

bool RequestReader::ReadFrame(std::string& body, std::int32_t max) {
    body.clear();
    unsigned char head[5];
    if (!ReadExact(head, sizeof head) || head[0] != 3) return false;
    // The bytes are unsigned, so none is sign-extended when shifted; 00 01 00 00 gives 256.
    const std::uint32_t length =
        static_cast<std::uint32_t>(head[1]) | static_cast<std::uint32_t>(head[2]) << 8 |
        static_cast<std::uint32_t>(head[3]) << 16 | static_cast<std::uint32_t>(head[4]) << 24;
    if (length > static_cast<std::uint32_t>(max)) return false;
    // The body grows as its bytes come (appending), never to the announced length at once.
    while (body.size() < length) {
        if (Available() == 0 && !Fill()) return false;
        const std::size_t take = std::min<std::size_t>(Available(), length - body.size());
        body.append(block_.get() + start_, take);
        start_ += take;
    }
    return true;
}

// What is already in the block is dropped without being counted. The limit is tested before each
// read, so the last block may pass it: with a limit of 20000 and two full blocks, 32768 bytes are
// dropped.
void RequestReader::Drain(std::uint64_t limit) {
    std::uint64_t dropped = 0;
    start_ = end_;
    while (dropped < limit && Fill()) {
        dropped += Available();
        start_ = end_;
    }
}

}  // namespace standins::web
