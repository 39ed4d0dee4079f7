// What the web service reads from a client, in blocks: request heads up to their blank line,
// bodies it drops, and the command channel's frames. Bytes that arrive past one item are kept
// for the next. Memory follows the bytes received: a head is refused as soon as it passes its
// limit, and a frame's body grows with its bytes as they come, never with the length it
// announces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace standins::web {

class RequestReader {
public:
    // Reads up to n bytes that are there (waiting for at least one); 0 when the connection
    // ends (closed, failed, or past a deadline).
    using Source = std::function<std::size_t(void* buffer, std::size_t n)>;

    RequestReader(Source source, std::size_t max_head_bytes);

    enum class HeadRead {
        kWhole,     // `head` holds the request line and fields, without the blank line
        kTooLarge,  // more than max_head_bytes came without a blank line (nothing more is read)
        kEnded,     // the connection ended first
    };
    // A head ends at its first empty line: "\r\n\r\n" or a bare "\n\n" (either line end).
    // Empty lines before the request line are skipped.
    HeadRead ReadHead(std::string& head);
    // Reads and drops n bytes; false when the connection ends first.
    bool Skip(std::uint64_t n);
    // Reads n bytes into `out`; false when the connection ends first.
    bool ReadBytes(std::string& out, std::size_t n);
    // A command-channel frame: tag 3, a 32-bit little-endian length from 0 to max, the body.
    // False on another tag, a length out of range, or an end before the body is whole.
    bool ReadFrame(std::string& body, std::int32_t max);
    // Reads and drops what the peer still sends, up to `limit` bytes or its end, so that a reply
    // already sent reaches a client that is still sending instead of being lost to a reset.
    void Drain(std::uint64_t limit);

    // Bytes taken from the source so far.
    std::uint64_t bytes_read() const { return bytes_read_; }

private:
    // Reads what is there into the block (a block at most); false when the connection ended.
    bool Fill();
    std::size_t Available() const { return end_ - start_; }
    bool ReadExact(void* buffer, std::size_t n);

    Source source_;
    const std::size_t max_head_bytes_;
    std::unique_ptr<char[]> block_;  // made at the first read
    std::size_t start_ = 0;          // unread bytes are block_[start_, end_)
    std::size_t end_ = 0;
    std::uint64_t bytes_read_ = 0;
};

}  // namespace standins::web
