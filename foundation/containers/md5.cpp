#include "foundation/containers/md5.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

namespace vorn {

namespace {

constexpr std::uint8_t kPadding[64] = {0x80};

inline std::uint32_t RotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// One step of each round. The round functions take the forms with the fewest dependent
// operations: F picks c or d by b; G's two terms share no bits, so they are added one at a time and
// the one not depending on b is added before b is known.
inline void StepF(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                  std::uint32_t x, int s, std::uint32_t k) {
    a = RotateLeft(a + x + k + (d ^ (b & (c ^ d))), s) + b;
}
inline void StepG(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                  std::uint32_t x, int s, std::uint32_t k) {
    a = RotateLeft(a + x + k + (c & ~d) + (b & d), s) + b;
}
inline void StepH(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                  std::uint32_t x, int s, std::uint32_t k) {
    a = RotateLeft(a + x + k + (b ^ c ^ d), s) + b;
}
inline void StepI(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                  std::uint32_t x, int s, std::uint32_t k) {
    a = RotateLeft(a + x + k + (c ^ (b | ~d)), s) + b;
}

// Message word i of a block, read in place as little-endian.
inline std::uint32_t Word(const std::uint8_t* block, int i) {
    std::uint32_t word;
    std::memcpy(&word, block + 4 * i, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
    return word;
}

// The compression function over `blocks` consecutive 64-byte blocks read straight from `data`:
// the chaining values stay in registers from one block to the next, and every step is written out
// with its word, shift and constant.
void TransformBlocks(std::uint32_t state[4], const std::uint8_t* data, std::size_t blocks) {
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (; blocks > 0; --blocks, data += 64) {
        const std::uint32_t a0 = a, b0 = b, c0 = c, d0 = d;
        StepF(a, b, c, d, Word(data, 0), 7, 0xd76aa478);
        StepF(d, a, b, c, Word(data, 1), 12, 0xe8c7b756);
        StepF(c, d, a, b, Word(data, 2), 17, 0x242070db);
        StepF(b, c, d, a, Word(data, 3), 22, 0xc1bdceee);
        StepF(a, b, c, d, Word(data, 4), 7, 0xf57c0faf);
        StepF(d, a, b, c, Word(data, 5), 12, 0x4787c62a);
        StepF(c, d, a, b, Word(data, 6), 17, 0xa8304613);
        StepF(b, c, d, a, Word(data, 7), 22, 0xfd469501);
        StepF(a, b, c, d, Word(data, 8), 7, 0x698098d8);
        StepF(d, a, b, c, Word(data, 9), 12, 0x8b44f7af);
        StepF(c, d, a, b, Word(data, 10), 17, 0xffff5bb1);
        StepF(b, c, d, a, Word(data, 11), 22, 0x895cd7be);
        StepF(a, b, c, d, Word(data, 12), 7, 0x6b901122);
        StepF(d, a, b, c, Word(data, 13), 12, 0xfd987193);
        StepF(c, d, a, b, Word(data, 14), 17, 0xa679438e);
        StepF(b, c, d, a, Word(data, 15), 22, 0x49b40821);
        StepG(a, b, c, d, Word(data, 1), 5, 0xf61e2562);
        StepG(d, a, b, c, Word(data, 6), 9, 0xc040b340);
        StepG(c, d, a, b, Word(data, 11), 14, 0x265e5a51);
        StepG(b, c, d, a, Word(data, 0), 20, 0xe9b6c7aa);
        StepG(a, b, c, d, Word(data, 5), 5, 0xd62f105d);
        StepG(d, a, b, c, Word(data, 10), 9, 0x02441453);
        StepG(c, d, a, b, Word(data, 15), 14, 0xd8a1e681);
        StepG(b, c, d, a, Word(data, 4), 20, 0xe7d3fbc8);
        StepG(a, b, c, d, Word(data, 9), 5, 0x21e1cde6);
        StepG(d, a, b, c, Word(data, 14), 9, 0xc33707d6);
        StepG(c, d, a, b, Word(data, 3), 14, 0xf4d50d87);
        StepG(b, c, d, a, Word(data, 8), 20, 0x455a14ed);
        StepG(a, b, c, d, Word(data, 13), 5, 0xa9e3e905);
        StepG(d, a, b, c, Word(data, 2), 9, 0xfcefa3f8);
        StepG(c, d, a, b, Word(data, 7), 14, 0x676f02d9);
        StepG(b, c, d, a, Word(data, 12), 20, 0x8d2a4c8a);
        StepH(a, b, c, d, Word(data, 5), 4, 0xfffa3942);
        StepH(d, a, b, c, Word(data, 8), 11, 0x8771f681);
        StepH(c, d, a, b, Word(data, 11), 16, 0x6d9d6122);
        StepH(b, c, d, a, Word(data, 14), 23, 0xfde5380c);
        StepH(a, b, c, d, Word(data, 1), 4, 0xa4beea44);
        StepH(d, a, b, c, Word(data, 4), 11, 0x4bdecfa9);
        StepH(c, d, a, b, Word(data, 7), 16, 0xf6bb4b60);
        StepH(b, c, d, a, Word(data, 10), 23, 0xbebfbc70);
        StepH(a, b, c, d, Word(data, 13), 4, 0x289b7ec6);
        StepH(d, a, b, c, Word(data, 0), 11, 0xeaa127fa);
        StepH(c, d, a, b, Word(data, 3), 16, 0xd4ef3085);
        StepH(b, c, d, a, Word(data, 6), 23, 0x04881d05);
        StepH(a, b, c, d, Word(data, 9), 4, 0xd9d4d039);
        StepH(d, a, b, c, Word(data, 12), 11, 0xe6db99e5);
        StepH(c, d, a, b, Word(data, 15), 16, 0x1fa27cf8);
        StepH(b, c, d, a, Word(data, 2), 23, 0xc4ac5665);
        StepI(a, b, c, d, Word(data, 0), 6, 0xf4292244);
        StepI(d, a, b, c, Word(data, 7), 10, 0x432aff97);
        StepI(c, d, a, b, Word(data, 14), 15, 0xab9423a7);
        StepI(b, c, d, a, Word(data, 5), 21, 0xfc93a039);
        StepI(a, b, c, d, Word(data, 12), 6, 0x655b59c3);
        StepI(d, a, b, c, Word(data, 3), 10, 0x8f0ccc92);
        StepI(c, d, a, b, Word(data, 10), 15, 0xffeff47d);
        StepI(b, c, d, a, Word(data, 1), 21, 0x85845dd1);
        StepI(a, b, c, d, Word(data, 8), 6, 0x6fa87e4f);
        StepI(d, a, b, c, Word(data, 15), 10, 0xfe2ce6e0);
        StepI(c, d, a, b, Word(data, 6), 15, 0xa3014314);
        StepI(b, c, d, a, Word(data, 13), 21, 0x4e0811a1);
        StepI(a, b, c, d, Word(data, 4), 6, 0xf7537e82);
        StepI(d, a, b, c, Word(data, 11), 10, 0xbd3af235);
        StepI(c, d, a, b, Word(data, 2), 15, 0x2ad7d2bb);
        StepI(b, c, d, a, Word(data, 9), 21, 0xeb86d391);
        a += a0;
        b += b0;
        c += c0;
        d += d0;
    }
    state[0] = a;
    state[1] = b;
    state[2] = c;
    state[3] = d;
}

void Encode(const std::uint32_t* words, std::size_t n, std::uint8_t* out) {
    for (std::size_t i = 0; i < n; ++i) {
        out[4 * i] = static_cast<std::uint8_t>(words[i]);
        out[4 * i + 1] = static_cast<std::uint8_t>(words[i] >> 8);
        out[4 * i + 2] = static_cast<std::uint8_t>(words[i] >> 16);
        out[4 * i + 3] = static_cast<std::uint8_t>(words[i] >> 24);
    }
}

}  // namespace

void MD5Init(MD5Context* context) {
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
    context->count[0] = context->count[1] = 0;
    std::memset(context->buffer, 0, sizeof context->buffer);
    std::memset(context->digest, 0, sizeof context->digest);
    context->finished = 0;
}

MD5Context* MD5HashString(const std::string& text, MD5Context* context) {
    MD5Init(context);
    MD5Update(text.size(), context, text.data());
    return context;
}

void MD5Decode(const std::uint8_t block[64], std::uint32_t words[16]) {
    for (int i = 0; i < 16; ++i) {
        words[i] = static_cast<std::uint32_t>(block[4 * i]) |
                   (static_cast<std::uint32_t>(block[4 * i + 1]) << 8) |
                   (static_cast<std::uint32_t>(block[4 * i + 2]) << 16) |
                   (static_cast<std::uint32_t>(block[4 * i + 3]) << 24);
    }
}

void MD5Transform(const std::uint8_t block[64], MD5Context* context) {
    TransformBlocks(context->state, block, 1);
}

void MD5Update(std::size_t count, MD5Context* context, const void* bytes) {
    context->finished = 0;
    if (count == 0) return;
    const auto* input = static_cast<const std::uint8_t*>(bytes);
    std::size_t index = (context->count[0] >> 3) & 0x3F;
    // The bit count is 64 bits wide, kept as two words.
    const std::uint64_t bits =
        ((static_cast<std::uint64_t>(context->count[1]) << 32) | context->count[0]) +
        (static_cast<std::uint64_t>(count) << 3);
    context->count[0] = static_cast<std::uint32_t>(bits);
    context->count[1] = static_cast<std::uint32_t>(bits >> 32);

    std::size_t i = 0;
    if (index != 0) {
        // Complete the buffered block first.
        const std::size_t partLength = 64 - index;
        if (count < partLength) {
            std::memcpy(&context->buffer[index], input, count);
            return;
        }
        std::memcpy(&context->buffer[index], input, partLength);
        TransformBlocks(context->state, context->buffer, 1);
        i = partLength;
        index = 0;
    }
    // Whole blocks are transformed where they lie; only a trailing part block is copied.
    const std::size_t blocks = (count - i) / 64;
    TransformBlocks(context->state, input + i, blocks);
    i += blocks * 64;
    std::memcpy(&context->buffer[index], &input[i], count - i);
}

void MD5Final(MD5Context* context) {
    // Finish on a copy so that the running state stays as it was.
    MD5Context work = *context;
    std::uint8_t bits[8];
    Encode(work.count, 2, bits);
    const std::size_t index = (work.count[0] >> 3) & 0x3F;
    const std::size_t padLength = index < 56 ? 56 - index : 120 - index;
    MD5Update(padLength, &work, kPadding);
    MD5Update(8, &work, bits);
    Encode(work.state, 4, context->digest);
}

std::string MD5ToHex(const std::uint8_t digest[16]) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 0x0F];
    }
    return out;
}

