// Feeds arbitrary bytes to the readers of the client queue's notices: the two queue records
// (state change, CLIENTUPDATE) taken by the listener under every label, and the parameter texts
// and threshold XML of other consoles' changes. The first byte picks the reader; the rest is
// its input.
#include <cstdint>
#include <cstring>
#include <string>

#include "console/core/client_queue_listener.h"
#include "console/core/client_update_handlers.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_records.h"
#include "console/core/state_change_data.h"
#include "foundation/values/variable_data.h"

namespace {

CHqDataDocoment& Document() {
    static CHqDataDocoment document;
    return document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 6;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (which) {
        case 0: {
            StateChangeData record;
            record.CopyFrom(input.data(), input.size());
            const std::string id = record.GetId();
            if (id.size() > StateChangeData::kMaxIdLength) __builtin_trap();
            unsigned char out[StateChangeData::kSize];
            record.CopyTo(out);
            break;
        }
        case 1: {
            ClientUpdateRecord record;
            record.Init();
            record.CopyFrom(input.data(), input.size());
            if (record.Key().size() >= ClientUpdateRecord::kKeySize ||
                record.Sender().size() >= ClientUpdateRecord::kSenderSize ||
                record.Body().size() >= ClientUpdateRecord::kBodySize)
                __builtin_trap();
            SplitClientIds(record.Key());
            break;
        }
        case 2: {
            // The listener under each label; no thread to post to and no pauses, so every
            // record it makes is freed on the spot.
            CHqDataDocoment& document = Document();
            document.m_dwStateChangeThreadId = 0;
            CClientQueueListener listener(document);
            listener.SetPause([](std::chrono::milliseconds) { return false; });
            vorn::VariableData value;
            value.SetBinary(input.data(), static_cast<int>(input.size()), true);
            for (const char* label : {"1201", "1202", "1203", "1204", "1205", "x"})
                listener.HandleMessage(label, value);
            document.GetLoadContext().synchronization = 1;
            break;
        }
        case 3: {
            SplitNamedValues(input, ':', ';');
            SplitNamedValues(input, '=', ',');
            std::string first, second;
            SplitCheckErrValues(input, first, second);
            break;
        }
        case 4: {
            BatchThresholdChange change;
            if (ParseBatchThreshold(input, change)) FreeBatchThreshold(change);
            break;
        }
        case 5: {
            const std::size_t nul = input.find('\0');
            IniKeyWindowCode(input.substr(0, nul),
                             nul == std::string::npos ? std::string() : input.substr(nul + 1));
            break;
        }
    }
    return 0;
}
