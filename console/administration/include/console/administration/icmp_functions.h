// IcmpFunctions: the three echo functions of "ICMP.DLL" as the ping and trace-route workers call
// them, loaded at run time, and the host lookup both do first.
//
// The ping worker loads and releases the library for each run (IcmpLibraryUse); the trace engine
// looks the functions up once per process (LoadIcmpLibrary). Tests put functions of their own in
// place of the library's with SetIcmpFunctionsForTests (no library is loaded while they stand).
// Thread-safe: any worker may load; the process-wide table is set under a lock.
#pragma once

#include <cstdint>
#include <string>

#include "icmp/icmp.h"
#include "platform/win_types.h"

struct IcmpFunctions {
    IcmpCreateFileFunction create = nullptr;
    IcmpCloseHandleFunction close = nullptr;
    IcmpSendEchoFunction send = nullptr;
    bool Complete() const { return create != nullptr && close != nullptr && send != nullptr; }
};

// One use of the library for a run: loaded by the constructor, released by the destructor.
class IcmpLibraryUse {
public:
    IcmpLibraryUse();
    ~IcmpLibraryUse();
    IcmpLibraryUse(const IcmpLibraryUse&) = delete;
    IcmpLibraryUse& operator=(const IcmpLibraryUse&) = delete;
    // Whether "ICMP.DLL" (or the tests' functions) could be had at all.
    bool Loaded() const { return m_bLoaded; }
    // The functions looked up; a missing one stays null.
    const IcmpFunctions& Functions() const { return m_functions; }

private:
    HMODULE m_hModule = nullptr;
    bool m_bLoaded = false;
    IcmpFunctions m_functions;
};

// The process-wide functions of the trace engine, looked up the first time; true when all three
// are known.
bool LoadIcmpLibrary(IcmpFunctions& out);

// Replaces the library by `functions` for every later load (null: the library again).
void SetIcmpFunctionsForTests(const IcmpFunctions* functions);

// The first IPv4 address of `host` (a dotted address or a name), in network byte order, and its
// dotted text; false when it has none.
bool ResolveIPv4(const std::string& host, IPAddr& address, std::string& dotted);

// "a.b.c.d" of an address in network byte order.
std::string DottedAddress(IPAddr address);
