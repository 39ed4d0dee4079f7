#include "console/netconfig/net_shell_run.h"

int NetShellRun::Run(const std::vector<Device>& devices, const std::list<std::string>& lines,
                     const std::string& timeout, const std::string& unit,
                     const std::atomic<bool>& stopRequest, Channel& channel, Listener& listener) {
    const int count = static_cast<int>(devices.size());
    const double step = count > 0 ? 100.0 / count : 0.0;
    int answerCount = 1;
    listener.OnRunStart();
    for (std::size_t i = 0; i < devices.size(); ++i) {
        listener.OnSending(i);
        if (stopRequest.load()) {
            listener.OnStopped();
            break;
        }
        std::string reply;
        if (!channel.SendCommands(lines, devices[i].m_strId, timeout, unit, reply)) continue;
        listener.OnAnswer(devices[i].m_strName, reply, count);
        listener.OnProgress(static_cast<int>(answerCount * step));
        ++answerCount;
    }
    listener.OnRunEnd();
    return answerCount - 1;
}
