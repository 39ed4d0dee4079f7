#include "console/administration/my_trace_route.h"

#include <cstdio>

#include "console/common/dialog_worker.h"

bool CMyTraceRoute::OnProbe(int, const TraceProbeReply&) { return !m_stop.load(); }

std::string CMyTraceRoute::HopLine(int hop, const CHostTraceMultiReply& reply) {
    const auto* b = reinterpret_cast<const unsigned char*>(&reply.address);
    char line[500];
    if (reply.error == 0)
        std::snprintf(line, sizeof line, "%d\t%u ms\t%u ms\t%u ms\t%d.%d.%d.%d\r\n", hop,
                      static_cast<unsigned>(reply.minimum), static_cast<unsigned>(reply.average),
                      static_cast<unsigned>(reply.maximum), b[0], b[1], b[2], b[3]);
    else
        std::snprintf(line, sizeof line, "%d\t*\t*\t*\t%d.%d.%d.%d\r\n", hop, b[0], b[1], b[2],
                      b[3]);
    return line;
}

bool CMyTraceRoute::OnHop(int hop, const CHostTraceMultiReply& reply) {
    const std::string line = HopLine(hop, reply);
    std::snprintf(m_szLine, sizeof m_szLine, "%s", line.c_str());
    m_worker.Send(kMsgAppend, 0, reinterpret_cast<LPARAM>(m_szLine));
    return !m_stop.load();
}
