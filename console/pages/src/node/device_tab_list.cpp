#include "console/pages/node/device_tab_list.h"

#include <algorithm>

CDeviceTabList::CDeviceTabList() : m_kinds{0, 1, 2, 3} {}

int CDeviceTabList::GetVisibleTabCount() const {
    return static_cast<int>(m_kinds.size()) - (m_bWan ? 1 : 0);
}

int CDeviceTabList::GetWindowCount() const { return m_bWan ? kKindCount - 1 : kKindCount; }

int CDeviceTabList::TabAt(int position) const {
    if (position < 0 || position >= static_cast<int>(m_kinds.size())) return kNoKind;
    return m_kinds[static_cast<std::size_t>(position)];
}

int CDeviceTabList::FindTab(int kind) const {
    auto found = std::find(m_kinds.begin(), m_kinds.end(), kind);
    return found == m_kinds.end() ? -1 : static_cast<int>(found - m_kinds.begin());
}

int CDeviceTabList::ShowTab(int kind) {
    const int position = FindTab(kind);
    if (position >= 0) return position;
    m_kinds.push_back(kind);
    return static_cast<int>(m_kinds.size()) - 1;
}

int CDeviceTabList::HideTab(int kind, int* keptStrip) {
    const int position = FindTab(kind);
    if (position < 0) return -1;
    m_kinds.erase(m_kinds.begin() + position);
    if (!HasTab(m_nCurrent) && !m_kinds.empty()) {
        m_nCurrent = m_kinds.back();
        if (keptStrip != nullptr) *keptStrip = StripOf(m_nCurrent);
    }
    return position;
}

int CDeviceTabList::StripOf(int kind) const {
    const int position = FindTab(kind);
    if (position < 0) return -1;
    const int strip = position - (m_bWan ? 1 : 0);
    return strip >= 0 ? strip : -1;
}

int TotalPanelCodeFor(const std::string& deviceType) {
    struct Prefix {
        const char* text;
        int code;
    };
    static constexpr Prefix kPrefixes[] = {{"Network", 80},
                                           {"Server", 79},
                                           {"VirtualMachine\\VMware\\ESX", 82},
                                           {"VirtualMachine\\VMware\\vCenter", 83},
                                           {kPcSubnetType, 84}};
    for (const Prefix& prefix : kPrefixes)
        if (deviceType.rfind(prefix.text, 0) == 0) return prefix.code;
    return 81;
}
