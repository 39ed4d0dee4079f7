// The 32-bit word checksum.
#pragma once

namespace vorn {

// Complement of the wrapping sum of the little-endian 32-bit words and the trailing bytes.
unsigned int Checksum(const unsigned char* data, unsigned length);

}  // namespace vorn
