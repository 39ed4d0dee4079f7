// Names of private reply queues are made from the clock, to the second. Two requests of one
// process in the same second would share a queue, take each other's answers and delete it under
// each other; a process-wide serial number joined to the time stamp keeps them apart.
#pragma once

#include <cstdint>
#include <string>

// 1, 2, 3, ... for the life of the process; safe from any thread.
std::uint64_t NextRequestSerial();
// `stamp` with "." and the next serial number appended.
std::string MakeUniqueStamp(const std::string& stamp);
