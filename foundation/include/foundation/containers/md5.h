// MD5 (RFC 1321) with the lowercase hexadecimal form in which user passwords are compared and
// sent, and the digests of a text and of a file behind the console's digest exports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vorn {

struct MD5Context {
    std::uint32_t state[4];   // chaining values A, B, C, D
    std::uint32_t count[2];   // message bits added so far, low word first
    std::uint8_t buffer[64];  // the not yet transformed part of the current block
    std::uint8_t digest[16];  // the finished digest
    std::uint8_t finished;    // set while digest holds the digest of everything added
};

// Starts a context with the initial chaining values, a zero bit count and a clear finished flag.
void MD5Init(MD5Context* context);
// Starts a context and adds all bytes of text; returns the context.
MD5Context* MD5HashString(const std::string& text, MD5Context* context);
// Adds count bytes and clears the finished flag.
void MD5Update(std::size_t count, MD5Context* context, const void* bytes);
// Pads and finishes into context->digest. The state and bit count are left as they were, so
// more data may still be added and a later digest covers everything added.
void MD5Final(MD5Context* context);
// The block transform on the state.
void MD5Transform(const std::uint8_t block[64], MD5Context* context);
// The sixteen little-endian 32-bit words of a 64-byte block.
void MD5Decode(const std::uint8_t block[64], std::uint32_t words[16]);
// 32 lowercase hexadecimal characters, high half of each byte first.
std::string MD5ToHex(const std::uint8_t digest[16]);
// Finishes the context when it is not finished yet and returns the digest's hex form.
std::string MD5GetHexDigest(MD5Context* context);

// The hex digest of all bytes of text into *output; always true.
bool StringDigest(std::string text, std::string* output);
// The hex digest of a file's content into *output. In text mode CR LF line ends are read as LF,
// as text-mode files are on the platform the product came from; binary mode takes every byte.
// A file that cannot be opened gives false and the output "file open error".
bool FileDigest(std::string path, std::string* output, bool binary);

}  // namespace vorn
