#include "foundation/containers/checksum.h"

namespace vorn {

unsigned int Checksum(const unsigned char* data, unsigned length) {
    unsigned int sum = 0;
    unsigned words = length / 4;
    for (unsigned i = 0; i < words; ++i) {
        const unsigned char* w = data + i * 4;
        sum += static_cast<unsigned int>(w[0]) | static_cast<unsigned int>(w[1]) << 8 |
               static_cast<unsigned int>(w[2]) << 16 | static_cast<unsigned int>(w[3]) << 24;
    }
    for (unsigned i = words * 4; i < length; ++i) sum += data[i];
    return ~sum;
}

}  // namespace vorn
