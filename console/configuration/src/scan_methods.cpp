#include "console/configuration/scan_methods.h"

#include "console/data/console_utilities.h"
#include "platform/profile.h"

namespace {

constexpr const char* kSection = "SacnTp";

struct Kept {
    const char* key;
    bool ScanMethods::*flag;
};
// In the order the dialog writes them.
constexpr Kept kKept[] = {{"COMM", &ScanMethods::comm},
                          {"CDP", &ScanMethods::cdp},
                          {"SpoofPing", &ScanMethods::spoofPing},
                          {"CalHub", &ScanMethods::calHub},
                          {"RT", &ScanMethods::router},
                          {"NDP", &ScanMethods::ndp},
                          {"ARP", &ScanMethods::arp}};

}  // namespace

std::string ScanMethods::ConfigFile() { return GetModuleFolder() + "config.ini"; }

ScanMethods ScanMethods::Read(const std::string& file) {
    ScanMethods methods;
    for (const Kept& kept : kKept) {
        const int stored = static_cast<int>(
            GetPrivateProfileIntA(kSection, kept.key, methods.*kept.flag ? 1 : 0, file.c_str()));
        methods.*kept.flag = stored == 1;
    }
    return methods;
}

bool ScanMethods::Write(const std::string& file) const {
    bool written = true;
    for (const Kept& kept : kKept)
        written &= WritePrivateProfileStringA(kSection, kept.key, this->*kept.flag ? "1" : "0",
                                              file.c_str()) != FALSE;
    return written;
}

NnmLongCommand::Methods ScanMethods::ToMethods() const {
    NnmLongCommand::Methods methods;
    methods.mgline = lineOff ? 0 : (lineOn ? 1 : -1);
    methods.comm = comm;
    methods.cdp = cdp;
    methods.ndp = ndp;
    methods.router = router;
    methods.calHub = calHub;
    methods.spoofPing = spoofPing;
    methods.arp = arp;
    return methods;
}
