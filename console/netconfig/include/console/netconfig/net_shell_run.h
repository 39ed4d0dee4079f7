// One run of the batch command dialog's worker, apart from its window: the devices one after
// the other, each sent the command lines once through a channel ("ExcuteCmd" on the dialog's
// command object), each answer handed on before the next device is sent. A device whose
// request fails gets nothing and moves no progress; the progress after an answer is the answer
// count (from 1) times 100 / n, cut to an integer. The stop flag is looked at before each device:
// a stop takes effect once the request in progress has ended. Runs on the worker thread; the
// listener's calls come from it.
#pragma once

#include <atomic>
#include <list>
#include <string>
#include <vector>

class NetShellRun {
public:
    struct Device {
        std::string m_strId;
        std::string m_strName;
    };

    class Channel {
    public:
        virtual ~Channel() = default;
        // Sends one device's commands; true with the device's output in `reply`.
        virtual bool SendCommands(const std::list<std::string>& lines, const std::string& deviceId,
                                  const std::string& timeout, const std::string& unit,
                                  std::string& reply) = 0;
    };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnRunStart() = 0;                  // progress shown at its start
        virtual void OnSending(std::size_t index) = 0;  // before the stop flag is looked at
        virtual void OnStopped() = 0;                   // the stop was seen; no more devices
        // An answer, in the order of the devices; the worker waits for this call.
        virtual void OnAnswer(const std::string& deviceName, const std::string& reply,
                              int deviceCount) = 0;
        virtual void OnProgress(int percent) = 0;
        virtual void OnRunEnd() = 0;  // after the last device or the stop
    };

    // Returns the number of devices that answered.
    static int Run(const std::vector<Device>& devices, const std::list<std::string>& lines,
                   const std::string& timeout, const std::string& unit,
                   const std::atomic<bool>& stopRequest, Channel& channel, Listener& listener);
};
