// CMyTraceRoute: the trace-route dialog's engine. Each hop becomes a line of the dialog's output
// (sent through the dialog's worker as 2061): "hop<TAB>min ms<TAB>avg ms<TAB>max ms<TAB>a.b.c.d"
// for an answered hop, "hop<TAB>*<TAB>*<TAB>*<TAB>a.b.c.d" for one with a lost probe. A probe or
// hop goes on unless the dialog asked the trace to stop. Worker thread only.
#pragma once

#include <atomic>

#include "console/administration/trace_route.h"

class CDialogWorker;

class CMyTraceRoute : public CTraceRoute {
public:
    static constexpr UINT kMsgAppend = 2061;

    CMyTraceRoute(CDialogWorker& worker, const std::atomic<bool>& stop)
        : m_worker(worker), m_stop(stop) {}

    bool OnProbe(int probe, const TraceProbeReply& reply) override;
    bool OnHop(int hop, const CHostTraceMultiReply& reply) override;

    // The line of a hop.
    static std::string HopLine(int hop, const CHostTraceMultiReply& reply);

private:
    char m_szLine[500] = {};
    CDialogWorker& m_worker;
    const std::atomic<bool>& m_stop;
};
