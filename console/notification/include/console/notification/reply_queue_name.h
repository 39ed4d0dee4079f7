// The private reply queue of one e-mail or SMS test: "EmailTest_" and the local date and time
// of the request (year, month, day, hour, minute, second, no leading zeros, joined by "_"), then
// this console's client id and a serial number of the process, so that two tests of one second,
// or of two consoles, never share a queue.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

std::string MakeReplyQueueName(const std::tm& local, const std::string& clientGuid,
                               std::uint64_t serial);
// The same for now (the data host's clock, local time) and the next request serial number.
std::string MakeReplyQueueName(const std::string& clientGuid);
