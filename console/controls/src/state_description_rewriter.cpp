#include "console/controls/state_description_rewriter.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "console/controls/monitor_display_path.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

CStateDescriptionRewriter::CStateDescriptionRewriter(Lookups lookups)
    : m_lookups(std::move(lookups)) {
    if (!m_lookups.displayPath)
        m_lookups.displayPath = [](const std::string& id) {
            return GetMonitorDisplayPath(id, GetDataHost().GetServerAddress());
        };
    if (!m_lookups.scheduleLabel) m_lookups.scheduleLabel = &ReadScheduleLabel;
    CDataHost& host = GetDataHost();
    m_ownerMarker = host.LoadText(kTextOwnerMarker);
    m_ownerPrefix = host.LoadText(kTextOwnerPrefix);
    m_scheduleMarker = host.LoadText(kTextScheduleMarker);
}

std::string CStateDescriptionRewriter::Rewrite(int state, const std::string& description) {
    if (state != 3 && state != 5) return {};
    std::string text = description;
    if (state == 5 && !m_ownerMarker.empty()) {
        const std::size_t at = text.find(m_ownerMarker);
        if (at != std::string::npos && at > 0) {
            const std::string id = text.substr(at + m_ownerMarker.size());
            text = text.substr(0, at) + m_ownerPrefix + m_lookups.displayPath(id);
        }
    }
    if (m_scheduleMarker.empty()) return text;
    const std::size_t at = text.find(m_scheduleMarker);
    if (at == std::string::npos) return text;
    const char* first = text.data() + at + m_scheduleMarker.size();
    const char* last = text.data() + text.size();
    int number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end == first || number < 0) return text;
    const std::string label = Label(number);
    return label.empty() ? text : m_scheduleMarker + label;
}

std::string CStateDescriptionRewriter::Label(int number) {
    auto cached = m_labels.find(number);
    if (cached != m_labels.end()) return cached->second;
    std::string label = m_lookups.scheduleLabel(number);
    if (!label.empty()) m_labels[number] = label;
    return label;
}

std::string CStateDescriptionRewriter::ReadScheduleLabel(int number) {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", GetDataHost().GetServerAddress()) != 1) return {};
    char path[48];
    std::snprintf(path, sizeof(path), "task\\Schedule_%d", number);
    if (ReopenSubKey(lease.Key(), path, 8) != 1) return {};
    return GetKeyPropertyString("label", "", lease.Key());
}
