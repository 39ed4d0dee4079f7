// A stand-in for the SNMP configuration library the monitor tree's command 10000 calls
// ("VarbindWatch"): its DynSnmpConfig appends one line to the file named by
// $TARVEX_MENU_PROBE_LOG with the five arguments (the settings as name=value, joined by ";").
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/collections.h"

extern "C" __attribute__((visibility("default"))) void DynSnmpConfig(const char* title,
                                                                     const char* type,
                                                                     const char* server,
                                                                     const char* user,
                                                                     CStringList* settings) {
    std::string line = std::string("snmp|") + (title ? title : "<null>") + "|" +
                       (type ? type : "<null>") + "|" + (server ? server : "<null>") + "|" +
                       (user ? user : "<null>") + "|";
    if (settings == nullptr) {
        line += "<null>";
    } else {
        bool first = true;
        for (POSITION at = settings->GetHeadPosition(); at != nullptr;) {
            if (!first) line += ";";
            line += settings->GetNext(at).GetString();
            first = false;
        }
    }
    const char* path = std::getenv("TARVEX_MENU_PROBE_LOG");
    if (path == nullptr) return;
    if (FILE* file = std::fopen(path, "a")) {
        std::fputs((line + "\n").c_str(), file);
        std::fclose(file);
    }
}
