#include "foundation/containers/md5.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace vorn {

namespace {

constexpr std::uint8_t kPadding[64] = {0x80};

inline std::uint32_t RotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
inline std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return (x & y) | (~x & z);
}
inline std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return (x & z) | (y & ~z);
}
inline std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
inline std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); }

template <std::uint32_t (*Fn)(std::uint32_t, std::uint32_t, std::uint32_t)>
inline void Step(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                 std::uint32_t x, int s, std::uint32_t ac) {
    a = RotateLeft(a + Fn(b, c, d) + x + ac, s) + b;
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
    std::uint32_t a = context->state[0], b = context->state[1], c = context->state[2],
                  d = context->state[3];
    std::uint32_t x[16];
    MD5Decode(block, x);

    Step<F>(a, b, c, d, x[0], 7, 0xd76aa478);
    Step<F>(d, a, b, c, x[1], 12, 0xe8c7b756);
    Step<F>(c, d, a, b, x[2], 17, 0x242070db);
    Step<F>(b, c, d, a, x[3], 22, 0xc1bdceee);
    Step<F>(a, b, c, d, x[4], 7, 0xf57c0faf);
    Step<F>(d, a, b, c, x[5], 12, 0x4787c62a);
    Step<F>(c, d, a, b, x[6], 17, 0xa8304613);
    Step<F>(b, c, d, a, x[7], 22, 0xfd469501);
    Step<F>(a, b, c, d, x[8], 7, 0x698098d8);
    Step<F>(d, a, b, c, x[9], 12, 0x8b44f7af);
    Step<F>(c, d, a, b, x[10], 17, 0xffff5bb1);
    Step<F>(b, c, d, a, x[11], 22, 0x895cd7be);
    Step<F>(a, b, c, d, x[12], 7, 0x6b901122);
    Step<F>(d, a, b, c, x[13], 12, 0xfd987193);
    Step<F>(c, d, a, b, x[14], 17, 0xa679438e);
    Step<F>(b, c, d, a, x[15], 22, 0x49b40821);

    Step<G>(a, b, c, d, x[1], 5, 0xf61e2562);
    Step<G>(d, a, b, c, x[6], 9, 0xc040b340);
    Step<G>(c, d, a, b, x[11], 14, 0x265e5a51);
    Step<G>(b, c, d, a, x[0], 20, 0xe9b6c7aa);
    Step<G>(a, b, c, d, x[5], 5, 0xd62f105d);
    Step<G>(d, a, b, c, x[10], 9, 0x02441453);
    Step<G>(c, d, a, b, x[15], 14, 0xd8a1e681);
    Step<G>(b, c, d, a, x[4], 20, 0xe7d3fbc8);
    Step<G>(a, b, c, d, x[9], 5, 0x21e1cde6);
    Step<G>(d, a, b, c, x[14], 9, 0xc33707d6);
    Step<G>(c, d, a, b, x[3], 14, 0xf4d50d87);
    Step<G>(b, c, d, a, x[8], 20, 0x455a14ed);
    Step<G>(a, b, c, d, x[13], 5, 0xa9e3e905);
    Step<G>(d, a, b, c, x[2], 9, 0xfcefa3f8);
    Step<G>(c, d, a, b, x[7], 14, 0x676f02d9);
    Step<G>(b, c, d, a, x[12], 20, 0x8d2a4c8a);

    Step<H>(a, b, c, d, x[5], 4, 0xfffa3942);
    Step<H>(d, a, b, c, x[8], 11, 0x8771f681);
    Step<H>(c, d, a, b, x[11], 16, 0x6d9d6122);
    Step<H>(b, c, d, a, x[14], 23, 0xfde5380c);
    Step<H>(a, b, c, d, x[1], 4, 0xa4beea44);
    Step<H>(d, a, b, c, x[4], 11, 0x4bdecfa9);
    Step<H>(c, d, a, b, x[7], 16, 0xf6bb4b60);
    Step<H>(b, c, d, a, x[10], 23, 0xbebfbc70);
    Step<H>(a, b, c, d, x[13], 4, 0x289b7ec6);
    Step<H>(d, a, b, c, x[0], 11, 0xeaa127fa);
    Step<H>(c, d, a, b, x[3], 16, 0xd4ef3085);
    Step<H>(b, c, d, a, x[6], 23, 0x04881d05);
    Step<H>(a, b, c, d, x[9], 4, 0xd9d4d039);
    Step<H>(d, a, b, c, x[12], 11, 0xe6db99e5);
    Step<H>(c, d, a, b, x[15], 16, 0x1fa27cf8);
    Step<H>(b, c, d, a, x[2], 23, 0xc4ac5665);

    Step<I>(a, b, c, d, x[0], 6, 0xf4292244);
    Step<I>(d, a, b, c, x[7], 10, 0x432aff97);
    Step<I>(c, d, a, b, x[14], 15, 0xab9423a7);
    Step<I>(b, c, d, a, x[5], 21, 0xfc93a039);
    Step<I>(a, b, c, d, x[12], 6, 0x655b59c3);
    Step<I>(d, a, b, c, x[3], 10, 0x8f0ccc92);
    Step<I>(c, d, a, b, x[10], 15, 0xffeff47d);
    Step<I>(b, c, d, a, x[1], 21, 0x85845dd1);
    Step<I>(a, b, c, d, x[8], 6, 0x6fa87e4f);
    Step<I>(d, a, b, c, x[15], 10, 0xfe2ce6e0);
    Step<I>(c, d, a, b, x[6], 15, 0xa3014314);
    Step<I>(b, c, d, a, x[13], 21, 0x4e0811a1);
    Step<I>(a, b, c, d, x[4], 6, 0xf7537e82);
    Step<I>(d, a, b, c, x[11], 10, 0xbd3af235);
    Step<I>(c, d, a, b, x[2], 15, 0x2ad7d2bb);
    Step<I>(b, c, d, a, x[9], 21, 0xeb86d391);

    context->state[0] += a;
    context->state[1] += b;
    context->state[2] += c;
    context->state[3] += d;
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

    const std::size_t partLength = 64 - index;
    std::size_t i = 0;
    if (count >= partLength) {
        std::memcpy(&context->buffer[index], input, partLength);
        MD5Transform(context->buffer, context);
        for (i = partLength; i + 63 < count; i += 64) MD5Transform(&input[i], context);
        index = 0;
    }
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
    // Files are always read as bytes; text mode then turns CR LF into LF. A folder opens as a
    // stream here but is no file to digest.
    std::error_code ec;
    const bool isFolder = std::filesystem::is_directory(path, ec);
    std::ifstream in;
    if (!isFolder) in.open(path, std::ios::in | std::ios::binary);
    if (isFolder || in.fail() || in.bad()) {
        if (output) *output = "file open error";
        return false;
    }
    MD5Context context;
    MD5Init(&context);
    char chunk[1024];
    char translated[1024];
    bool pendingCr = false;  // a CR at the end of the previous chunk, not yet known to end a line
    while (in) {
        in.read(chunk, sizeof chunk);
        const std::streamsize got = in.gcount();
        if (got <= 0) break;
        if (binary) {
            MD5Update(static_cast<std::size_t>(got), &context, chunk);
            continue;
        }
        std::size_t n = 0;
        for (std::streamsize i = 0; i < got; ++i) {
            const char c = chunk[i];
            if (pendingCr) {
                pendingCr = false;
                if (c != '\n') translated[n++] = '\r';
                if (n == sizeof translated) {
                    MD5Update(n, &context, translated);
                    n = 0;
                }
            }
            if (c == '\r') {
                pendingCr = true;
                continue;
            }
            translated[n++] = c;
            if (n == sizeof translated) {
                MD5Update(n, &context, translated);
                n = 0;
            }
        }
        MD5Update(n, &context, translated);
    }
    if (pendingCr) MD5Update(1, &context, "\r");
    if (output) *output = MD5GetHexDigest(&context);
    return true;
}

}  // namespace vorn
