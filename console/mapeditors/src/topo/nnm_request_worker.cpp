#include "console/mapeditors/nnm_request_worker.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "console/data/console_utilities.h"
#include "console/data/nnm_commands.h"
#include "console/data/nnm_records.h"
#include "platform/profile.h"

namespace {

constexpr int kAnswered = 1;
constexpr int kTimedOut = 236;

// Sleeps `ms`, or less when stop is asked for; false when it was.
bool SleepUnlessStopped(std::stop_token stop, unsigned ms) {
    std::mutex lock;
    std::condition_variable_any woken;
    std::unique_lock<std::mutex> hold(lock);
    woken.wait_for(hold, stop, std::chrono::milliseconds(ms), [] { return false; });
    return !stop.stop_requested();
}

}  // namespace

CNnmRequestWorker::~CNnmRequestWorker() { Stop(); }

bool CNnmRequestWorker::AcceptsLabel(int code, int label) {
    if (code == 28) return label == 28;
    return label == code || label == 19 || label == 20 || label == 28;
}

UINT CNnmRequestWorker::MessageFor(int code, int result, int label) {
    if (result == kAnswered) return AcceptsLabel(code, label) ? kReplyArrived : 0;
    if (result == kTimedOut) return kReplyTimeout;
    return 0;
}

void CNnmRequestWorker::FillRecord(const NnmRequestStart& start, NnmCommand& record) {
    record.SetText1(start.deviceId);
    if (start.code == 28 && !start.anchorId.empty()) record.SetText2List({start.anchorId});
}

bool CNnmRequestWorker::IsTestMode() {
    const std::string ini = GetModuleFolder() + "config.ini";
    return GetPrivateProfileInt("test", "testnnm", 0, ini.c_str()) != 0;
}

void CNnmRequestWorker::Start(NnmRequestStart start) {
    Stop();
    m_thread =
        std::jthread([this, start = std::move(start)](std::stop_token stop) { Run(stop, start); });
}

void CNnmRequestWorker::Stop() {
    if (!m_thread.joinable()) return;
    m_thread.request_stop();
    m_thread.join();
}

void CNnmRequestWorker::Run(std::stop_token stop, NnmRequestStart start) {
    if (IsTestMode()) {
        if (SleepUnlessStopped(stop, kTestModeDelayMs) && (start.code == 19 || start.code == 20))
            ::PostMessage(start.view, kReplyArrived, 0, 0);
        return;
    }
    NnmCommand record;
    FillRecord(start, record);
    vorn::VariableData answer;
    NnmRequestWait wait;
    wait.stop = stop;
    wait.accepted = {19, 20, 23, 28};
    int label = 0;
    wait.label = &label;
    const int result =
        RequestNnmAnswer(start.taskServer, start.code, record, m_nWaitMs, answer, wait);
    if (stop.stop_requested()) return;
    if (const UINT message = MessageFor(start.code, result, label))
        ::PostMessage(start.view, message, 0, 0);
}