std::string MD5GetHexDigest(MD5Context* context) {
    if (!context->finished) {
        context->finished = 1;
        MD5Final(context);
    }
    return MD5ToHex(context->digest);
}

bool StringDigest(std::string text, std::string* output) {
    MD5Context context;
    MD5HashString(text, &context);
    if (output) *output = MD5GetHexDigest(&context);
    return true;
}

bool FileDigest(std::string path, std::string* output, bool binary) {
    // Files are always read as bytes, a megabyte at a time straight into the digest; text mode
    // first turns CR LF into LF in place. A folder opens here but is no file to digest.
    std::error_code ec;
    const bool isFolder = std::filesystem::is_directory(path, ec);
    const int fd = isFolder ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (output) *output = "file open error";
        return false;
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    const std::unique_ptr<std::uint8_t[]> chunk(new std::uint8_t[kChunk]);
    MD5Context context;
    MD5Init(&context);
    bool pendingCr = false;  // a CR at the end of the previous chunk, not yet known to end a line
    bool failed = false;
    for (;;) {
        const ssize_t got = ::read(fd, chunk.get(), kChunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            failed = true;
            break;
        }
        if (got == 0) break;
        std::size_t n = static_cast<std::size_t>(got);
        if (!binary) {
            std::uint8_t* bytes = chunk.get();
            // The CR held over from the previous chunk ends a line only before an LF.
            if (pendingCr && bytes[0] != '\n') MD5Update(1, &context, "\r");
            pendingCr = false;
            // Compacting in place never overtakes the reading position: a CR is written out
            // only after the byte behind it has been read.
            std::size_t out = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint8_t c = bytes[i];
                if (pendingCr) {
                    pendingCr = false;
                    if (c != '\n') bytes[out++] = '\r';
                }
                if (c == '\r') {
                    pendingCr = true;
                    continue;
                }
                bytes[out++] = c;
            }
            n = out;
        }
        MD5Update(n, &context, chunk.get());
    }
    ::close(fd);
    if (failed) {
        // A read that fails part way gives no digest rather than the digest of a part.
        if (output) *output = "file open error";
        return false;
    }
    if (pendingCr) MD5Update(1, &context, "\r");
    if (output) *output = MD5GetHexDigest(&context);
    return true;
}

}  // namespace vorn
