// CDeviceTabList: which tabs the device page shows, in which order, and which is current. The
// seven tab kinds are 0 total report, 1 detail, 2 statistics, 3 alerts, 4 network configuration,
// 5 SNMP trap log, 6 syslog log. Every device shows kinds 0 to 3 in that order; 4, 5 and 6 are
// appended when the device has them and removed when the next one has not. In WAN mode the
// strip leaves kind 0 out: strip position p stands for list position p + 1.
//
// No windows: the page keeps one of these and asks it; a table test drives it.
#pragma once

#include <string>
#include <vector>

class CDeviceTabList {
public:
    static constexpr int kKindCount = 7;
    // The answer of TabAt past the end of the list.
    static constexpr int kNoKind = 7;

    CDeviceTabList();

    void SetWan(bool wan) { m_bWan = wan; }
    bool IsWan() const { return m_bWan; }

    // The tabs in the strip: the list's size, less 1 in WAN mode.
    int GetVisibleTabCount() const;
    // The windows the page makes for the kinds: 7, or 6 in WAN mode.
    int GetWindowCount() const;
    // The kind at list position `position`, kNoKind at or past the end (and before the start).
    int TabAt(int position) const;
    // The list position of `kind`, -1 when it is not listed.
    int FindTab(int kind) const;
    // Lists `kind` (appended when absent); its position.
    int ShowTab(int kind);
    // Removes `kind`; its former position, or -1 when it was not listed. When the current kind
    // is no longer listed the last listed kind becomes current and `keptStrip`, when given,
    // receives its strip position.
    int HideTab(int kind, int* keptStrip = nullptr);
    bool HasTab(int kind) const { return FindTab(kind) >= 0; }

    // The kind shown at strip position `strip` (list position strip + 1 in WAN mode).
    int KindAtStrip(int strip) const { return TabAt(strip + (m_bWan ? 1 : 0)); }
    // The strip position of `kind`, -1 when it is not in the strip.
    int StripOf(int kind) const;

    int Current() const { return m_nCurrent; }
    void SetCurrent(int kind) { m_nCurrent = kind; }
    const std::vector<int>& Kinds() const { return m_kinds; }

private:
    std::vector<int> m_kinds;
    int m_nCurrent = 1;
    bool m_bWan = false;
};

// Window codes of the device page's six total-report panels, and the one a device type gets:
// the type's beginning, tested in this order: "Network" 80, "Server" 79,
// "VirtualMachine\VMware\ESX" 82, "VirtualMachine\VMware\vCenter" 83, "Others\_PC\_SubNet" 84,
// anything else 81 (the application panel).
inline constexpr int kTotalPanelCodes[] = {79, 80, 81, 82, 83, 84};
int TotalPanelCodeFor(const std::string& deviceType);

// The device type of a PC subnet, whose detail is its subnet report.
inline constexpr char kPcSubnetType[] = "Others\\_PC\\_SubNet";
