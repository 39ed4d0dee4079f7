#include "console/notification/reply_queue_name.h"

#include <cstdio>

#include "console/data/data_host.h"
#include "console/data/request_serial.h"

std::string MakeReplyQueueName(const std::tm& local, const std::string& clientGuid,
                               std::uint64_t serial) {
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "EmailTest_%d_%d_%d_%d_%d_%d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return std::string(stamp) + "_" + clientGuid + "_" + std::to_string(serial);
}

std::string MakeReplyQueueName(const std::string& clientGuid) {
    const std::time_t now = static_cast<std::time_t>(GetDataHost().Now());
    std::tm local{};
    localtime_r(&now, &local);
    return MakeReplyQueueName(local, clientGuid, NextRequestSerial());
}
