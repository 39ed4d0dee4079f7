// QuietAck's one action: tell the web service, through the command channel, that the operator
// has confirmed a passive monitor, with one retry, and the text the operator is shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Text ids of QuietAck's string table.
constexpr unsigned kQuietAckTextConfirmed = 7000;
constexpr unsigned kQuietAckTextFailed = 7001;
constexpr unsigned kQuietAckTextPassive = 7002;

struct PassiveConfirmResult {
    enum Kind {
        kConfirmed,  // the first or the second attempt answered "ok..="
        kNoHandle,   // no web handle within the pool's wait
        kFailed,     // both attempts failed; `error` is the second one's result
        kNotPacked,  // the payload could not be packed; `field` names the value
    } kind = kFailed;
    int error = 0;  // n of "error=n", 0 for another reply, -1 when the exchange failed
    std::string field;
};

// The request's payload: the monitor key as a text value, then the web port as a 32-bit
// integer value, in a buffer of exactly their size. False with the failing field's name
// ("Id" or "port").
bool PackPassiveConfirm(const std::string& monitorKey, int webPort,
                        std::vector<std::uint8_t>& payload, std::string& field);

PassiveConfirmResult ConfirmPassiveMonitor(const std::string& monitorKey, const std::string& server,
                                           int webPort);

// What the operator is shown for a result (text 7000 of the module's string table on success).
std::string PassiveConfirmMessage(const PassiveConfirmResult& result);
