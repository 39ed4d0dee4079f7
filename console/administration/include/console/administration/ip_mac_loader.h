// CIpMacLoader: the reading behind the IP-MAC binding page, apart from the window (the page runs
// it on its worker). One Run:
//
//   1. opens zqdb on the server (else kNoDatabase);
//   2. reads the event settings of NNM\IpMacEvent (else kNoSettings);
//   3. reads every record of RightIpMac into the bindings, MAC text to record, a later record
//      of a MAC replacing the earlier one (else kNoBindingTable);
//   4. opens ZQSE key "1" (mode 8) and a second zqdb handle and reads every record of IpMac in
//      the server's order; a failing open or read gives kNoObservations with the Datalane code in
//      m_nFailCode and no records;
//   5. evaluates each observation (ip_mac_checks.h).
//
// A switch is looked up once per run however many observations name it: its key's zqname is
// the switch name, its _target_ip the switch address (the observed SwitchIp when that is
// empty); a key that does not open leaves both empty. Switch keys are used only when they are
// dotted entity ids (non-empty parts between full stops, no "\" and no control characters);
// any other text is never sent to the server and leaves both empty.
//
// m_stop is asked between records; once it answers true the run ends with kStopped, keeping what
// it read so far. Every handle the run opened is closed before it returns.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/data/ip_mac.h"
#include "console/data/ip_mac_event_config.h"
#include "foundation/values/time_face.h"

class CIpMacLoader {
public:
    enum class Outcome {
        kDone,
        kNoDatabase,
        kNoSettings,
        kNoBindingTable,
        kNoObservations,
        kStopped
    };
    // Moves the open ZQSE key to the switch's key and reads its zqname and _target_ip; false
    // when it does not open. GetTargetIpOfKey unless set.
    using SwitchLookup = std::function<bool(void*& key, const std::string& switchKey,
                                            std::string& name, std::string& address)>;

    // Whether the text may name a switch's key (a dotted entity id).
    static bool IsSwitchKey(const std::string& text);

    Outcome Run();

    std::string m_strServer;
    SwitchLookup m_lookup;
    std::function<bool()> m_stop;
    // The clock of the outdated check (the local clock unless set).
    std::function<vorn::TimeFace()> m_now;

    CIpMacEventConfig m_config;
    std::vector<std::unique_ptr<CIpMac>> m_records;
    std::map<std::string, std::unique_ptr<CIpMac>> m_bindings;
    int m_nFailCode = 0;
    int m_nLookups = 0;

private:
    bool Stopped() const { return m_stop && m_stop(); }
    bool ReadBindings(void*& db);
    Outcome ReadObservations();
};
