// What the batch dialogs (interval, re-check count, fixed task server, thresholds) share once
// their record is built: the threshold command's payload, the send, the notices to the
// configuration-track queues and the text that tells the operator how it went.
//
// The notices: every changed id goes, as one message, to the configuration-track queue of its
// own top-level object (MakeConfigTrackName), so the task server that runs it reloads it. Ids
// are pushed one queue run at a time, the queues in the order their first id was gathered and
// the ids of each in gathered order; with one top-level object that is one run of the whole
// list.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

class ThresholdRecord;

// The outcome texts: done, and not done (refused, or no connection to the server).
constexpr int kTextBatchDone = 34330;
constexpr int kTextBatchNotDone = 34366;
// The text of a batch send's outcome: done only when the server accepted it (1).
int BatchOutcomeTextId(int result);
// The type of the box that shows it: the information box (icon "i", one OK button) when the
// server accepted the change, the error box otherwise.
constexpr int kBoxInformation = 0x40;
constexpr int kBoxError = 0;
int BatchOutcomeBoxType(int result);

// The payload of "BatchModifyThreshold": the warning set's packed record, directly behind it
// the error set's, each id NUL-ended, then 20 zero bytes. Into `buffer` of `room` bytes: 1 with
// the length in `written`, or 20601 when the room is too small (nothing of the ids written).
constexpr int kThresholdPayloadSpare = 20;
int PackThresholdPayload(const ThresholdRecord& warning, const ThresholdRecord& error,
                         const std::list<std::string>& ids, std::uint8_t* buffer, int room,
                         int& written);
// The whole payload in a block of its exact size; 1, or the packing's code (`out` emptied).
int BuildThresholdPayload(const ThresholdRecord& warning, const ThresholdRecord& error,
                          const std::list<std::string>& ids, std::vector<std::uint8_t>& out);

// The ids grouped by their configuration-track queue, in gathered order (see above).
struct TrackQueueRun {
    std::string queue;
    std::list<std::string> ids;
};
std::vector<TrackQueueRun> GroupByTrackQueue(const std::list<std::string>& ids);

// Pushes one message per id under `label` with `push` (PushQueueText's shape), one call per
// queue run.
using QueuePush = std::function<void(const std::string& queue, const std::string& label,
                                     const std::list<std::string>& ids, const std::string& server)>;
void PushTrackNotices(const std::list<std::string>& ids, const std::string& label,
                      const std::string& server, const QueuePush& push);
