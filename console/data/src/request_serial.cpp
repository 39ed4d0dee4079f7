/*
 * Issues process-wide serial numbers, the first being 1, and appends them to stamps to keep these
 * distinct.
 */
#include "console/data/request_serial.h"

#include <atomic>

namespace {
std::atomic<std::uint64_t> g_serial{0};
}  // namespace

std::uint64_t NextRequestSerial() { return g_serial.fetch_add(1) + 1; }

std::string MakeUniqueStamp(const std::string& stamp) {
    return stamp + "." + std::to_string(NextRequestSerial());
}
