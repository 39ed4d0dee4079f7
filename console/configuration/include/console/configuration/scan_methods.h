// ScanMethods: the choices of the discovery-method dialog: which neighbour tables and
// techniques a topology discovery uses. Seven of them are kept between runs in the program
// folder's config.ini, section "SacnTp" (a key is on when its integer is 1; written "1" or "0");
// a missing file or section gives the defaults.
#pragma once

#include <string>

#include "console/data/nnm_records.h"

struct ScanMethods {
    bool lineOff = false;  // "mgline=0"
    bool lineOn = true;    // "mgline=1", unless lineOff
    bool comm = true, cdp = true, ndp = true, arp = false, router = true, calHub = false,
         spoofPing = true;

    // config.ini of the program folder.
    static std::string ConfigFile();
    // Reads the seven kept choices (the two line choices keep their defaults).
    static ScanMethods Read(const std::string& file);
    // Writes the seven kept choices; false when the file could not be written.
    bool Write(const std::string& file) const;
    // As the discovery request takes them.
    NnmLongCommand::Methods ToMethods() const;
};
