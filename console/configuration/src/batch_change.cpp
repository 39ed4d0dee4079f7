#include "console/configuration/batch_change.h"

#include <cstring>

#include "console/data/console_helpers.h"
#include "console/data/threshold_record.h"

namespace {
constexpr int kThresholdRoomShort = 20601;
}  // namespace

int BatchOutcomeTextId(int result) { return result == 1 ? kTextBatchDone : kTextBatchNotDone; }

int BatchOutcomeBoxType(int result) { return result == 1 ? kBoxInformation : kBoxError; }

int PackThresholdPayload(const ThresholdRecord& warning, const ThresholdRecord& error,
                         const std::list<std::string>& ids, std::uint8_t* buffer, int room,
                         int& written) {
    written = 0;
    int first = 0;
    int code = warning.Pack(buffer, room, first);
    if (code != 1) return code;
    int second = 0;
    code = error.Pack(buffer + first, room - first, second);
    if (code != 1) return code;
    int at = first + second;
    for (const std::string& id : ids) {
        const int need = static_cast<int>(id.size()) + 1;
        if (room - at < need) return kThresholdRoomShort;
        std::memcpy(buffer + at, id.c_str(), static_cast<std::size_t>(need));
        at += need;
    }
    if (room - at < kThresholdPayloadSpare) return kThresholdRoomShort;
    std::memset(buffer + at, 0, kThresholdPayloadSpare);
    written = at + kThresholdPayloadSpare;
    return 1;
}

int BuildThresholdPayload(const ThresholdRecord& warning, const ThresholdRecord& error,
                          const std::list<std::string>& ids, std::vector<std::uint8_t>& out) {
    int total = warning.GetPackedSize() + error.GetPackedSize() + kThresholdPayloadSpare;
    for (const std::string& id : ids) total += static_cast<int>(id.size()) + 1;
    out.assign(static_cast<std::size_t>(total), 0);
    int written = 0;
    const int code = PackThresholdPayload(warning, error, ids, out.data(), total, written);
    if (code != 1) {
        out.clear();
        return code;
    }
    out.resize(static_cast<std::size_t>(written));
    return 1;
}

std::vector<TrackQueueRun> GroupByTrackQueue(const std::list<std::string>& ids) {
    std::vector<TrackQueueRun> runs;
    for (const std::string& id : ids) {
        const std::string queue = MakeConfigTrackName(id);
        TrackQueueRun* run = nullptr;
        for (TrackQueueRun& r : runs)
            if (r.queue == queue) run = &r;
        if (run == nullptr) {
            runs.push_back({queue, {}});
            run = &runs.back();
        }
        run->ids.push_back(id);
    }
    return runs;
}

void PushTrackNotices(const std::list<std::string>& ids, const std::string& label,
                      const std::string& server, const QueuePush& push) {
    if (!push) return;
    for (const TrackQueueRun& run : GroupByTrackQueue(ids)) push(run.queue, label, run.ids, server);
}
