/*
 * Averages a monitor's samples per time slot in a single pass over both lists. Slot times must
 * ascend while samples run from newest to oldest, so the samples are read from the back. Send
 * averages are stored negated, which the table and the hover tip count on.
 */
#include "console/reportpages/traffic/traffic_slot_averages.h"

#include <algorithm>

void AverageTrafficRecords(int slot, CTrafficMonitor& monitor, int first, int last) {
    if (slot < 0 || slot >= static_cast<int>(monitor.m_receiveAverages.size()) ||
        slot >= static_cast<int>(monitor.m_sendAverages.size()))
        return;
    // Zeroed first, so a slot whose samples are all kNoValue ends as 0.0. Receive and send are
    // counted separately because a sample may have just one of them.
    monitor.m_receiveAverages[slot] = 0.0;
    monitor.m_sendAverages[slot] = 0.0;
    const int records = static_cast<int>(
        std::min(monitor.m_sampleTimes.size(),
                 std::min(monitor.m_receiveValues.size(), monitor.m_sendValues.size())));
    if (first < 0) first = 0;
    if (last >= records) last = records - 1;
    double receiveSum = 0.0;
    double sendSum = 0.0;
    int receiveCount = 0;
    int sendCount = 0;
    for (int i = first; i <= last; ++i) {
        if (monitor.m_receiveValues[i] != CTrafficMonitor::kNoValue) {
            receiveSum += monitor.m_receiveValues[i];
            ++receiveCount;
        }
        if (monitor.m_sendValues[i] != CTrafficMonitor::kNoValue) {
            sendSum += monitor.m_sendValues[i];
            ++sendCount;
        }
    }
    if (receiveCount > 0) monitor.m_receiveAverages[slot] = receiveSum / receiveCount;
    if (sendCount > 0) monitor.m_sendAverages[slot] = -(sendSum / sendCount);
}

// Slot k - 1 takes samples later than its own time and up to slotTimes[k] inclusive. For slots 0,
// 300, 600, 900 and samples 700, 400, 300, 100, slot 0 gets 300 and 100, slot 1 gets 400 and slot
// 2 gets 700. The last slot receives nothing unless it is the only one.
void ComputeTrafficSlotAverages(const std::vector<std::int64_t>& slotTimes,
                                CTrafficMonitor& monitor) {
    const int slots = static_cast<int>(slotTimes.size());
    monitor.AllocValues(slots);
    if (slots < 1) return;
    const int records = static_cast<int>(monitor.m_sampleTimes.size());
    int k = 1;
    int e = records - 1;
    if (k < slots - 1) {
        for (int j = records - 1; j >= 0; --j) {
            if (monitor.m_sampleTimes[j] <= slotTimes[k]) continue;
            AverageTrafficRecords(k - 1, monitor, j + 1, e);
            e = j;
            ++k;
            while (k < slots - 1 && monitor.m_sampleTimes[j] > slotTimes[k]) ++k;
            if (k >= slots - 1) break;
        }
    }
    // The remaining newest samples go to the slot reached last, including those later than the
    // final slot time. Without samples e is -1 and nothing is averaged.
    if (e >= 0) AverageTrafficRecords(slots == 1 ? 0 : k - 1, monitor, 0, e);
}
