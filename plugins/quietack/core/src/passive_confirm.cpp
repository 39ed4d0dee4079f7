/*
 * Packs a monitor key and a port into one buffer, sends it as a command over a pooled web handle
 * and turns the outcome into a text. Packing comes first, so a payload that cannot be built never
 * takes a handle. The result's kind decides which of its other fields the message uses. The pool
 * must be initialised before a confirmation is sent.
 */
#include "quietack/passive_confirm.h"

#include <cstdio>

#include "console/data/packed_values.h"
#include "console/data/web_handle.h"
#include "console/data/web_handle_pool.h"
#include "platform/cstring.h"

namespace {

// A text value takes its tag, its bytes and a NUL; an integer value its tag and four bytes.
constexpr int kIntValueBytes = 5;

}  // namespace

bool PackPassiveConfirm(const std::string& monitorKey, int webPort,
                        std::vector<std::uint8_t>& payload, std::string& field) {
    // The 2 is the tag and the closing NUL. A key of 24 characters takes 26 bytes, and with the 5
    // of the port the payload is 31.
    const int textBytes = static_cast<int>(monitorKey.size()) + 2;
    payload.assign(static_cast<std::size_t>(textBytes + kIntValueBytes), 0);
    std::uint8_t* cursor = payload.data();
    if (PackTextValue(cursor, textBytes, monitorKey.c_str()) != textBytes) {
        field = "Id";
        return false;
    }
    // The cursor has moved past the text by now, so the port follows it directly.
    if (PackIntValue(cursor, kIntValueBytes, webPort) != kIntValueBytes) {
        field = "port";
        return false;
    }
    return true;
}

PassiveConfirmResult ConfirmPassiveMonitor(const std::string& monitorKey, const std::string& server,
                                           int webPort) {
    PassiveConfirmResult result;
    std::vector<std::uint8_t> payload;
    if (!PackPassiveConfirm(monitorKey, webPort, payload, result.field)) {
        result.kind = PassiveConfirmResult::kNotPacked;
        return result;
    }
    CWebHandleGuard handle(server, webPort);
    if (!handle) {
        result.kind = PassiveConfirmResult::kNoHandle;
        return result;
    }
    const int length = static_cast<int>(payload.size());
    int sent = handle.get()->SendCommand("PassiveConfirm", payload.data(), length);
    // Anything but 1 is tried once more with the same payload and handle, so one call can send the
    // command twice. Only the second result is kept: 5 and then 1 counts as confirmed with error
    // 0.
    if (sent != 1) sent = handle.get()->SendCommand("PassiveConfirm", payload.data(), length);
    result.kind = sent == 1 ? PassiveConfirmResult::kConfirmed : PassiveConfirmResult::kFailed;
    result.error = sent == 1 ? 0 : sent;
    return result;
}

std::string PassiveConfirmMessage(const PassiveConfirmResult& result) {
    // Large enough for both formats with the longest int, which needs 39 bytes including the NUL.
    char text[96];
    switch (result.kind) {
        case PassiveConfirmResult::kConfirmed: {
            CString confirmed;
            confirmed.LoadString(kQuietAckTextConfirmed);
            return confirmed.GetString();
        }
        case PassiveConfirmResult::kNoHandle:
            std::snprintf(text, sizeof text, "Confirm Failed, Error Id = %d", 0);
            return text;
        case PassiveConfirmResult::kFailed:
            std::snprintf(text, sizeof text, "Confirm Failed! Error Id = %d", result.error);
            return text;
        case PassiveConfirmResult::kNotPacked:
            break;
    }
    return "serialize " + result.field + " failed";
}
