#include "console/administration/icmp_functions.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstring>
#include <mutex>
#include <optional>

#include "platform/modules.h"

namespace {

std::mutex& TableLock() {
    static std::mutex lock;
    return lock;
}

std::optional<IcmpFunctions>& TestFunctions() {
    static std::optional<IcmpFunctions> functions;
    return functions;
}

IcmpFunctions LookUp(HMODULE module) {
    IcmpFunctions functions;
    functions.create =
        reinterpret_cast<IcmpCreateFileFunction>(GetProcAddress(module, "IcmpCreateFile"));
    functions.close =
        reinterpret_cast<IcmpCloseHandleFunction>(GetProcAddress(module, "IcmpCloseHandle"));
    functions.send = reinterpret_cast<IcmpSendEchoFunction>(GetProcAddress(module, "IcmpSendEcho"));
    return functions;
}

}  // namespace

IcmpLibraryUse::IcmpLibraryUse() {
    {
        std::lock_guard<std::mutex> lock(TableLock());
        if (TestFunctions()) {
            m_functions = *TestFunctions();
            m_bLoaded = true;
            return;
        }
    }
    m_hModule = LoadLibraryA("ICMP.DLL");
    if (m_hModule == nullptr) return;
    m_bLoaded = true;
    m_functions = LookUp(m_hModule);
}

IcmpLibraryUse::~IcmpLibraryUse() {
    if (m_hModule != nullptr) FreeLibrary(m_hModule);
}

bool LoadIcmpLibrary(IcmpFunctions& out) {
    std::lock_guard<std::mutex> lock(TableLock());
    if (TestFunctions()) {
        out = *TestFunctions();
        return out.Complete();
    }
    // Looked up once; the library stays loaded for the process.
    static IcmpFunctions loaded;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (HMODULE module = LoadLibraryA("ICMP.DLL")) loaded = LookUp(module);
    }
    out = loaded;
    return out.Complete();
}

void SetIcmpFunctionsForTests(const IcmpFunctions* functions) {
    std::lock_guard<std::mutex> lock(TableLock());
    if (functions != nullptr)
        TestFunctions() = *functions;
    else
        TestFunctions().reset();
}

bool ResolveIPv4(const std::string& host, IPAddr& address, std::string& dotted) {
    if (host.empty()) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return false;
    sockaddr_in in{};
    std::memcpy(&in, found->ai_addr, sizeof in);
    ::freeaddrinfo(found);
    address = in.sin_addr.s_addr;
    dotted = DottedAddress(address);
    return true;
}

std::string DottedAddress(IPAddr address) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&address);
    return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
           std::to_string(bytes[2]) + "." + std::to_string(bytes[3]);
}
