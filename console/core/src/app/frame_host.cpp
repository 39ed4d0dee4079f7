#include "console/core/frame_host.h"

#include <atomic>

namespace {
std::atomic<CFrameHost*> g_frameHost{nullptr};
}

CFrameHost* GetFrameHost() { return g_frameHost.load(); }

void SetFrameHost(CFrameHost* host) { g_frameHost.store(host); }
