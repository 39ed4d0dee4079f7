#include "console/data/data_host.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

std::string CDataHost::LoadText(int) { return std::string(); }

void CDataHost::ReportMissingCipherpad(const char* message) {
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
}

void CDataHost::ExitProcess(int code) { std::exit(code); }

std::int64_t CDataHost::Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

void CDataHost::Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string CDataHost::GetServerAddress() { return std::string(); }

int CDataHost::GetWebPort() { return 8121; }

std::string CDataHost::GetUserId() { return std::string(); }

bool CDataHost::IsSingleServer() { return false; }
bool CDataHost::CallPreloadedFunction(const std::string&, const std::string&,
                                      std::list<vorn::VariableData>&) {
    return true;
}

namespace {
CDataHost g_defaultHost;
std::atomic<CDataHost*> g_host{&g_defaultHost};
}  // namespace

CDataHost& GetDataHost() { return *g_host.load(std::memory_order_acquire); }

void SetDataHost(CDataHost* host) {
    g_host.store(host ? host : &g_defaultHost, std::memory_order_release);
}
