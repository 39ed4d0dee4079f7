// Raw socket steps for tests that drive one end of a connection by hand.
#pragma once

#include <cstddef>
#include <string>

namespace tarvex_test {

// Sends all of bytes; false when the connection fails first.
bool SendAllRaw(int fd, const std::string& bytes);
// Receives until `count` bytes arrived, the peer closed or `ms` passed without data.
std::string RecvRaw(int fd, size_t count, int ms = 5000);
// Whether `fd` has bytes (or an end) to read right now.
bool ReadableNow(int fd);
// Closes with a reset instead of a FIN.
void ResetClose(int fd);

}  // namespace tarvex_test
